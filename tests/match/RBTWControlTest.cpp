// The running panel: run and turn-back stepping, run counts, the figures, and the run-out decision
// the ball flight takes from it (also while turning back and while the match is paused).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "animation/AnimationManager.h"
#include "automation/EventLog.h"
#include "core/GameObject.h"
#include "match/RBTWControl.h"
#include "match/BallDynamics.h"
#include "match/BattingControl.h"
#include "match/GamePlayController.h"
#include "match/MatchSide.h"
#include "ui/Widgets.h"

namespace {

class RunningScene : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* ctl = scene().CreateObject("GamePlay");
        gc = ctl->AddComponent<GamePlayController>();
        ground = scene().CreateObject("FieldGround");
        GameObject* canvas = scene().CreateObject("Canvas");
        rc = RBTWControl::Create(canvas, ground);
        // Pictures told apart without the picture files.
        rc->TakeRun = std::make_shared<Sprite>(Sprite{"take", 1, 1, {}, {}});
        rc->CancelRun = std::make_shared<Sprite>(Sprite{"cancel", 1, 1, {}, {}});
        batting = canvas->CreateChild("BattingUI")->AddComponent<BattingControl>();
        batting->Rbtw = rc->gameObject();
        ball = ground->CreateChild("Ball")->AddComponent<BallDynamics>();
        ConnectMatchSide(*gc, {ground, nullptr, batting, ball, nullptr});
        RunFrames(1);
        gc->SetPauseState(false);
        rc->Reset();
        rc->SetShown(true);  // as the ball cycle does at the hit
        EventLog::GetInstance().Clear();
    }

    void Tap() { rc->RunStatusButton->gameObject()->GetComponent<Button>()->Click(); }
    // Fixed steps, one per frame.
    void Steps(int n) { RunFrames(n, 0.02f); }
    float MarkerX() const { return rc->Batsman->localPosition.x; }
    float RunnerX() const { return rc->Runner->localPosition.x; }
    bool ButtonShown() const { return rc->RunStatusButton->gameObject()->IsShown(); }
    const Sprite* ButtonPicture() const { return rc->RunStatusButton->sprite.get(); }
    Vec2 Pos(AnimationManager* a) const { return a->gameObject()->localPosition; }
    // Runs a whole run from the tap: the tap makes the first step, the fixed steps the rest.
    void CompleteRun() {
        Tap();
        Steps(StepsPerRun() - 1);
    }
    int StepsPerRun() const { return static_cast<int>(std::lround(rc->runningTime / 0.02f)); }
    int Count(const char* name) const {
        int n = 0;
        for (const auto& e : EventLog::GetInstance().Recent()) n += e.value("event", std::string()) == name;
        return n;
    }
    // The thrown ball arrives at the keeper on the next unpaused fixed step.
    void ThrowReachesKeeper() {
        ball->BallState = BallDynamics::BALL_RETURN_KEEPER;
        ball->ballSpeedFactor = 0;
    }

    GamePlayController* gc = nullptr;
    GameObject* ground = nullptr;
    RBTWControl* rc = nullptr;
    BattingControl* batting = nullptr;
    BallDynamics* ball = nullptr;
};

// ---- Stepping ---------------------------------------------------------------------------------

struct StripCase {
    float pitchLength;
    float runningTime;
    int steps;
};

class RunStepping : public RunningScene, public ::testing::WithParamInterface<StripCase> {};

TEST_P(RunStepping, ARunTakesRunningTimeInFixedSteps) {
    const StripCase c = GetParam();
    rc->pitchLength = c.pitchLength;
    rc->Batsman->localPosition = {-c.pitchLength / 2, 0};
    rc->Runner->localPosition = {c.pitchLength / 2, 0};
    rc->Setup();
    rc->runningTime = c.runningTime;
    rc->Reset();
    rc->SetShown(true);

    Tap();
    Steps(c.steps - 2);
    ASSERT_TRUE(rc->isTakingRun) << "one step before the end";
    EXPECT_EQ(rc->Runs(), 0);
    EXPECT_LT(MarkerX(), c.pitchLength / 2);
    Steps(1);
    EXPECT_FALSE(rc->isRunning());
    EXPECT_EQ(rc->Runs(), 1);
    EXPECT_FLOAT_EQ(MarkerX(), c.pitchLength / 2);
    EXPECT_FLOAT_EQ(RunnerX(), -c.pitchLength / 2);
    EXPECT_TRUE(ButtonShown());
    EXPECT_EQ(ButtonPicture(), rc->TakeRun.get());
    // Nothing moves once the run is in.
    Steps(5);
    EXPECT_FLOAT_EQ(MarkerX(), c.pitchLength / 2);
    EXPECT_EQ(rc->Runs(), 1);
}

