// The bowler: profiles, the change of bowler after every over, the release frame.
#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.h"
#include "animation/AnimationManager.h"
#include "core/GameObject.h"
#include "fielding/BowlerManager.h"
#include "game/ChallengeManager.h"
#include "match/BallDynamics.h"
#include "match/GamePlayController.h"
#include "match/MatchSide.h"

namespace {

// Fixture shared by the tests below. It puts a bowler on a fresh object and runs one frame before
// the test body, so a test that reads him at once sees his opening state.
class BowlerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        bowler = scene().CreateObject("Bowler")->AddComponent<BowlerManager>();
        RunFrames(1);
    }
    // Works on a copy of the current challenge, so the new count takes effect only when the copy
    // is handed back. The bowler isn't told: the tests call Reset() afterwards to make him look at
    // it.
    void SetBallCount(int n) {
        auto c = ChallengeManager::GetInstance().CurrentChallenge();
        c.currentBall = n;
        ChallengeManager::GetInstance().SetCurActiveChallenge(c);
    }
    BowlerManager* bowler = nullptr;
};

// Nothing is called on the bowler here, so these are the values he has after set-up alone.
TEST_F(BowlerTest, OpensWithTheFastBowlerRoundTheWicket) {
    auto p = bowler->CurrentBowler();
    EXPECT_EQ(p.type, BowlerAttribute::FAST);
    EXPECT_EQ(p.speed, 100);
    EXPECT_EQ(p.swing, 100);
    EXPECT_EQ(p.spin, 0);
    EXPECT_FALSE(bowler->OverTheWicket);
    EXPECT_EQ(bowler->curBowlerAnim, bowler->BowlerStand);
    EXPECT_EQ(bowler->BowlerStand->gameObject()->localPosition, bowler->FastPos_RR);
    EXPECT_TRUE(bowler->BowlerStand->PlayingAnim());
}

TEST_F(BowlerTest, ChangesAfterEverySixthBall) {
    // The challenge starts on a whole over: six fast, six off-spin, six fast.
    for (int ball = 1; ball <= 18; ball++) {
        // The type is checked before the count moves on. Ball 6 still expects FAST; then the count
        // becomes 6, Reset() changes the bowler, and ball 7 expects OFF_SPIN. The reset at 12
        // brings FAST back for ball 13.
        auto expected = ball <= 6 || ball > 12 ? BowlerAttribute::FAST : BowlerAttribute::OFF_SPIN;
        EXPECT_EQ(bowler->CurrentBowler().type, expected) << "ball " << ball;
        SetBallCount(ball);
        bowler->Reset();
    }
    // The reset at 18 balls has changed him once more, and he is still round the wicket.
    EXPECT_EQ(bowler->CurrentBowler().type, BowlerAttribute::OFF_SPIN);
    EXPECT_FALSE(bowler->OverTheWicket);
}

// The change hangs on the count reaching a multiple of six, not on how many balls this bowler has
// had: starting at 3, only three resets bring the off-spinner.
TEST_F(BowlerTest, MidOverStartStillOpensFast) {
    SetBallCount(3);
    EXPECT_EQ(bowler->CurrentBowler().type, BowlerAttribute::FAST);
    for (int n = 4; n <= 6; n++) {
        SetBallCount(n);
        bowler->Reset();
    }
    EXPECT_EQ(bowler->CurrentBowler().type, BowlerAttribute::OFF_SPIN);
}

TEST_F(BowlerTest, SetBowlerMakesAFreshProfileAtTheMatchingStance) {
    struct Case {
        BowlerAttribute::BOWLER_TYPE type;
        bool right;
        // A pointer to the member, so the stance is read from the live bowler and the test holds
        // whatever the coordinates are.
        Vec2 BowlerManager::*pos;
    } cases[] = {{BowlerAttribute::OFF_SPIN, true, &BowlerManager::OffSpinPos_RO},
                 {BowlerAttribute::OFF_SPIN, false, &BowlerManager::OffSpinPos_RR},
                 {BowlerAttribute::FAST, true, &BowlerManager::FastPos_RO},
                 {BowlerAttribute::FAST, false, &BowlerManager::FastPos_RR}};
    for (auto c : cases) {
        bowler->SetBowler(c.type, c.right);
        auto p = bowler->CurrentBowler();
        EXPECT_EQ(p.type, c.type);
        // Swing and spin exclude each other. The cases go from off-spin to fast, so a spin of 100
        // left over from the earlier profile would show here.
        EXPECT_EQ(p.swing, c.type == BowlerAttribute::FAST ? 100 : 0);
        EXPECT_EQ(p.spin, c.type == BowlerAttribute::FAST ? 0 : 100);
        EXPECT_EQ(bowler->OverTheWicket, c.right);
        EXPECT_EQ(bowler->BowlerStand->gameObject()->localPosition, bowler->*c.pos);
    }
}

