// A fielder's facings, his run to the ball, the catch and the pick-up with the throw.
#include <gtest/gtest.h>

#include "FielderTestScene.h"
#include "animation/AnimationManager.h"

namespace {

using FA = FieldingAttribute;

// The angle is in degrees, with 90 pointing up the ground. The nine drawings cover one half of the
// circle and FLIPPED selects their mirror images for the other.
struct FacingCase {
    float degrees;
    FA::_DIRECTION_ID direction;
    bool flipped;
};

TEST(FielderFacing, SixteenSectorsWithTheMirroredHalf) {
    // Sixteen sectors of 22.5 degrees are centred on 0, 22.5, 45 and so on, so the edges lie at
    // 11.25 plus multiples of 22.5. An edge belongs to the sector above it: 11.2499 is still LEFT,
    // 11.25 is already SLIGHT_LEFT_UP. From 348.75 the sector wraps round to LEFT, and -90 must
    // read as 270.
    const FacingCase cases[] = {
        {0, FA::LEFT, false},
        {11.2499f, FA::LEFT, false},
        {11.25f, FA::SLIGHT_LEFT_UP, false},
        {33.75f, FA::LEFT_UP, false},
        {56.25f, FA::SLIGHT_BACK, false},
        {78.75f, FA::BACK, false},
        {90, FA::BACK, false},
        {101.25f, FA::SLIGHT_BACK, true},
        {123.75f, FA::LEFT_UP, true},
        {146.25f, FA::SLIGHT_LEFT_UP, true},
        {168.75f, FA::LEFT, true},
        {180, FA::LEFT, true},
        {191.25f, FA::SLIGHT_LEFT_DOWN, true},
        {213.75f, FA::LEFT_DOWN, true},
        {236.25f, FA::SLIGHT_FRONT, true},
        {258.75f, FA::FRONT, false},
        {270, FA::FRONT, false},
        {281.25f, FA::SLIGHT_FRONT, false},
        {303.75f, FA::LEFT_DOWN, false},
        {326.25f, FA::SLIGHT_LEFT_DOWN, false},
        {348.75f, FA::LEFT, false},
        {359.99f, FA::LEFT, false},
        {-90, FA::FRONT, false},
    };
    for (const auto& c : cases) {
        auto f = Fielder::FacingFor(c.degrees);
        EXPECT_EQ(f.direction, c.direction) << c.degrees;
        EXPECT_EQ(f.flipped, c.flipped) << c.degrees;
    }
}

TEST(FielderFacing, EveryUnmirroredFacingMatchesItsDrawing) {
    // The catalogue's drawings look along these angles; an unmirrored facing must pick its own.
    for (int d = 0; d < FA::DIRECTION_COUNT; d++) {
        auto f = Fielder::FacingFor(FigureCatalogue::kFacingAngles[static_cast<size_t>(d)]);
        EXPECT_EQ(f.direction, d) << FigureCatalogue::kFacingNames[static_cast<size_t>(d)];
        EXPECT_FALSE(f.flipped);
        // Its mirror image (180 - angle) is the same drawing flipped, except straight up and down.
        auto m = Fielder::FacingFor(180 - FigureCatalogue::kFacingAngles[static_cast<size_t>(d)]);
        EXPECT_EQ(m.direction, d);
        // 180 - 90 is 90 again, so straight up has no separate mirror image; straight down maps to
        // itself in the same way, and both stay unflipped.
        if (d != FA::BACK && d != FA::FRONT) {
            EXPECT_TRUE(m.flipped);
        }
    }
}

TEST(FielderFacing, BetweenPointsUsesTheGroundAngle) {
    // The previous facing is deliberately mirrored, so the unflipped result further down shows
    // that the mirroring is worked out anew and not carried over.
    const Fielder::Facing prev{FA::SLIGHT_FRONT, true};
    // Two equal points give no angle, so both the direction and the mirroring of the previous
    // facing must come back.
    EXPECT_EQ(Fielder::FacingBetween({5, 5}, {5, 5}, prev).direction, FA::SLIGHT_FRONT);
    EXPECT_TRUE(Fielder::FacingBetween({5, 5}, {5, 5}, prev).flipped);
    EXPECT_EQ(Fielder::FacingBetween({0, 0}, {0, 100}, prev).direction, FA::BACK);
    auto towardsBatsman = Fielder::FacingBetween({0, 500}, {0, 0}, prev);
    EXPECT_EQ(towardsBatsman.direction, FA::FRONT);
    EXPECT_FALSE(towardsBatsman.flipped);
    auto left = Fielder::FacingBetween({100, 0}, {0, 0}, prev);
    EXPECT_EQ(left.direction, FA::LEFT);
    EXPECT_TRUE(left.flipped);
}

// ---------------------------------------------------------------------------------------------

class FielderScene : public FieldScene {
protected:
    // Sends fielder 0 from FROM towards TO at SPD per step, with the manager's leave to field.
    Fielder* Send(Vec2 from, Vec2 to, float spd, bool mayField = true) {
        Fielder* f = F(0);
        // The leave is held by the manager, not by the fielder, so it is set for each send before
        // the run begins.
        fm->SetShouldField(mayField);
        f->SetFielderStateAnim(FA::RUNNING, from, to, (to - from).Normalized() * spd);
        return f;
    }
};

TEST_F(FielderScene, ResetStandsIdleFacingTheStrikersWicketDrawnToScale) {
    Fielder* f = F(0);
    f->Reset({0, 1000});
    EXPECT_EQ(f->curAnimState, FA::IDLE);
    EXPECT_EQ(f->curDirection, FA::FRONT);
    EXPECT_FALSE(f->isAnimFlipped);
    EXPECT_EQ(f->curAnimation, f->IdleAnimations[FA::FRONT]);
    EXPECT_TRUE(f->curAnimation->PlayingAnim());
    // The scale shrinks with the distance up the ground, by the pitch's perspective in percent per
    // unit of y.
    const float s = 1 - 1000 * gc->Pitch().perspective / 100;
    EXPECT_NEAR(f->curAnimation->gameObject()->localScale.x, s, 1e-6f);
    // Square on the leg side he turns to his left, mirrored, and the scale's x flips.
    f->Reset({-1000, 0});
    EXPECT_EQ(f->curDirection, FA::LEFT);
    EXPECT_FALSE(f->isAnimFlipped);
    f->Reset({1000, 0});
    EXPECT_TRUE(f->isAnimFlipped);
    // At y = 0 the perspective formula gives 1, so the sign comes from the mirroring alone.
    EXPECT_LT(f->curAnimation->gameObject()->localScale.x, 0);
}

TEST_F(FielderScene, StandingOnHisEndPointKeepsHisFacing) {
    Fielder* f = F(0);
    // From (0, 0) to (-100, -100) gives a mirrored facing, which neither a default nor a fresh
    // calculation for equal points would produce by chance.
    f->SetFielderStateAnim(FA::IDLE, {0, 0}, {-100, -100}, {0, 0});  // 225 degrees
    ASSERT_EQ(f->curDirection, FA::LEFT_DOWN);
    ASSERT_TRUE(f->isAnimFlipped);
    f->SetFielderStateAnim(FA::IDLE, {40, 40}, {40, 40}, {0, 0});
    EXPECT_EQ(f->curDirection, FA::LEFT_DOWN);
    EXPECT_TRUE(f->isAnimFlipped);
    // Only the facing is kept; the position must still follow the new starting point.
    EXPECT_EQ(f->Position(), Vec2(40, 40));
}

TEST_F(FielderScene, TheSharedActionIsMovedToWhoeverActs) {
    Fielder* a = Send({100, 300}, {300, 300}, 4);
    AnimationManager* run = a->curAnimation;
    ASSERT_EQ(run, a->RunAction->For(FA::LEFT));
    // No frame has run yet, so the animation's object must be moved by the call itself and not by
    // the first step.
    EXPECT_EQ(run->gameObject()->localPosition, Vec2(100, 300));
    EXPECT_TRUE(run->Loop);
    // Frames and fixed steps do not run at the same rate, so the steps really taken are counted.
    // Five of them, for example, bring him from x = 100 to 120, well short of his end point at
    // 300.
    const auto before = Time::FixedStepCount();
    RunFrames(6);
    const float steps = static_cast<float>(Time::FixedStepCount() - before);
    // Without a step the position checks below would hold for a fielder who never moved.
    ASSERT_GT(steps, 0);
    EXPECT_NEAR(a->Position().x, 100 + 4 * steps, 1e-3f);
    EXPECT_EQ(run->gameObject()->localPosition, a->Position());
    EXPECT_EQ(map->FieldersPoint[0]->localPosition, MiniGround::MiniPoint(a->Position(), map->MiniGroundSize));
}

struct TakeCase {
    const char* what;
    // This flag is what decides between the two takes; the ball's place and the fielder's run are
    // the same in both cases.
    bool dropped;
    FA::_FIELDER_ANIM_TYPE action;
    const char* event;
};

TEST_F(FielderScene, CatchBeforeTheBounceAndPickUpAfterIt) {
    const TakeCase cases[] = {{"in the air", false, FA::CATCHING, "catch"},
                              {"after a bounce", true, FA::PICKING_UP, "pickup"}};
    for (const auto& c : cases) {
        // Both cases share one scene and one log, so the counts must start from nothing each time.
        EventLog::GetInstance().Clear();
        BallInPlay({600, 500}, c.dropped);
        Fielder* f = Send({600, 400}, {600, 500}, 4.5f);
        RunSeconds(1.5f);  // there, and the catch or the pick-up and the release are over
        EXPECT_EQ(EventLog::GetInstance().Count(c.event), 1) << c.what;
        EXPECT_EQ(ball->BallState, c.dropped ? BallDynamics::BALL_RETURN_KEEPER : BallDynamics::INVISIBLE) << c.what;
        // He was told of his arrival one step early and not put onto the point.
        EXPECT_NE(f->Position(), Vec2(600, 500)) << c.what;
        // 100 units at 4.5 a step make 22.2 steps, so no whole number of strides ends on the
        // point: 22 leave him 1 short and 23 would take him 3.5 past. Less than one stride is
        // therefore the closest that can be asked.
        EXPECT_LT(Vec2::Distance(f->Position(), {600, 500}), 4.5f) << c.what;
        // A catch ends the play in its own state, while a pick-up goes on into the throw.
        EXPECT_EQ(f->curAnimState, c.dropped ? FA::THROWING : FA::CATCHING) << c.what;
        ball->ResetBall();
        fm->Reset();
    }
}

TEST_F(FielderScene, TheCatchStopsTheRunAtOnceAndIsReportedWhenItsAnimationEnds) {
    BallInPlay({0, 500}, false);
    rbtw->isTakingRun = true;
    Fielder* f = Send({0, 480}, {0, 500}, 4.5f);
    // Stops on the first frame of the catch, so the checks below see its start. The 20 units take
    // about five steps, and the limit of 60 frames keeps a missed catch from looping for ever.
    for (int i = 0; i < 60 && f->curAnimState != FA::CATCHING; i++) RunFrames(1);
    ASSERT_EQ(f->curAnimState, FA::CATCHING);
    EXPECT_FALSE(rbtw->isRunning());
    // He ran up the ground with his back to the stumps, so this facing can only come from a turn
    // made for the catch.
    EXPECT_EQ(f->curDirection, FA::FRONT);  // turned to the striker's wicket
    EXPECT_EQ(EventLog::GetInstance().Count("outcome_reported"), 0);
    RunSeconds(0.5f);
    EXPECT_EQ(EventLog::GetInstance().Count("outcome_reported"), 0);
    RunSeconds(0.5f);  // seven frames of a tenth of a second
    ASSERT_EQ(EventLog::GetInstance().Count("outcome_reported"), 1);
    const auto* e = LastEvent("outcome_reported");
    // A score of -1 stands for a wicket, with the kind of dismissal given by outState.
    EXPECT_EQ((*e)["score"], -1);
    EXPECT_EQ((*e)["outState"], static_cast<int>(GamePlayController::CAUGHT));
    EXPECT_EQ((*e)["addedRun"], 0);
    EXPECT_TRUE(ball->SimulatedFieldPositions().empty());  // the ball was reset
    // A further two seconds would show a second report if the end of the animation were signalled
    // again.
    RunSeconds(2);
    EXPECT_EQ(EventLog::GetInstance().Count("outcome_reported"), 1);
}

TEST_F(FielderScene, PickUpThenThrowReleasesOnceTowardsTheKeeper) {
    BallInPlay({600, 500}, true);
    Fielder* f = Send({600, 480}, {600, 500}, 4.5f);
    // 20 units at 4.5 a step need five steps, which fit into a tenth of a second at fifty steps a
    // second.
    RunSeconds(0.1f);
    ASSERT_EQ(f->curAnimState, FA::PICKING_UP);
    EXPECT_EQ(ball->BallState, BallDynamics::INVISIBLE);
    RunSeconds(0.5f);
    ASSERT_EQ(f->curAnimState, FA::THROWING);
    // That angle lies in the sector from 213.75 to 236.25, which is drawn with LEFT_DOWN mirrored.
    EXPECT_EQ(f->curDirection, FA::LEFT_DOWN);  // (600, 500) to the stumps at (0, 0): about 220 degrees
    EXPECT_TRUE(f->isAnimFlipped);
    RunSeconds(0.4f);
    EXPECT_EQ(EventLog::GetInstance().Count("throw"), 1);
    EXPECT_EQ(ball->BallState, BallDynamics::BALL_RETURN_KEEPER);
    // Waits on after the release, since a throw that fired again would send the ball off twice.
    RunSeconds(1);
    EXPECT_EQ(EventLog::GetInstance().Count("throw"), 1);
}

TEST_F(FielderScene, WithoutLeaveToFieldHeRunsPastHisPointToTheRope) {
    BallInPlay({600, 500}, false);
    Fielder* f = Send({600, 480}, {600, 500}, 10, false);
    RunSeconds(4);
    EXPECT_EQ(EventLog::GetInstance().Count("pickup"), 0);
    EXPECT_EQ(f->curAnimState, FA::IDLE);
    // Four seconds are about 200 steps of 10 units, enough for y = 2480, so it is the rope that
    // stops him and not the end of the test.
    EXPECT_GT(f->Position().y, 1500);
    EXPECT_FALSE(gc->CheckPositionOutOfBoundary(f->Position()));
    // One more stride of 10 would be over the rope: he halts on the last position inside it.
    EXPECT_TRUE(gc->CheckPositionOutOfBoundary(f->Position() + Vec2{0, 10}));
}

TEST_F(FielderScene, ABallOverTheRopeCannotBeTaken) {
    BallInPlay({600, 500}, false);
    // Must come after BallInPlay, which clears this flag.
    ball->isBoundaryChecked = true;  // already a six
    Fielder* f = Send({600, 480}, {600, 500}, 4.5f);
    RunSeconds(1);
    EXPECT_EQ(EventLog::GetInstance().Count("catch"), 0);
    EXPECT_EQ(f->curAnimState, FA::IDLE);
    // The state BallInPlay gave the ball is untouched, so his arrival did not take it out of play.
    EXPECT_EQ(ball->BallState, BallDynamics::BALL_HIT_BATSMAN);
}

TEST_F(FielderScene, OnTheSpotHeWaitsForTheBallToArrive) {
    BallInPlay({200, 200}, false);
    Fielder* f = F(0);
    fm->SetShouldField(true);
    f->SetFielderStateAnim(FA::RUNNING, {200, 200}, {200, 200}, {0, 0});
    // Already on his point and without speed, he arrives only when this count of fixed steps runs
    // out. The two checks, at 0.4 and 0.6 seconds, lie on either side of it.
    f->WaitForBall(25);  // half a second
    RunSeconds(0.4f);
    EXPECT_EQ(EventLog::GetInstance().Count("catch"), 0);
    RunSeconds(0.2f);
    EXPECT_EQ(EventLog::GetInstance().Count("catch"), 1);
}

}  // namespace