INSTANTIATE_TEST_SUITE_P(Strips, RunStepping,
                         ::testing::Values(StripCase{260, 0.7f, 35}, StripCase{300, 0.7f, 35}, StripCase{200, 0.5f, 25},
                                           StripCase{280, 0.8f, 40}, StripCase{100, 0.3f, 15}));

// Tapping again during the run: before the middle the batsmen turn back, after it the tap is
// gone and the run is completed.
struct TurnCase {
    int stepsBeforeTap;  // steps of the run made before the second tap (the first tap makes one)
    bool turnsBack;
};

class TurnBackWindow : public RunningScene, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TurnBackWindow, OnlyTheFirstHalfCanBeCalledOff) {
    const TurnCase c = GetParam();
    Tap();
    Steps(c.stepsBeforeTap - 1);
    EXPECT_EQ(ButtonShown(), c.turnsBack);
    if (c.turnsBack) {
        EXPECT_EQ(ButtonPicture(), rc->CancelRun.get());
    }
    const float turnedAt = MarkerX();
    Tap();
    if (!c.turnsBack) {
        EXPECT_TRUE(rc->isTakingRun);
        Steps(StepsPerRun());
        EXPECT_EQ(rc->Runs(), 1);
        EXPECT_EQ(Count("run_turned_back"), 0);
        return;
    }
    EXPECT_EQ(rc->isGoingBack, c.stepsBeforeTap > 1) << "one step out is one step back, made by the tap";
    EXPECT_FALSE(rc->isTakingRun);
    EXPECT_LT(MarkerX(), turnedAt);  // the tap itself makes the first step back
    // Home after as many steps as went out, never showing the button on the way.
    for (int i = 1; i < c.stepsBeforeTap; i++) {
        EXPECT_FALSE(ButtonShown()) << "step back " << i;
        EXPECT_TRUE(rc->isGoingBack) << "step back " << i;
        Steps(1);
    }
    EXPECT_FALSE(rc->isRunning());
    EXPECT_EQ(rc->Runs(), 0);
    EXPECT_FLOAT_EQ(MarkerX(), rc->hudStrikerPos.x);
    EXPECT_FLOAT_EQ(RunnerX(), rc->hudRunnerPos.x);
    EXPECT_TRUE(ButtonShown());
    EXPECT_EQ(ButtonPicture(), rc->TakeRun.get());
}

// 260 units in 35 steps: the marker crosses the middle on the 18th step.
INSTANTIATE_TEST_SUITE_P(Taps, TurnBackWindow,
                         ::testing::Values(TurnCase{1, true}, TurnCase{9, true}, TurnCase{17, true}, TurnCase{18, false},
                                           TurnCase{30, false}));

// A script of taps: 'R' runs a whole run, a number n starts a run and turns back after n steps.
struct DirectionCase {
    std::vector<int> script;  // 0 = a whole run
    int runs;
    bool markerAtRight;
};

class RunDirections : public RunningScene, public ::testing::WithParamInterface<DirectionCase> {};

TEST_P(RunDirections, OddRunsGoOutEvenRunsComeBack) {
    const DirectionCase c = GetParam();
    for (int turnAfter : c.script) {
        const bool fromRight = MarkerX() > 0;
        Tap();
        EXPECT_EQ(rc->speed > 0, !fromRight) << "a run sets off from the end the striker's marker stands at";
        if (turnAfter == 0) {
            Steps(StepsPerRun() - 1);
        } else {
            Steps(turnAfter - 1);
            Tap();
            Steps(turnAfter);
        }
        ASSERT_FALSE(rc->isRunning());
    }
    EXPECT_EQ(rc->Runs(), c.runs);
    EXPECT_EQ(MarkerX() > 0, c.markerAtRight);
    EXPECT_FLOAT_EQ(MarkerX(), c.markerAtRight ? rc->hudRunnerPos.x : rc->hudStrikerPos.x);
    EXPECT_FLOAT_EQ(RunnerX(), c.markerAtRight ? rc->hudStrikerPos.x : rc->hudRunnerPos.x);
    EXPECT_EQ(Count("run_completed"), c.runs);
}

