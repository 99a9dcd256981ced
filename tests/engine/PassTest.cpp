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
    obj->SetShown(true);
    RunFrames(5);
    EXPECT_EQ(counter->frames, 5);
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