TEST_F(BowlerTest, RunUpByTypeAndSideAndItsReleaseTime) {
    struct Case {
        BowlerAttribute::BOWLER_TYPE type;
        bool over;
        AnimationManager* BowlerManager::*anim;
        float release;
    } cases[] = {{BowlerAttribute::FAST, true, &BowlerManager::FastBowler_RO, 2.25f},
                 {BowlerAttribute::FAST, false, &BowlerManager::FastBowler_RR, 2.25f},
                 {BowlerAttribute::OFF_SPIN, true, &BowlerManager::OffSpinBowler_RO, 1.65f},
                 {BowlerAttribute::OFF_SPIN, false, &BowlerManager::OffSpinBowler_RR, 1.65f}};
    for (auto c : cases) {
        bowler->SetBowler(c.type, c.over);
        bowler->StartBowlerRun();
        EXPECT_EQ(bowler->curBowlerAnim, bowler->*c.anim);
        EXPECT_TRUE(bowler->curBowlerAnim->PlayingAnim());
        // Read straight after the start with no frame run between, so this is the whole time from
        // the start of the run-up to the release.
        EXPECT_NEAR(bowler->curBowlerAnim->GetTimeTillEvent("release_ball"), c.release, 1e-4f);
        bowler->Reset();
        EXPECT_EQ(bowler->curBowlerAnim, bowler->BowlerStand);
    }
}

TEST_F(BowlerTest, ReleaseFrameStartsTheDelivery) {
    auto* gc = scene().CreateObject("GamePlay")->AddComponent<GamePlayController>();
    PitchGeometry pitch;
    pitch.strikerStumpsY = -280;
    pitch.keeperLineY = -400;
    gc->SetPitch(pitch);
    auto* ball = scene().CreateObject("Ball")->AddComponent<BallDynamics>();
    ConnectMatchSide(*gc, {nullptr, nullptr, nullptr, ball, nullptr});
    // The test makes this link itself: the release signal is what starts the ball.
    bowler->DeliveryReleased.Connect(*ball, [ball] { ball->StartBowlerBowl(); });
    RunFrames(1);
    gc->SetPauseState(false);
    ball->SetPitchPoint({0, -150, 0});
    ball->SetBowlerParameters(bowler->CurrentBowler(), true);
    ball->SetBowlingParameter(0.5f, 0.2f, 0, 40);
    bowler->StartBowlerRun();
    RunFrames(60 * 2);  // 2.0 s: not yet
    EXPECT_EQ(ball->BallState, BallDynamics::INVISIBLE);
    // 120 + 18 frames at 60 a second make 2.3 s. The release at 2.25 s falls on frame 135, which
    // leaves three frames to spare.
    RunFrames(18);  // past 2.25 s
    EXPECT_EQ(ball->BallState, BallDynamics::BOWLER_BALL);
}

}  // namespace

// With an area for each kind of bowler, the five pitch bounds follow the bowler in use.
TEST_F(BowlerTest, PitchAreaFollowsTheBowlerOverByOver) {
    bowler->FastPitch = BowlerManager::PitchArea{-160, -100, 20, 50, 50};
    bowler->SpinPitch = BowlerManager::PitchArea{-170, -130, 50, 60, 40};
    // The bowler opened before the areas were given, so he is set again before the bounds are
    // read.
    bowler->SetBowler(BowlerAttribute::FAST, false);
    // Reads the live bounds at each call, in the order of the PitchArea values above.
    auto bounds = [&] {
        return std::vector<float>{bowler->PitchLengthStart, bowler->PitchLengthEnd, bowler->PitchLineStart,
                                  bowler->PitchLineEndTop, bowler->PitchLineEndBottom};
    };
    EXPECT_EQ(bounds(), (std::vector<float>{-160, -100, 20, 50, 50}));
    SetBallCount(6);
    bowler->Reset();  // end of the over: the off-spinner
    ASSERT_EQ(bowler->CurrentBowler().type, BowlerAttribute::OFF_SPIN);
    EXPECT_EQ(bounds(), (std::vector<float>{-170, -130, 50, 60, 40}));
    SetBallCount(7);
    bowler->Reset();  // mid-over: no change
    EXPECT_EQ(bounds(), (std::vector<float>{-170, -130, 50, 60, 40}));
    // 12 is the next multiple of six, so the fast bowler returns and his area with him.
    SetBallCount(12);
    bowler->Reset();
    EXPECT_EQ(bounds(), (std::vector<float>{-160, -100, 20, 50, 50}));
}

// Without them the scene's five bounds stay as they are for both bowlers.
TEST_F(BowlerTest, NoPitchAreasLeaveTheBoundsAlone) {
    // A marker value, set with both areas left unset; it must outlast the change of bowler.
    bowler->PitchLineStart = -7;
    SetBallCount(6);
    bowler->Reset();
    ASSERT_EQ(bowler->CurrentBowler().type, BowlerAttribute::OFF_SPIN);
    EXPECT_FLOAT_EQ(bowler->PitchLineStart, -7);
}