INSTANTIATE_TEST_SUITE_P(Scripts, RunDirections,
                         ::testing::Values(DirectionCase{{0}, 1, true}, DirectionCase{{0, 0}, 2, false},
                                           DirectionCase{{0, 0, 0}, 3, true}, DirectionCase{{5}, 0, false},
                                           DirectionCase{{5, 0}, 1, true}, DirectionCase{{0, 10}, 1, true},
                                           // back from a second run, the next run again goes right to left
                                           DirectionCase{{0, 10, 0}, 2, false}, DirectionCase{{0, 0, 12, 0}, 3, true}));

TEST_F(RunningScene, FiguresRunTheirLanesAndTurnRound) {
    const float k = 0.02f / rc->runningTime;
    Tap();
    // First run: the striker runs away from the camera up the left lane from his stance.
    ASSERT_EQ(rc->StrikerAnim, rc->RBTW_RunBack);
    ASSERT_EQ(rc->RunnerAnim, rc->RBTW_RunFront);
    EXPECT_TRUE(rc->StrikerAnim->PlayingAnim());
    const Vec2 vS = (rc->groundRunnerPosL - rc->groundStrikerPosStart) * k;
    const Vec2 vR = (rc->groundStrikerPosR - rc->groundRunnerPosR) * k;
    EXPECT_NEAR(Pos(rc->StrikerAnim).y, rc->groundStrikerPosStart.y + vS.y, 1e-3);
    EXPECT_NEAR(Pos(rc->RunnerAnim).y, rc->groundRunnerPosR.y + vR.y, 1e-3);
    Steps(4);
    const Vec2 strikerAt = Pos(rc->StrikerAnim), runnerAt = Pos(rc->RunnerAnim);
    EXPECT_NEAR(strikerAt.x, rc->groundStrikerPosStart.x + 5 * vS.x, 1e-3);
    EXPECT_NEAR(strikerAt.y, rc->groundStrikerPosStart.y + 5 * vS.y, 1e-3);
    // Figures further up the ground are drawn smaller.
    EXPECT_LT(rc->RunnerAnim->gameObject()->localScale.x, rc->StrikerAnim->gameObject()->localScale.x);

    // Turning back: each batsman faces the way home, the drawings swap.
    Tap();
    EXPECT_EQ(rc->StrikerAnim, rc->RBTW_RunFront);
    EXPECT_EQ(rc->RunnerAnim, rc->RBTW_RunBack);
    const Vec2 vBack = (rc->groundRunnerPosL - rc->groundStrikerPosL) * k;  // no run in yet
    EXPECT_NEAR(Pos(rc->StrikerAnim).y, strikerAt.y - vBack.y, 1e-3);
    EXPECT_NEAR(Pos(rc->RunnerAnim).y, runnerAt.y - vR.y, 1e-3);
    Steps(4);
    // Home: the striker stretches in at his crease, the partner at the far end.
    EXPECT_EQ(rc->StrikerAnim, rc->RBTW_ReachFront);
    EXPECT_EQ(rc->RunnerAnim, rc->RBTW_ReachBack);
    EXPECT_FLOAT_EQ(Pos(rc->StrikerAnim).y, rc->groundStrikerPosL.y - rc->ReachAnimOffset);
    EXPECT_FLOAT_EQ(Pos(rc->RunnerAnim).y, rc->groundRunnerPosR.y);

    // A run completed at the far end: the striker at the far end of his lane, the partner in.
    CompleteRun();
    EXPECT_EQ(rc->StrikerAnim, rc->RBTW_ReachBack);
    EXPECT_EQ(rc->RunnerAnim, rc->RBTW_ReachFront);
    EXPECT_EQ(Pos(rc->StrikerAnim), rc->groundRunnerPosL);
    EXPECT_FLOAT_EQ(Pos(rc->RunnerAnim).y, rc->groundStrikerPosR.y - rc->ReachAnimOffset);
    EXPECT_FALSE(rc->RunnerStand->gameObject()->Find("Frame00")->IsShownSelf());
    // The second run comes back towards the camera down the left lane.
    Tap();
    EXPECT_EQ(rc->StrikerAnim, rc->RBTW_RunFront);
    EXPECT_NEAR(Pos(rc->StrikerAnim).y, rc->groundRunnerPosL.y - vBack.y, 1e-3);
    EXPECT_EQ(rc->RunnerAnim, rc->RBTW_RunBack);
}

