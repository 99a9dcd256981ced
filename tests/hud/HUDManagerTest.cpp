/*
 * Drives the match HUD through a test fixture and checks that what is on screen agrees with the
 * challenge's score, the controller's pause state, the power-up counts and the event log. Reports
 * enter mostly through ShowBallResult, which scores the ball and starts the result display. When
 * that display is done its signal ends the ball, and the next-ball panel then holds the match
 * paused until OnFaceBowler. Power-ups are chosen while that panel is up, so the order of panel,
 * choice and facing matters in those tests. Time moves only when a test runs frames or seconds.
 */
#include <cstdio>
#include <string>

#include "HudFixture.h"

namespace {
// None means that neither background may be shown, as for a score that has no picture.
enum class Bg { None, Normal, Boundary };
// One reported ball and what must follow from it. The fields from score to dist go into
// ShowBallResult as they are; the rest is compared with the challenge and the display afterwards.
struct OutcomeCase {
    const char* what;
    int score;
    GamePlayController::_OUT_TYPE out;
    int addedRun;
    float dist;
    int runs, wickets;     // what the challenge gains
    Bg bg;
    const char* picture;   // the result picture's path, or null for none
    const char* distText;  // the six's distance, or null when the panel stays hidden
};

// Runs gained are not always the score. A wicket is reported as -1 yet takes no run away, so the
// run out with addedRun 1 gives 1 run and 1 wicket. Runs already taken are added to a boundary, 4
// + 2 = 6, but the picture follows the score alone, hence result4. A six uses result5, and a score
// of 5 counts its runs without showing anything.
const OutcomeCase kOutcomes[] = {
    {"dot", 0, GamePlayController::NOT_OUT, 0, 0, 0, 0, Bg::Normal, "result0", nullptr},
    {"single", 1, GamePlayController::NOT_OUT, 0, 0, 1, 0, Bg::Normal, "result1", nullptr},
    {"two", 2, GamePlayController::NOT_OUT, 0, 0, 2, 0, Bg::Normal, "result2", nullptr},
    {"three", 3, GamePlayController::NOT_OUT, 0, 0, 3, 0, Bg::Normal, "result3", nullptr},
    {"four", 4, GamePlayController::NOT_OUT, 0, 0, 4, 0, Bg::Boundary, "result4", nullptr},
    {"six", 6, GamePlayController::NOT_OUT, 0, 80, 6, 0, Bg::Boundary, "result5", "80.00 m"},
    {"six rounded", 6, GamePlayController::NOT_OUT, 0, 92.346f, 6, 0, Bg::Boundary, "result5", "92.35 m"},
    {"bowled", -1, GamePlayController::BOWLED, 0, 0, 0, 1, Bg::Normal, "out0", nullptr},
    {"caught", -1, GamePlayController::CAUGHT, 0, 0, 0, 1, Bg::Normal, "out1", nullptr},
    {"run out after a run", -1, GamePlayController::RUNOUT, 1, 0, 1, 1, Bg::Normal, "out2", nullptr},
    {"two then a boundary", 4, GamePlayController::NOT_OUT, 2, 0, 6, 0, Bg::Boundary, "result4", nullptr},
    {"unknown code", 5, GamePlayController::NOT_OUT, 0, 0, 5, 0, Bg::None, nullptr, nullptr},
};
}  // namespace

