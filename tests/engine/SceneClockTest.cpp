// Pause and time scale of a scene or a subtree: fixed steps, frames and sequences honour the clock
// they run on; ProcessMode::Always runs on the loop's time; a pause inside a step holds from there.
#include "EngineFixture.h"
#include "core/GameObject.h"
#include "core/SceneClock.h"

namespace {

class Counted : public Component {
public:
    int steps = 0, frames = 0;
    bool started = false;
    std::function<void()> onStep;  // runs inside this component's fixed step

    Sequence Waits(double* afterSeconds, uint64_t* afterStep, uint64_t* afterFrame) {
        co_await WaitSeconds(0.5f);
        *afterSeconds = Time::GameTime();
        co_await WaitFixedStep();
        *afterStep = Time::FixedStepCount();
        co_await WaitFrameTime();
        *afterFrame = Time::FrameCount();
    }

protected:
    void Started() override { started = true; }
    void FixedStep() override {
        steps++;
        if (onStep) onStep();
    }
    void Frame() override { frames++; }
};

class SceneClockTest : public EngineTest {
protected:
    // One frame with exactly one fixed step in it.
    void Step(int n = 1) {
        for (int i = 0; i < n; i++) {
            loop.BeginFrame(0);
            loop.RunFixedStep();
            loop.EndFrame();
        }
    }
    // One frame without a fixed step.
    void FrameOnly() {
        loop.BeginFrame(0);
        loop.EndFrame();
    }
};

}  // namespace

TEST_F(SceneClockTest, APausedSubtreeStandsStillWhileTheRestAndAlwaysRunOn) {
    GameObject* field = scene().CreateObject("Field");
    auto* onField = field->CreateChild("Ball")->AddComponent<Counted>();
    GameObject* runners = field->CreateChild("Runners");
    runners->SetProcessMode(ProcessMode::Always);
    auto* always = runners->CreateChild("Runner")->AddComponent<Counted>();
    auto* outside = scene().CreateObject("Hud")->AddComponent<Counted>();
    field->OwnClock().SetPaused(true);
    Step(10);
    EXPECT_TRUE(onField->started);  // Started is not held
    EXPECT_EQ(onField->steps, 0);
    EXPECT_EQ(onField->frames, 0);
    EXPECT_TRUE(onField->gameObject()->IsPaused());
    EXPECT_FALSE(always->gameObject()->IsPaused());
    EXPECT_FALSE(outside->gameObject()->IsPaused());
    for (auto* c : {always, outside}) {
        EXPECT_EQ(c->steps, 10);
        EXPECT_EQ(c->frames, 10);
    }
    // The clock took none of those steps: it lags the loop's time by them from now on.
    EXPECT_EQ(field->OwnClock().Steps() + 10, Time::FixedStepCount());
    EXPECT_DOUBLE_EQ(scene().GetClock().Now(), Time::GameTime());

    field->OwnClock().SetPaused(false);
    Step(3);
    EXPECT_EQ(onField->steps, 3);
    EXPECT_EQ(onField->frames, 3);

    // The scene's own clock holds every object on it, not those in Always.
    scene().GetClock().SetPaused(true);
    Step(2);
    EXPECT_EQ(onField->steps, 3);
    EXPECT_EQ(outside->steps, 13);
    EXPECT_EQ(always->steps, 15);
    scene().GetClock().SetPaused(false);

    // An object with a clock may go at any time; its scene forgets the clock.
    field->Destroy();
    Step(2);
    EXPECT_EQ(outside->steps, 15);
}

TEST_F(SceneClockTest, WaitsHoldWhileTheClockIsPausedAndGoOnWhereTheyWere) {
    GameObject* field = scene().CreateObject("Field");
    auto* c = field->AddComponent<Counted>();
    double afterSeconds = -1;
    uint64_t afterStep = 0, afterFrame = 0;
    c->StartSequence(c->Waits(&afterSeconds, &afterStep, &afterFrame));
    Step(10);  // 0.2 s of the 0.5
    field->OwnClock().SetPaused(true);
    Step(50);  // a second paused counts for nothing
    EXPECT_LT(afterSeconds, 0);
    field->OwnClock().SetPaused(false);
    Step(14);
    EXPECT_LT(afterSeconds, 0);
    Step(1);  // 0.2 + 0.3 s of the clock's time: 1.0 s later on the loop's
    EXPECT_NEAR(afterSeconds, 1.5, 1e-6);

    // Paused while waiting for the next step, and for the next frame: neither comes.
    field->OwnClock().SetPaused(true);
    Step(5);
    EXPECT_EQ(afterStep, 0u);
    field->OwnClock().SetPaused(false);
    Step(1);
    EXPECT_EQ(afterStep, Time::FixedStepCount());
    field->OwnClock().SetPaused(true);
    FrameOnly();
    FrameOnly();
    EXPECT_EQ(afterFrame, 0u);
    field->OwnClock().SetPaused(false);
    FrameOnly();
    EXPECT_EQ(afterFrame, Time::FrameCount());
    EXPECT_FALSE(c->HasRunningSequences());
}