TEST_F(RunningScene, EventsTellTheRunsAndTheTurn) {
    CompleteRun();
    Tap();
    Steps(3);
    Tap();
    const auto* started = LastEvent("run_started");
    ASSERT_NE(started, nullptr);
    EXPECT_EQ(started->value("run", 0), 2);
    EXPECT_EQ(started->value("from", std::string()), "far");
    const auto* completed = LastEvent("run_completed");
    ASSERT_NE(completed, nullptr);
    EXPECT_EQ(completed->value("runs", 0), 1);
    EXPECT_EQ(completed->value("end", std::string()), "far");
    const auto* turned = LastEvent("run_turned_back");
    ASSERT_NE(turned, nullptr);
    EXPECT_EQ(turned->value("runs", -1), 1);
    EXPECT_EQ(turned->value("to", std::string()), "far");
    // Four steps of 35 along a 20.8 m lane.
    EXPECT_NEAR(turned->value("distance", 0.0f), 4.0f / 35.0f * 520.0f / 25.0f, 0.01f);
}

// ---- Stopping, reset, set-up ---------------------------------------------------------------

TEST_F(RunningScene, StopFreezesTheFiguresAndTakesTheButtonAway) {
    Tap();
    Steps(6);
    rc->StopRBTW();
    EXPECT_FALSE(rc->isRunning());
    EXPECT_FALSE(ButtonShown());
    AnimationManager* s = rc->StrikerAnim;
    const Vec2 at = Pos(s);
    const float marker = MarkerX();
    const int frame = s->GetActiveFrameIndex();
    EXPECT_FALSE(s->PlayingAnim());
    Steps(20);
    EXPECT_EQ(Pos(s), at);
    EXPECT_FLOAT_EQ(MarkerX(), marker);
    EXPECT_EQ(s->GetActiveFrameIndex(), frame);
    EXPECT_TRUE(s->FrameList[static_cast<size_t>(frame)]->gameObject()->IsShownSelf()) << "the frame stays";
    // A stray call cannot set them off again on this ball.
    rc->OnRunState();
    EXPECT_FALSE(rc->isRunning());
    EXPECT_EQ(Count("run_out"), 0) << "no ball came back";

    rc->Reset();
    EXPECT_FALSE(rc->gameObject()->IsShownSelf());
    EXPECT_EQ(rc->Runs(), 0);
    EXPECT_FLOAT_EQ(MarkerX(), rc->hudStrikerPos.x);
    EXPECT_GT(rc->speed, 0);
    EXPECT_EQ(rc->RunnerAnim, rc->RunnerStand);
    EXPECT_TRUE(rc->RunnerStand->PlayingAnim());
    EXPECT_FALSE(s->FrameList[static_cast<size_t>(frame)]->gameObject()->IsShownSelf());
    rc->SetShown(true);
    EXPECT_TRUE(ButtonShown());
    EXPECT_EQ(ButtonPicture(), rc->TakeRun.get());
}

TEST_F(RunningScene, ResetAfterARunFromTheFarEndStartsFromTheStanceAgain) {
    CompleteRun();
    Tap();
    Steps(3);
    rc->Reset();
    rc->SetShown(true);
    Tap();
    EXPECT_GT(rc->speed, 0);
    EXPECT_NEAR(Pos(rc->StrikerAnim).y,
                rc->groundStrikerPosStart.y + (rc->groundRunnerPosL.y - rc->groundStrikerPosStart.y) * 0.02f / 0.7f, 1e-3);
}