TEST_F(HudTest, EveryOutcomeScoresTheBallAndShowsItsPicture) {
    for (const auto& c : kOutcomes) {
        SCOPED_TRACE(c.what);
        // A report made while a result is still showing scores but leaves the display alone, so
        // the previous row's result has to be cleared or this row would be checked against the old
        // picture.
        ui.result->Reset();
        ui.result->StopAllSequences();
        StartChallenge(30, 18);
        ui.hud->ShowBallResult(c.score, c.out, c.addedRun, c.dist);

        auto ch = Challenge();
        EXPECT_EQ(ch.currentRun, c.runs);
        EXPECT_EQ(ch.currentWicket, c.wickets);
        EXPECT_EQ(ch.currentBall, 1);
        // runsToMake counts down as runs come in: after the row worth 6 runs it is 30 - 6 = 24,
        // and the footer reads "Score 24 runs from 17 balls".
        EXPECT_EQ(ch.runsToMake, 30 - c.runs);
        EXPECT_EQ(ui.footer->Score->text, std::to_string(c.runs) + "/" + std::to_string(c.wickets));
        EXPECT_EQ(ui.footer->Over->text, "0.1");
        EXPECT_EQ(ui.footer->InfoString->text, "Score " + std::to_string(30 - c.runs) + " runs from 17 balls");

        EXPECT_EQ(Shown(ui.result->NormalBg), c.bg == Bg::Normal);
        EXPECT_EQ(Shown(ui.result->BoundaryBg), c.bg == Bg::Boundary);
        // An assertion rather than an expectation, because the sprite's path is read next and a
        // missing picture should stop the test first.
        ASSERT_EQ(Shown(ui.result->ResIcon), c.picture != nullptr);
        if (c.picture) {
            EXPECT_EQ(ui.result->ResIcon->sprite->path, c.picture);
        }
        // The distance is shown and hidden through the text's parent panel, so visibility is
        // checked there and the text only when the panel is up.
        GameObject* distPanel = ui.result->SixDist->gameObject()->Parent();
        ASSERT_EQ(distPanel->IsShown(), c.distText != nullptr);
        if (c.distText) {
            EXPECT_EQ(ui.result->SixDist->text, c.distText);
        }

        // The logged challenge already includes this ball: its currentRun equals the row's runs,
        // though the challenge started from none.
        const auto* ev = LastEvent("outcome_reported");
        ASSERT_NE(ev, nullptr);
        EXPECT_EQ((*ev)["score"], c.score);
        EXPECT_EQ((*ev)["outState"], static_cast<int>(c.out));
        EXPECT_EQ((*ev)["addedRun"], c.addedRun);
        EXPECT_EQ((*ev)["challenge"]["currentRun"], c.runs);
    }
}

// The text is whole overs, a point, then the balls left over: 13 balls are 2 overs and 1 ball,
// "2.1", and 119 are "19.5". The digit after the point never reaches 6.
TEST_F(HudTest, OverTextCountsSixBallsAnOver) {
    struct {
        int balls;
        const char* text;
    } cases[] = {{0, "0.0"}, {5, "0.5"}, {6, "1.0"}, {13, "2.1"}, {119, "19.5"}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.balls);
        StartChallenge(200, 120);
        // Balls go straight to the manager and not through the HUD, so the footer must be told to
        // refresh before its text is read.
        for (int i = 0; i < c.balls; i++) ChallengeManager::GetInstance().UpdateScore(0, false);
        ui.footer->UpdateResult();
        EXPECT_EQ(ui.footer->Over->text, c.text);
        EXPECT_EQ(HUDFooter::OverText(c.balls), c.text);
    }
}

TEST_F(HudTest, FooterShowsTheBattingTeamWhenNoLogoIsRegistered) {
    EXPECT_TRUE(Shown(ui.footer->LogoName));
    EXPECT_EQ(ui.footer->LogoName->text, "MI");
    EXPECT_EQ(ui.footer->Score->text, "0/0");
    EXPECT_EQ(ui.footer->InfoString->text, "Score 30 runs from 18 balls");
}