TEST_F(SceneClockTest, TimeScaleTakesAShareOfTheStepsAndNestedClocksMultiply) {
    struct Case {
        float outer, inner;
        int innerSteps;  // of 40 loop steps
    } cases[] = {{1, 1, 40}, {0.5f, 1, 20}, {1, 0.5f, 20}, {0.5f, 0.5f, 10}, {0.25f, 1, 10}, {0, 1, 0}, {3, 1, 40}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.outer) + " x " + std::to_string(k.inner));
        GameObject* outer = scene().CreateObject("Outer");
        GameObject* inner = outer->CreateChild("Inner");
        auto* onOuter = outer->AddComponent<Counted>();
        auto* onInner = inner->AddComponent<Counted>();
        outer->OwnClock().SetTimeScale(k.outer);
        inner->OwnClock().SetTimeScale(k.inner);
        Step(40);
        EXPECT_EQ(onInner->steps, k.innerSteps);
        EXPECT_EQ(onOuter->steps, static_cast<int>(40 * std::min(k.outer, 1.0f)));
        EXPECT_NEAR(inner->OwnClock().Now() - outer->OwnClock().Now(), (k.innerSteps - onOuter->steps) * 0.02, 1e-6);
        // Pausing the outer clock holds the inner one too.
        outer->OwnClock().SetPaused(true);
        EXPECT_TRUE(inner->IsPaused());
        Step(4);
        EXPECT_EQ(onInner->steps, k.innerSteps);
        outer->Destroy();
        Step();
    }
}

TEST_F(SceneClockTest, APauseInsideAStepHoldsForWhatComesAfterInThatStep) {
    // The controller runs first in the pass; what it decides holds at once for the field.
    auto* controller = scene().CreateObject("Controller")->AddComponent<Counted>();
    GameObject* field = scene().CreateObject("Field");
    auto* ball = field->AddComponent<Counted>();
    SceneClock& clock = field->OwnClock();
    clock.SetPaused(true);
    Step(3);
    controller->onStep = [&] { clock.SetPaused(false); };
    Step();
    EXPECT_EQ(ball->steps, 1);  // resumed in this very step
    EXPECT_EQ(clock.Steps() + 3, Time::FixedStepCount());
    controller->onStep = [&] { clock.SetPaused(true); };
    Step();
    EXPECT_EQ(ball->steps, 1);  // and paused in this one
    EXPECT_EQ(clock.Steps() + 4, Time::FixedStepCount());
}

TEST_F(SceneClockTest, AClockMadeAModeSetOrAnObjectMovedWhileRunningTakesHoldAtOnce) {
    GameObject* field = scene().CreateObject("Field");
    GameObject* hud = scene().CreateObject("Hud");
    auto* ball = field->CreateChild("Ball")->AddComponent<Counted>();
    auto* marker = hud->CreateChild("Marker")->AddComponent<Counted>();
    Step(2);  // the pass lists are built
    field->OwnClock().SetPaused(true);  // a clock made after they were built
    Step();
    EXPECT_EQ(ball->steps, 2);
    ball->gameObject()->SetProcessMode(ProcessMode::Always);
    Step();
    EXPECT_EQ(ball->steps, 3);
    ball->gameObject()->SetProcessMode(ProcessMode::Inherit);
    marker->gameObject()->SetParent(field);  // moved under the paused clock
    Step();
    EXPECT_EQ(ball->steps, 3);
    EXPECT_EQ(marker->steps, 4);  // it ran the four steps before
    EXPECT_TRUE(marker->gameObject()->IsPaused());
    // Hidden and shown again under the paused clock: still held.
    marker->gameObject()->SetShown(false);
    Step();
    marker->gameObject()->SetShown(true);
    Step();
    EXPECT_EQ(marker->steps, 4);
    field->OwnClock().SetPaused(false);
    Step();
    EXPECT_EQ(ball->steps, 4);
    EXPECT_EQ(marker->steps, 5);
}