TEST_F(EngineTest, SetupStandsThePartnerBeforeThePanelIsEverShown) {
    GameObject* ground = scene().CreateObject("FieldGround");
    GameObject* canvas = scene().CreateObject("Canvas");
    RBTWControl* rc = RBTWControl::Create(canvas, ground);
    ASSERT_NE(rc, nullptr);
    EXPECT_FALSE(rc->gameObject()->IsShownSelf());
    for (AnimationManager* a : {rc->RBTW_RunFront, rc->RBTW_RunBack, rc->RBTW_ReachFront, rc->RBTW_ReachBack, rc->RunnerStand})
        ASSERT_NE(a, nullptr);
    EXPECT_EQ(rc->RunnerAnim, rc->RunnerStand);
    EXPECT_EQ(rc->StrikerAnim, rc->RBTW_ReachFront);
    EXPECT_TRUE(rc->RunnerStand->gameObject()->IsShown());
    EXPECT_TRUE(rc->RunnerStand->PlayingAnim());
    EXPECT_TRUE(rc->RunnerStand->FrameList[0]->gameObject()->IsShownSelf());
    EXPECT_EQ(rc->RunnerStand->gameObject()->localPosition, rc->groundRunnerPosR);
    EXPECT_FALSE(rc->RBTW_ReachFront->FrameList[0]->gameObject()->IsShownSelf()) << "the striker is the batsman's own figure";
    EXPECT_EQ(rc->hudStrikerPos.x, -rc->pitchLength / 2);
    EXPECT_EQ(rc->hudRunnerPos.x, rc->pitchLength / 2);
    EXPECT_NEAR(rc->speed, rc->pitchLength / 0.7f * 0.02f, 1e-4);
}

// ---- Run-out decisions ----------------------------------------------------------------------

// What the ball flight decides when the throw reaches the keeper, by what the batsmen did.
struct ReturnCase {
    const char* name;
    std::vector<int> script;  // as RunDirections; negative -n: start a run, n steps, ball back
    int turnAndReturnAfter;   // > 0: in the last run, turn back after 6 steps and the ball comes back this many steps later
    int outState;
    int score;
    int addedRun;
};