TEST_F(HudTest, ResultEntranceThenStayThenTheBallEnds) {
    // Facing first hides the panel, so its return later can only come from the ball ending.
    ui.nextBall->OnFaceBowler();
    ASSERT_FALSE(Shown(ui.nextBall));
    ui.hud->ShowBallResult(4, GamePlayController::NOT_OUT, 0, 0);
    // The band widens to full width and the picture drops to its own size within a few frames.
    RunFrames(20);
    EXPECT_FLOAT_EQ(ui.result->BoundaryBg->gameObject()->localScale.x, 1);
    EXPECT_FLOAT_EQ(ui.result->ResIcon->gameObject()->localScale.x, 1);
    EXPECT_FLOAT_EQ(ui.result->ResIcon->color.a, 1);
    // A second report while the result shows scores but leaves the display alone.
    ui.hud->ShowBallResult(1, GamePlayController::NOT_OUT, 0, 0);
    // Both reports count, 4 + 1 = 5, although only the four is displayed.
    EXPECT_EQ(Challenge().currentRun, 5);
    EXPECT_EQ(ui.result->ResIcon->sprite->path, "result4");
    // Pausing does not hold the display.
    gpc->OnGamePause();
    // The result is still up after this wait and gone 0.8 seconds later, so its end must fall
    // between the two checks.
    RunSeconds(1.6f);
    EXPECT_TRUE(ui.result->isResultShowing);
    RunSeconds(0.8f);
    EXPECT_FALSE(ui.result->isResultShowing);
    EXPECT_FALSE(Shown(ui.result->ResIcon));
    EXPECT_FALSE(Shown(ui.result->BoundaryBg));
    // The ball ended under the pause screen: its next-ball panel waits for the resume.
    EXPECT_FALSE(Shown(ui.nextBall));
    EXPECT_TRUE(gpc->WaitingToFace());
    ui.pause->OnResume();
    EXPECT_TRUE(Shown(ui.nextBall));
    // Resuming closes the pause screen only; the next-ball panel keeps the match paused until the
    // bowler is faced.
    EXPECT_TRUE(gpc->GamePaused());
}

// With no picture to show, the display must still finish, or the next-ball panel would never come
// and the match would be stuck.
TEST_F(HudTest, UnknownCodeStillEndsTheBall) {
    ui.nextBall->OnFaceBowler();
    ui.hud->ShowBallResult(5, GamePlayController::NOT_OUT, 0, 0);
    RunSeconds(2.5f);
    EXPECT_FALSE(ui.result->isResultShowing);
    EXPECT_TRUE(Shown(ui.nextBall));
}

TEST_F(HudTest, TheMatchEndsTheBallOnlyWhenTheDisplayItListensToIsDone) {
    // A result display the controller was not told to listen to ends no ball when it is done.
    auto* stray = scene().CreateObject("Stray")->AddComponent<BallResult>();
    int strayDone = 0;
    stray->ResultShown.ConnectForever([&] { strayDone++; });
    ui.nextBall->OnFaceBowler();
    stray->ShowResult(1, GamePlayController::NOT_OUT, 0);
    RunSeconds(3);
    // Shows that the stray display really did finish, so the unchanged controller state below is
    // not just a matter of too little time.
    EXPECT_EQ(strayDone, 1);
    EXPECT_FALSE(gpc->WaitingToFace());
    EXPECT_FALSE(gpc->GamePaused());
    // The match's own display: done once, and the ball is over.
    int done = 0;
    ui.result->ResultShown.ConnectForever([&] { done++; });
    // Called on the display directly, with no scoring, so the ball's end is shown to depend on
    // ResultShown alone.
    ui.result->ShowResult(1, GamePlayController::NOT_OUT, 0);
    RunSeconds(3);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(gpc->WaitingToFace());
    EXPECT_TRUE(gpc->GamePaused());
}

TEST_F(HudTest, TimingPopsUpStaysAndShrinksAway) {
    ui.result->ShowTiming(BallResult::PERFECT);
    EXPECT_TRUE(Shown(ui.result->TimingResult));
    EXPECT_EQ(ui.result->TimingResult->sprite->path, "timing3");
    EXPECT_EQ((*LastEvent("timing_shown"))["timing"], 3);
    // Starts below any scale, so the first frame passes even at scale 0.
    float last = -1;
    int frames = 0;
    // isTimingShowing covers only the pop-up's growth, not its stay. The frame limit turns a flag
    // that never clears into a failure instead of an endless loop.
    while (ui.result->isTimingShowing && frames < 200) {
        RunFrames(1);
        frames++;
        float x = ui.result->TimingResult->gameObject()->localScale.x;
        // The frame that clears the flag is left out, since the scale drops back there from past
        // full size to exactly 1.
        if (ui.result->isTimingShowing) {
            EXPECT_GE(x, last);  // grows until past full size
        }
        last = x;
    }
    ASSERT_FALSE(ui.result->isTimingShowing);
    EXPECT_LT(frames, 60);
    EXPECT_FLOAT_EQ(ui.result->TimingResult->gameObject()->localScale.x, 1);
    RunSeconds(0.4f);
    EXPECT_FLOAT_EQ(ui.result->TimingResult->gameObject()->localScale.x, 1);
    RunSeconds(1.0f);
    EXPECT_FLOAT_EQ(ui.result->TimingResult->gameObject()->localScale.x, 0);
    // A value outside the table shows nothing.
    ui.result->Reset();
    ui.result->ShowTiming(static_cast<BallResult::_HIT_TIMING>(9));
    EXPECT_FALSE(Shown(ui.result->TimingResult));
}

