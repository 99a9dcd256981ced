// The passes' component lists: what a pass sees when the tree changes under it, that a quiet
// scene is not walked again, and the registry's reset of the engine's own bookkeeping.
#include <functional>
#include <memory>

#include "EngineFixture.h"
#include "core/GameObject.h"

namespace {

// Notes its tag on every fixed step; on the first one it also runs ACT.
class Stepper : public Component {
public:
    Stepper(std::vector<std::string>* journal, std::string tag, std::function<void()> act = {})
        : journal(journal), tag(std::move(tag)), act(std::move(act)) {}

protected:
    void FixedStep() override {
        journal->push_back(tag);
        if (act) std::exchange(act, {})();
    }

private:
    std::vector<std::string>* journal;
    std::string tag;
    std::function<void()> act;
};

// Only a Frame hook: counts the frames.
class FrameCounter : public Component {
public:
    int frames = 0;

protected:
    void Frame() override { frames++; }
};

class Sleeper : public Component {
public:
    Sequence WakeAtOnce(std::vector<std::string>* journal) {
        co_await WaitSeconds(0);
        journal->push_back("woke");
    }
};

}  // namespace

struct MidPassCase {
    const char* name;
    // Given the scene's objects A, B, C (children of Root, in that order), what A does.
    std::function<void(GameObject* root, GameObject* b, std::vector<std::string>* journal)> act;
    std::vector<std::string> firstStep;
};

void PrintTo(const MidPassCase& c, std::ostream* os) { *os << c.name; }

class MidPassTest : public EngineTest, public ::testing::WithParamInterface<MidPassCase> {};