// A fielder there on the very step the ball comes down catches it; one step later it has
// bounced and he picks it up. The steps are counted from the hit, whatever the order in which
// the ball and the fielder take their fixed steps.
TEST_F(FielderScene, CatchOrPickUpIsDecidedOnTheArrivalStepAgainstTheLandingStep) {
    const struct {
        int offset;  // arrival step minus landing step
        const char* event;
    } cases[] = {{-4, "catch"}, {0, "catch"}, {1, "pickup"}};
    for (const auto& c : cases) {
        EventLog::GetInstance().Clear();
        ball->ResetBall();
        ball->gameObject()->localPosition = {0, 20};
        ball->SetBallHitParameter(16, 14, 80);
        const int landing = ball->LandingStep();
        // Keeps the earliest wait, landing - 4, well above zero.
        ASSERT_GT(landing, 10);
        const auto& first = ball->SimulatedFieldPositions().front().Position;
        // Start and end are the same point and the speed is zero, so the wait alone sets the
        // arrival step.
        Fielder* f = Send({first.x, first.y}, {first.x, first.y}, 0);
        // With a landing on step 40, for example, the waits are 36, 40 and 41: the first two end
        // in a catch, the last in a pick-up.
        f->WaitForBall(landing + c.offset);
        for (int i = 0; i < 400 && EventLog::GetInstance().Count(c.event) == 0; i++) RunFrames(1);
        EXPECT_EQ(EventLog::GetInstance().Count(c.event), 1) << "arriving " << c.offset << " steps from the landing";
        // Adding both counts rules out a ball that is caught and also picked up.
        EXPECT_EQ(EventLog::GetInstance().Count("catch") + EventLog::GetInstance().Count("pickup"), 1);
        fm->Reset();
    }
}