TEST_F(HudTest, AResultHidesTheTimingPopUp) {
    ui.result->ShowTiming(BallResult::EARLY);
    RunFrames(5);
    ui.hud->ShowBallResult(2, GamePlayController::NOT_OUT, 0, 0);
    RunFrames(1);
    EXPECT_FALSE(Shown(ui.result->TimingResult));
    EXPECT_FALSE(ui.result->isTimingShowing);
}

// A super shot needs only a count above zero. A reverse ball also needs an earlier ball to take
// back, so on the first ball its button stays hidden even with one owned. The count labels must be
// right on hidden buttons too, "x0" included.
TEST_F(HudTest, NextBallPanelShowsThePowerUpButtonsThatCanBeUsed) {
    struct {
        int superCount, reverseCount;
        bool firstBall;
        bool superShown, reverseShown;
    } cases[] = {
        {1, 1, true, true, false},  {1, 1, false, true, true}, {0, 3, false, false, true},
        {2, 0, false, true, false}, {0, 0, false, false, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.superCount << " " << c.reverseCount << " " << c.firstBall);
        SetCount(PowerUpData::SUPER_SHOT, c.superCount);
        SetCount(PowerUpData::REVERSE_BALL, c.reverseCount);
        ui.nextBall->ShowNextBallInfo("Off Spin", "Round the Wicket", c.firstBall);
        EXPECT_TRUE(Shown(ui.nextBall));
        EXPECT_EQ(ui.nextBall->BowlInfo->text, "Off Spin");
        EXPECT_EQ(ui.nextBall->BowlSide->text, "Round the Wicket");
        EXPECT_EQ(Shown(ui.superShotButton), c.superShown);
        EXPECT_EQ(Shown(ui.reverseBallButton), c.reverseShown);
        // Formatted through a buffer: g++ 12 warns falsely on string concatenation here.
        auto label = [](int n) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "x%d", n);
            return std::string(buf);
        };
        EXPECT_EQ(ui.superShotButton->CountText->text, label(c.superCount));
        EXPECT_EQ(ui.reverseBallButton->CountText->text, label(c.reverseCount));
    }
}

TEST_F(HudTest, FacingTheBowlerUnpausesAndHidesThePanel) {
    ASSERT_TRUE(gpc->GamePaused());
    ui.nextBall->OnFaceBowler();
    EXPECT_FALSE(Shown(ui.nextBall));
    EXPECT_FALSE(gpc->GamePaused());
    EXPECT_TRUE(Shown(ui.pauseButton));
}

// Selecting switches the power-up on without spending it; facing the bowler takes the count from 3
// to 2 while it stays active for that ball. The next panel switches it off, so facing again leaves
// 2.
TEST_F(HudTest, SuperShotIsSpentOnceWhenFacedAndSwitchedOffForTheNextBall) {
    SetCount(PowerUpData::SUPER_SHOT, 3);
    ui.nextBall->ShowNextBallInfo("Right Arm Fast", "Over the Wicket", true);
    ui.hud->OnSuperShot();
    EXPECT_TRUE(ui.superShotButton->Selected());
    EXPECT_TRUE(powerUps->CheckActive(PowerUpData::SUPER_SHOT));
    ui.nextBall->OnFaceBowler();
    EXPECT_EQ(Count(PowerUpData::SUPER_SHOT), 2);
    EXPECT_EQ(ui.superShotButton->CountText->text, "x2");
    EXPECT_TRUE(powerUps->CheckActive(PowerUpData::SUPER_SHOT));  // for the ball being faced
    ui.nextBall->ShowNextBallInfo("Right Arm Fast", "Over the Wicket", false);
    EXPECT_FALSE(ui.superShotButton->Selected());
    EXPECT_FALSE(powerUps->CheckActive(PowerUpData::SUPER_SHOT));
    ui.nextBall->OnFaceBowler();
    EXPECT_EQ(Count(PowerUpData::SUPER_SHOT), 2);
}