TEST_P(MidPassTest, APassSeesTheTreeAsAWalkWould) {
    GameObject* root = scene().CreateObject("Root");
    GameObject* a = root->CreateChild("A");
    GameObject* b = root->CreateChild("B");
    GameObject* c = root->CreateChild("C");
    b->AddComponent<Stepper>(&journal, "B");
    c->AddComponent<Stepper>(&journal, "C");
    a->AddComponent<Stepper>(&journal, "A", [&] { GetParam().act(root, b, &journal); });
    RunFrames(1);  // everything started; the first fixed step is not due yet
    journal.clear();
    loop.RunFixedStep();
    EXPECT_EQ(journal, GetParam().firstStep) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Changes, MidPassTest,
    ::testing::Values(
        MidPassCase{"a later object hidden is skipped", [](GameObject*, GameObject* b, auto*) { b->SetShown(false); },
                    {"A", "C"}},
        MidPassCase{"a later object destroyed is skipped", [](GameObject*, GameObject* b, auto*) { b->Destroy(); },
                    {"A", "C"}},
        MidPassCase{"an object added at the end runs in the same pass",
                    [](GameObject* root, GameObject*, auto* j) { root->CreateChild("D")->AddComponent<Stepper>(j, "D"); },
                    {"A", "B", "C", "D"}},
        MidPassCase{"a child added under a later object runs after it",
                    [](GameObject*, GameObject* b, auto* j) { b->CreateChild("X")->AddComponent<Stepper>(j, "B/X"); },
                    {"A", "B", "B/X", "C"}},
        MidPassCase{"a component added before the running one waits for the next pass",
                    [](GameObject* root, GameObject*, auto* j) { root->AddComponent<Stepper>(j, "Root"); },
                    {"A", "B", "C"}},
        MidPassCase{"a later object moved under the running one runs there",
                    [](GameObject* root, GameObject*, auto*) { root->Find("C")->SetParent(root->Find("A")); },
                    {"A", "C", "B"}}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(EngineTest, AQuietSceneIsNotWalkedAgainAndAChangeIsPickedUp) {
    GameObject* obj = scene().CreateObject("Counter");
    auto* counter = obj->AddComponent<FrameCounter>();
    scene().CreateObject("Still")->AddComponent<Stepper>(&journal, "still");
    RunFrames(5);
    const uint64_t settled = scene().Rebuilds();
    RunFrames(100);
    EXPECT_EQ(counter->frames, 105);

    // Hidden and shown again: skipped meanwhile, back in its place without a rebuild.
    obj->SetShown(false);
    RunFrames(10);
    EXPECT_EQ(counter->frames, 105);
    obj->SetShown(true);
    RunFrames(10);
    EXPECT_EQ(counter->frames, 115);
    EXPECT_EQ(scene().Rebuilds(), settled);

    // A new component is a change the lists must take in.
    auto* late = scene().CreateObject("Late")->AddComponent<FrameCounter>();
    RunFrames(3);
    EXPECT_EQ(late->frames, 3);
    EXPECT_GT(scene().Rebuilds(), settled);
}

TEST_F(EngineTest, AnObjectHiddenWhenTheListsWereBuiltIsPickedUpWhenShown) {
    GameObject* obj = scene().CreateObject("Counter");
    auto* counter = obj->AddComponent<FrameCounter>();
    obj->SetShown(false);
    RunFrames(5);  // the lists are built without it
    const uint64_t settled = scene().Rebuilds();
    obj->SetShown(true);
    RunFrames(5);
    EXPECT_EQ(counter->frames, 5);
    EXPECT_EQ(scene().Rebuilds(), settled);
}

namespace {
// A flip-book page: notes its tag every frame and runs a sequence from when it is shown.
class Page : public Component {
public:
    Page(std::vector<std::string>* journal, std::string tag) : journal(journal), tag(std::move(tag)) {}
    int woke = 0;

protected:
    void Enabled() override { StartSequence(Wake()); }
    void Frame() override { journal->push_back(tag); }

private:
    Sequence Wake() {
        for (;;) {
            co_await WaitFrameTime();
            woke++;
        }
    }
    std::vector<std::string>* journal;
    std::string tag;
};
}  // namespace

// One page shown at a time between two neighbours, the whole book hidden now and then, a page
// under a hidden shelf shown and hidden too: minutes of flipping never rebuild the lists, and
// every frame calls exactly what is shown, in hierarchy order.
TEST_F(EngineTest, FlippingPagesNeverRebuildsThePassLists) {
    GameObject* root = scene().CreateObject("Root");
    root->CreateChild("Before")->AddComponent<Page>(&journal, "before");
    GameObject* book = root->CreateChild("Book");
    std::vector<GameObject*> pages;
    std::vector<Page*> pageParts;
    for (int p = 0; p < 4; p++) {
        pages.push_back(book->CreateChild(std::string("P").append(std::to_string(p))));
        pageParts.push_back(pages.back()->AddComponent<Page>(&journal, std::string("p").append(std::to_string(p))));
        if (p > 0) pages.back()->SetShown(false);
    }
    GameObject* shelf = root->CreateChild("Shelf");
    GameObject* stored = shelf->CreateChild("Stored");
    auto* storedPart = stored->AddComponent<Page>(&journal, "stored");
    shelf->SetShown(false);
    root->CreateChild("After")->AddComponent<Page>(&journal, "after");
    RunFrames(2);
    const uint64_t settled = scene().Rebuilds();

    int shownPage = 0;
    for (int f = 0; f < 3600; f++) {
        const bool bookShut = f % 100 >= 95;
        book->SetShown(!bookShut);
        if (f % 3 == 0) {  // the next page: shown before the last one is hidden, as a flip-book does
            const int next = (shownPage + 1) % 4;
            pages[next]->SetShown(true);
            pages[shownPage]->SetShown(false);
            shownPage = next;
        }
        stored->SetShown(f % 2 == 0);  // under the hidden shelf: never runs
        const int wokeBefore = pageParts[shownPage]->woke;
        journal.clear();
        RunFrames(1);
        std::vector<std::string> want{"before", std::string("p").append(std::to_string(shownPage)), "after"};
        if (bookShut) want = {"before", "after"};
        ASSERT_EQ(journal, want) << "frame " << f;
        if (!bookShut && f % 3 != 0 && f % 100 != 0) {
            ASSERT_EQ(pageParts[shownPage]->woke, wokeBefore + 1) << "frame " << f;
        }
    }
    EXPECT_EQ(storedPart->woke, 0);
    EXPECT_EQ(scene().Rebuilds(), settled);
}

TEST_F(EngineTest, ASequenceStartedFromAFrameOnAnotherComponentIsResumedThatFrame) {
    auto* sleeper = scene().CreateObject("Sleeper")->AddComponent<Sleeper>();
    RunFrames(3);  // the sleeper has never had a sequence: it is in no sequence list
    struct Starter : Component {
        Sleeper* target = nullptr;
        std::vector<std::string>* journal = nullptr;
        bool done = false;
        void Frame() override {
            if (!std::exchange(done, true)) target->StartSequence(target->WakeAtOnce(journal));
        }
    };
    // The sequence pass comes after every Frame, so it finds the new sequence due.
    auto* starter = scene().CreateObject("Starter")->AddComponent<Starter>();
    starter->target = sleeper;
    starter->journal = &journal;
    RunFrames(1);
    EXPECT_EQ(journal, std::vector<std::string>{"woke"});
}

TEST_F(EngineTest, ResetTearsDownNewestFirstAndClearsTheEngineBookkeeping) {
    static std::vector<std::string>* order = nullptr;
    order = &journal;
    struct First {
        ~First() { order->push_back("first"); }
    };
    struct Second {
        ~Second() { order->push_back("second"); }
    };
    Registry::Get<First>();
    Registry::Get<Second>();

    // A sequence that stops another component's sequences puts their freeing off.
    struct Stopper : Component {
        Component* other = nullptr;
        Sequence Run() {
            other->StopAllSequences();
            co_return;
        }
        Sequence Idle() {
            for (;;) co_await WaitFrameTime();
        }
    };
    auto* other = scene().CreateObject("Other")->AddComponent<Stopper>();
    other->StartSequence(other->Idle());
    auto* stopper = scene().CreateObject("Stopper")->AddComponent<Stopper>();
    stopper->other = other;
    stopper->StartSequence(stopper->Run());

    journal.clear();
    Registry::ResetAll();
    ASSERT_GE(journal.size(), 2u);
    EXPECT_EQ(journal[0], "second");
    EXPECT_EQ(journal[1], "first");
    EXPECT_FALSE(Component::TakeDeferredReap());  // the put-off reap went with the registry
    EXPECT_FALSE(Registry::Has<First>());
    order = nullptr;
}
