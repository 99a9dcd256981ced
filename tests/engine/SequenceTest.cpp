// Sequences: the three waits, nesting, and ending with their owner.
#include "EngineFixture.h"
#include "core/GameObject.h"

namespace {

struct Flag {
    bool* cleared;
    ~Flag() { *cleared = true; }
};

class Sequenced : public Component {
public:
    std::vector<std::string> steps;
    bool localsCleared = false;

    Sequence Timed() {
        Flag f{&localsCleared};
        steps.push_back("begin " + Stamp());
        co_await WaitSeconds(0.1f);
        steps.push_back("after 0.1 s " + Stamp());
        co_await WaitFixedStep();
        steps.push_back("after step " + Stamp());
        co_await WaitFrameTime();
        steps.push_back("next frame " + Stamp());
        co_await Inner();
        steps.push_back("end " + Stamp());
    }
    Sequence Inner() {
        co_await WaitSeconds(0.5f);
        steps.push_back("inner " + Stamp());
    }
    Sequence Forever() {
        Flag f{&localsCleared};
        for (;;) co_await WaitFrameTime();
    }
    static std::string Stamp() {
        return std::to_string(Time::FixedStepCount()) + "/" + std::to_string(Time::FrameCount());
    }
};

}  // namespace

TEST_F(EngineTest, WaitsCountGameTimeStepsAndFrames) {
    auto* c = scene().CreateObject("S")->AddComponent<Sequenced>();
    c->StartSequence(c->Timed());
    RunFrames(60);
    // 0.1 s is five fixed steps; frames of 1/60 s reach it on frame 6 (step 5).
    const std::vector<std::string> expected = {
        "begin 0/0", "after 0.1 s 5/6", "after step 6/8", "next frame 7/9", "inner 32/39", "end 32/39",
    };
    EXPECT_EQ(c->steps, expected);
    EXPECT_TRUE(c->localsCleared);
    EXPECT_FALSE(c->HasRunningSequences());
}

enum class Ender { StopAll, Hide, Destroy };

class SequenceEndTest : public EngineTest, public ::testing::WithParamInterface<Ender> {};

TEST_P(SequenceEndTest, SequencesEndWithTheirOwner) {
    GameObject* obj = scene().CreateObject("S");
    auto* c = obj->AddComponent<Sequenced>();
    bool* cleared = &c->localsCleared;
    bool clearedAfterDestroy = false;
    if (GetParam() == Ender::Destroy) cleared = &clearedAfterDestroy;
    // The component dies on Destroy, so watch a flag that outlives it.
    auto body = [](bool* flag) -> Sequence {
        Flag f{flag};
        for (;;) co_await WaitFrameTime();
    };
    c->StartSequence(body(cleared));
    RunFrames(2);
    EXPECT_FALSE(*cleared);
    switch (GetParam()) {
        case Ender::StopAll: c->StopAllSequences(); break;
        case Ender::Hide: obj->SetShown(false); break;
        case Ender::Destroy: obj->Destroy(); break;
    }
    RunFrames(1);
    EXPECT_TRUE(*cleared);
    if (GetParam() != Ender::Destroy) {
        EXPECT_FALSE(c->HasRunningSequences());
        // Showing again does not bring a stopped sequence back.
        obj->SetShown(true);
        RunFrames(2);
        EXPECT_FALSE(c->HasRunningSequences());
    }
}

INSTANTIATE_TEST_SUITE_P(Enders, SequenceEndTest, ::testing::Values(Ender::StopAll, Ender::Hide, Ender::Destroy));

TEST_F(EngineTest, ASequenceMayStopItsOwnSiblingsAndDestroyItsObject) {
    GameObject* obj = scene().CreateObject("S");
    auto* c = obj->AddComponent<Sequenced>();
    c->StartSequence(c->Forever());
    auto killer = [](Component* owner) -> Sequence {
        co_await WaitSeconds(0.05f);
        owner->StopAllSequences();
        owner->gameObject()->Destroy();
    };
    c->StartSequence(killer(c));
    RunFrames(10);
    EXPECT_EQ(scene().Find("S"), nullptr);
}

// A sequence begun on a hidden object (its own flag or a parent's) runs up to its first wait and
// ends there, as it would have ended had the object been hidden after it began; showing the
// object later does not bring it back. One begun while the scene is still being built (shown,
// not live yet) carries on.
TEST_F(EngineTest, ASequenceBegunOnAHiddenObjectEndsAtItsFirstWait) {
    for (const char* hidden : {"self", "parent"}) {
        SCOPED_TRACE(hidden);
        GameObject* parent = scene().CreateObject("P");
        GameObject* obj = parent->CreateChild("S");
        (std::string(hidden) == "self" ? obj : parent)->SetShown(false);
        auto* c = obj->AddComponent<Sequenced>();
        c->StartSequence(c->Timed());
        EXPECT_EQ(c->steps.size(), 1u);
        EXPECT_TRUE(c->localsCleared);
        EXPECT_FALSE(c->HasRunningSequences());
        obj->SetShown(true);
        parent->SetShown(true);
        RunSeconds(1);
        EXPECT_EQ(c->steps.size(), 1u) << "it never resumes";
        parent->Destroy();
        RunFrames(1);
    }
    Scene building("Building");
    auto* c = building.CreateObject("S")->AddComponent<Sequenced>();
    c->StartSequence(c->Forever());
    EXPECT_TRUE(c->HasRunningSequences());
    building.Unload();
}