TEST_F(HudTest, SuperShotSwitchedOffBeforeFacingCostsNothing) {
    SetCount(PowerUpData::SUPER_SHOT, 1);
    ui.nextBall->ShowNextBallInfo("Right Arm Fast", "Over the Wicket", true);
    ui.hud->OnSuperShot();
    // The second press undoes the first, and as nothing is spent before facing, the count stays 1.
    ui.hud->OnSuperShot();
    EXPECT_FALSE(powerUps->CheckActive(PowerUpData::SUPER_SHOT));
    ui.nextBall->OnFaceBowler();
    EXPECT_EQ(Count(PowerUpData::SUPER_SHOT), 1);
}

TEST_F(HudTest, ReverseBallUndoesTheLastBallOnceAndSpendsOnce) {
    SetCount(PowerUpData::REVERSE_BALL, 2);
    // After the two reports the challenge stands at 6 runs, 1 wicket and 2 balls. Undoing the six
    // alone must give 0 runs and 1 ball and keep the wicket from the catch.
    ui.hud->ShowBallResult(-1, GamePlayController::CAUGHT, 0, 0);
    ui.hud->ShowBallResult(6, GamePlayController::NOT_OUT, 0, 90);  // scored, though not displayed
    ui.nextBall->ShowNextBallInfo("Right Arm Fast", "Over the Wicket", false);
    ASSERT_TRUE(Shown(ui.reverseBallButton));

    ui.hud->OnReverseBall();
    EXPECT_TRUE(Shown(ui.hud->ReverseBallPopup));
    ui.hud->ReverseBallConfirm();
    EXPECT_FALSE(Shown(ui.hud->ReverseBallPopup));
    auto c = Challenge();
    EXPECT_EQ(c.currentRun, 0);
    EXPECT_EQ(c.currentBall, 1);
    EXPECT_EQ(c.currentWicket, 1);
    EXPECT_EQ(ui.footer->Score->text, "0/1");
    EXPECT_EQ(Count(PowerUpData::REVERSE_BALL), 1);
    EXPECT_EQ(ui.reverseBallButton->CountText->text, "x1");
    EXPECT_FALSE(Shown(ui.reverseBallButton));  // nothing more to take back this ball
    EXPECT_EQ((*LastEvent("reverse_ball"))["undone"], true);

    // A second confirm for the same ball finds nothing to undo and costs nothing.
    ui.hud->ReverseBallConfirm();
    // The copy taken after the first undo must match in full, so a second undo cannot reach back
    // to the catch.
    EXPECT_EQ(Challenge(), c);
    EXPECT_EQ(Count(PowerUpData::REVERSE_BALL), 1);
    EXPECT_EQ((*LastEvent("reverse_ball"))["undone"], false);
    EXPECT_EQ((*LastEvent("reverse_ball"))["spent"], false);
}

TEST_F(HudTest, ReverseBallPanelNeedsOneOwnedAndCancelSpendsNothing) {
    // A ball is scored first so that there is one to take back; the refusal below is then due to
    // the zero count.
    ui.hud->ShowBallResult(2, GamePlayController::NOT_OUT, 0, 0);
    SetCount(PowerUpData::REVERSE_BALL, 0);
    ui.hud->OnReverseBall();
    EXPECT_FALSE(Shown(ui.hud->ReverseBallPopup));
    SetCount(PowerUpData::REVERSE_BALL, 1);
    ui.hud->OnReverseBall();
    ASSERT_TRUE(Shown(ui.hud->ReverseBallPopup));
    ui.hud->OnReverseBallCancel();
    EXPECT_FALSE(Shown(ui.hud->ReverseBallPopup));
    EXPECT_EQ(Challenge().currentRun, 2);
    EXPECT_EQ(Count(PowerUpData::REVERSE_BALL), 1);
}

// The other tests take a visible popup as the work of OnReverseBall, which holds only if it starts
// hidden.
TEST_F(HudTest, ReverseBallPopupStartsHidden) { EXPECT_FALSE(Shown(ui.hud->ReverseBallPopup)); }