class ReturnDecision : public RunningScene, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(ReturnDecision, ThrowAtTheKeeperWhileRunningIsARunOut) {
    const ReturnCase c = GetParam();
    for (int s : c.script) {
        if (s == 0) {
            CompleteRun();
        } else if (s < 0) {
            Tap();
            Steps(-s - 1);
        }
    }
    if (c.turnAndReturnAfter > 0) {
        Tap();
        Steps(5);
        Tap();
        Steps(c.turnAndReturnAfter - 1);
    }
    const bool wasRunning = rc->isRunning();
    const bool wasTurning = rc->isGoingBack;
    ThrowReachesKeeper();
    Steps(1);
    ASSERT_TRUE(ball->OutcomeReported());
    EXPECT_EQ(ball->LastOutcome().outState, c.outState);
    EXPECT_EQ(ball->LastOutcome().score, c.score);
    EXPECT_EQ(ball->LastOutcome().addedRun, c.addedRun);
    EXPECT_FALSE(rc->isRunning());
    EXPECT_FALSE(ButtonShown());
    const int runsBefore = rc->Runs();
    Steps(StepsPerRun());
    EXPECT_EQ(rc->Runs(), runsBefore) << "nothing runs on after the ball is dead";
    const auto* out = LastEvent("run_out");
    ASSERT_EQ(out != nullptr, wasRunning);
    if (out) {
        EXPECT_EQ(out->value("runs", -1), c.addedRun);
        EXPECT_EQ(out->value("turningBack", !wasTurning), wasTurning);
        EXPECT_GT(out->value("distance", 0.0f), 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Returns, ReturnDecision,
    ::testing::Values(ReturnCase{"NoRun", {}, 0, GamePlayController::NOT_OUT, 0, 0},
                      ReturnCase{"OneRunIn", {0}, 0, GamePlayController::NOT_OUT, 1, 0},
                      ReturnCase{"ThreeIn", {0, 0, 0}, 0, GamePlayController::NOT_OUT, 3, 0},
                      ReturnCase{"MidFirstRun", {-20}, 0, GamePlayController::RUNOUT, -1, 0},
                      ReturnCase{"MidSecondRun", {0, -3}, 0, GamePlayController::RUNOUT, -1, 1},
                      ReturnCase{"LastStepOfARun", {-34}, 0, GamePlayController::RUNOUT, -1, 0},
                      ReturnCase{"TurningBackInFirst", {}, 3, GamePlayController::RUNOUT, -1, 0},
                      ReturnCase{"TurningBackInThird", {0, 0}, 2, GamePlayController::RUNOUT, -1, 2},
                      ReturnCase{"HomeAfterTurning", {0}, 6, GamePlayController::NOT_OUT, 1, 0}),
    [](const ::testing::TestParamInfo<ReturnCase>& info) { return std::string(info.param.name); });

// The pause holds the ball, not the running: a run under way when the player pauses goes on, and
// the ball decides on the state it finds when play resumes.
struct PauseCase {
    const char* name;
    int stepsBeforePause;
    int pausedSteps;
    bool turnBack;  // turn back just before pausing
    int outState;
    int score;
    int addedRun;
};

class PausedRunning : public RunningScene, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(PausedRunning, RunningGoesOnThroughAPause) {
    const PauseCase c = GetParam();
    Tap();
    Steps(c.stepsBeforePause - 1);
    if (c.turnBack) Tap();
    const float marker = MarkerX();
    const Vec2 striker = Pos(rc->StrikerAnim);
    AnimationManager* strikerAnim = rc->StrikerAnim;
    ThrowReachesKeeper();  // the throw is in, but the ball holds while paused
    gc->SetPauseState(true);
    // The frame of the same instant.
    Steps(1);
    EXPECT_NE(MarkerX(), marker);
    if (strikerAnim == rc->StrikerAnim) {
        EXPECT_NE(Pos(rc->StrikerAnim), striker);
    }
    Steps(c.pausedSteps - 1);
    EXPECT_FALSE(ball->OutcomeReported()) << "the ball holds while paused";
    gc->SetPauseState(false);
    Steps(1);
    ASSERT_TRUE(ball->OutcomeReported());
    EXPECT_EQ(ball->LastOutcome().outState, c.outState);
    EXPECT_EQ(ball->LastOutcome().score, c.score);
    EXPECT_EQ(ball->LastOutcome().addedRun, c.addedRun);
    EXPECT_EQ(LastEvent("run_out") != nullptr, c.outState == GamePlayController::RUNOUT);
}

INSTANTIATE_TEST_SUITE_P(
    Pauses, PausedRunning,
    ::testing::Values(PauseCase{"RunCompletedWhilePaused", 10, 40, false, GamePlayController::NOT_OUT, 1, 0},
                      PauseCase{"StillRunningWhenPlayResumes", 10, 10, false, GamePlayController::RUNOUT, -1, 0},
                      PauseCase{"HomeWhilePaused", 10, 30, true, GamePlayController::NOT_OUT, 0, 0},
                      PauseCase{"StillTurningWhenPlayResumes", 12, 4, true, GamePlayController::RUNOUT, -1, 0}),
    [](const ::testing::TestParamInfo<PauseCase>& info) { return std::string(info.param.name); });

TEST_F(RunningScene, RunningFiguresKeepTheirFramesGoingWhilePaused) {
    // A figure that holds on pause, beside the running ones.
    AnimationManager* held = AnimationManager::Create(ground, "Held", {{"", 0.07f, ""}, {"", 0.07f, ""}, {"", 0.07f, ""}});
    Tap();
    held->PlayAnim(true);
    Steps(1);
    gc->SetPauseState(true);
    const int heldFrame = held->GetActiveFrameIndex();
    std::vector<int> seen;
    for (int i = 0; i < 20; i++) {
        Steps(1);
        seen.push_back(rc->StrikerAnim->GetActiveFrameIndex());
    }
    EXPECT_EQ(held->GetActiveFrameIndex(), heldFrame) << "an ordinary figure holds its frame";
    EXPECT_NE(seen.front(), seen.back()) << "the running batsman's legs keep moving";
    EXPECT_TRUE(rc->isTakingRun);
}

}  // namespace
