// The ball's flight: perspective, delivery planning and the pitch, hit speeds, drag, throws,
// the detectors and the bounds of the two simulations.
#include <gtest/gtest.h>

#include <cmath>

#include "EngineFixture.h"
#include "automation/EventLog.h"
#include "core/GameObject.h"
#include "core/Time.h"
#include "match/BowlerAttribute.h"
#include "match/WicketManager.h"
#include "match/BallDynamics.h"
#include "match/GamePlayController.h"
#include "match/MatchSide.h"
#include "match/PitchMarker.h"
#include "match/TrailNode.h"
#include "ui/Widgets.h"

namespace {

// The tests call the flight methods once per fixed step, so step counts times kDt give flight time
// in seconds.
constexpr float kDt = Time::kFixedStep;

// Opens the steps of the flight to the tests, so each one can be driven step by step.
class TestBall : public BallDynamics {
public:
    using BallDynamics::SimulateBallPathAfterHit;
    using BallDynamics::UpdateBallAfterHit;
    using BallDynamics::UpdateBowlingBall;
};

// A ball with no match around it. Its object's position is the place on the ground, while the
// child named Ball carries the height, so tests set the two separately.
class BallTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        field = scene().CreateObject("FieldGround");
        ball = field->CreateChild("BallDynamics")->AddComponent<TestBall>();
        RunFrames(1);  // starts the ball: it makes its pieces and hides
    }
    // A delivery from (0, 300) at height H0 to the pitch point PITCH.
    void Plan(BowlerAttribute::_BowlerProfile p, Vec2 pitch, float speedFactor, float swing, float spin, float flight,
              float h0 = 120) {
        // Both sets of release points get the same value, so the delivery starts from one known
        // place whichever profile is passed. The planned speeds can be read as soon as this
        // returns, before StartBowlerBowl.
        ball->BowlingPosFast = {{{0, 300, h0}, {0, 300, h0}}};
        ball->BowlingPosOffSpin = {{{0, 300, h0}, {0, 300, h0}}};
        ball->SetPitchPoint({pitch.x, pitch.y, 0});
        ball->SetBowlerParameters(p, true);
        ball->SetBowlingParameter(speedFactor, swing, spin, flight);
    }
    GameObject* field = nullptr;
    TestBall* ball = nullptr;
};

// With a controller in the scene: keeper's line, stumps and boundary are its scene values.
class BallMatchTest : public BallTest {
protected:
    void SetUp() override {
        BallTest::SetUp();
        GameObject* ctl = scene().CreateObject("GamePlay");
        gc = ctl->AddComponent<GamePlayController>();
        PitchGeometry pitch;
        pitch.strikerStumpsY = -280;
        pitch.keeperLineY = -400;
        pitch.ropeCentre = {0, 0};
        pitch.ropeSize = {1000, 1000};
        gc->SetPitch(pitch);
        wickets = ctl->AddComponent<WicketManager>();
        wickets->WicketRect = {-12, -292, 24, 400};
        // The ball is connected only after the controller has its pitch and the wickets exist.
        // With two parts left null there is no batsman, so nobody runs and a six is measured from
        // the origin.
        ConnectMatchSide(*gc, {field, nullptr, nullptr, ball, wickets});
        RunFrames(1);
    }
    GamePlayController* gc = nullptr;
    WicketManager* wickets = nullptr;
};

TEST(PerspectiveScale, ShrinksUpTheField) {
    struct Case {
        float y, scale;
    } cases[] = {{100, 0.9773f}, {-100, 1.0227f}, {0, 1}, {1000, 0.773f}};
    // The scale falls in a straight line with y, by the given factor per 100 units: at y 1000 it
    // is 1 - 10 x 0.0227 = 0.773, and below the centre it grows past 1.
    for (auto c : cases) EXPECT_NEAR(BallGeometry::PerspectiveScale(c.y, 0.0227f), c.scale, 1e-5f) << c.y;
}

TEST_F(BallTest, ScaleAppliesToBallAndShadowNotToGround) {
    ball->gameObject()->localPosition = {30, 100};
    ball->Set3DScale();
    EXPECT_NEAR(ball->Ball->localScale.x, 0.9773f, 1e-5f);
    EXPECT_NEAR(ball->Ball->localScale.y, 0.9773f, 1e-5f);
    EXPECT_NEAR(ball->Shadow->localScale.x, 0.9773f, 1e-5f);
    // The parent must keep scale 1, or the shrink would apply twice to the ball and its shadow.
    EXPECT_EQ(ball->gameObject()->localScale, Vec2(1, 1));
}

// The pace grows by 200 over the whole range of the speed factor, from a base of 250 for the fast
// profile and 150 for off spin: 250 + 200 x 0.2 = 290, and 150 + 200 x 0.14 = 178.
TEST_F(BallTest, PaceByBowlerAndSpeedFactor) {
    struct Case {
        BowlerAttribute::_BowlerProfile p;
        float factor, pace;
    } cases[] = {
        {BowlerAttribute::FastProfile(), 1, 450},
        {BowlerAttribute::FastProfile(), 0.2f, 290},
        {BowlerAttribute::OffSpinProfile(), 0.7f, 290},
        {BowlerAttribute::OffSpinProfile(), 0.14f, 178},
    };
    for (auto c : cases) {
        Plan(c.p, {0, -150}, c.factor, 0, 0, 40);
        // Speeds are stored in units per step. A positive y speed carries the ball towards lower
        // y, so a delivery from 300 down to -150 has a positive one.
        EXPECT_NEAR(ball->DeliveryPace(), c.pace, 1e-3f);
        // Per step along y, and the acceleration is 0.8 of the pace.
        EXPECT_NEAR(ball->curBallSpeed.y, c.pace * kDt, 1e-4f);
        EXPECT_NEAR(ball->curBallAccr, 0.8f * c.pace * kDt, 1e-4f);
    }
}

TEST_F(BallTest, SwingOffsetIsZeroAtBothEndsAndQuarterSwingTimesTHalfWay) {
    // Pace 450, distance 1.4 x 450 = 630 gives exactly one second to the pitch.
    Plan(BowlerAttribute::FastProfile(), {0, 300 - 630}, 1, 0.25f, 0, 40);
    // The 1.4 comes from the acceleration: in one second the ball covers 450 + 0.5 x 0.8 x 450 =
    // 630.
    ASSERT_NEAR(ball->DeliveryTimeToPitch(), 1.0f, 1e-4f);
    EXPECT_NEAR(ball->curBallSwingAmount, 100, 1e-4f);
    EXPECT_NEAR(ball->SwingOffsetAt(0), 0, 1e-4f);
    // A swing of 0.25 becomes 100 units per second, and the offset follows a curve that is zero at
    // release and at the pitch: half way through one second it is 100 x 1 / 4 = 25.
    EXPECT_NEAR(ball->SwingOffsetAt(0.5f), 25, 1e-3f);
    EXPECT_NEAR(ball->SwingOffsetAt(1), 0, 1e-3f);
}

TEST_F(BallTest, DeliveryPitchesOnTheMarkerWithItsHeightRunOut) {
    Plan(BowlerAttribute::FastProfile(), {14, -150}, 0.6f, 0.4f, 0, 50);
    ball->StartBowlerBowl();
    float lastHeight = ball->Height();
    float maxOffset = 0;
    int steps = 0;
    while (!ball->isPitchPointReached && steps < 500) {
        // Taken before each step, so after the loop it holds the height from just before the
        // landing step, not the zero that landing leaves.
        lastHeight = ball->Height();
        ball->UpdateBowlingBall();
        // The landing step is left out because it puts the ball exactly on the marker; only the
        // curve in the air is measured. With a flight of about 0.9 s the offset should peak near
        // 160 x 0.9 / 4 = 36.
        if (!ball->isPitchPointReached)
            maxOffset = std::max(maxOffset, std::fabs(ball->GroundPosition().x - ball->curBallLinearPos.x));
        steps++;
    }
    ASSERT_TRUE(ball->isPitchPointReached);
    // Compared exactly, since the landing step sets the ball on the pitch point instead of leaving
    // it wherever the step happened to end.
    EXPECT_EQ(ball->GroundPosition(), Vec2(14, -150));
    EXPECT_EQ(ball->Height(), 0);
    // The ball came down to the pitch: within one step's fall of the ground just before it.
    EXPECT_LT(lastHeight, 120 * 0.25f);
    // The swing showed in the air (a swing of 0.4 x 400 = 160 units per second).
    EXPECT_GT(maxOffset, 10);
    EXPECT_NEAR(steps * kDt, ball->DeliveryTimeToPitch(), 2 * kDt);
}

// The batsman's cue: a ring flashes out from the marker on the step the ball lands, and is gone
// BOUNCE_FLASH seconds later.
TEST_F(BallTest, TheMarkerFlashesAsTheBallLandsOnIt) {
    Plan(BowlerAttribute::FastProfile(), {14, -150}, 0.6f, 0.4f, 0, 50);
    Image* ring = ball->pitchPoint->BounceRing();
    ASSERT_NE(ring, nullptr);
    ball->StartBowlerBowl();
    // Whole frames are run here instead of UpdateBowlingBall, because the ring is animated by its
    // own object and needs the loop to move.
    for (int i = 0; i < 500 && !ball->Pitched(); i++) {
        EXPECT_FALSE(ring->gameObject()->IsShownSelf());
        loop.RunFrame(kDt);
    }
    ASSERT_TRUE(ball->Pitched());
    EXPECT_TRUE(ring->gameObject()->IsShownSelf());
    EXPECT_EQ(EventLog::GetInstance().Count("delivery_pitched"), 1);
    const float grownBefore = ring->gameObject()->localScale.x;
    loop.RunFrame(kDt);
    EXPECT_GT(ring->gameObject()->localScale.x, grownBefore);
    // The cast drops any fraction of a step; the frame already run above makes up for it, so the
    // full flash time has passed.
    for (int i = 0; i < static_cast<int>(PitchPoint::BOUNCE_FLASH / kDt); i++) loop.RunFrame(kDt);
    EXPECT_FALSE(ring->gameObject()->IsShownSelf());
}

TEST_F(BallTest, SpinTurnsTheBallOffThePitch) {
    Plan(BowlerAttribute::OffSpinProfile(), {0, -150}, 0.7f, 0, -0.5f, 80);
    // The spin is multiplied by 10 to give a sideways speed per step, so -0.5 becomes -5. Release
    // and pitch point both have x 0, so the straight line adds nothing of its own.
    EXPECT_NEAR(ball->curBallSpinAmount, -5, 1e-5f);
    ball->StartBowlerBowl();
    const float vxBefore = ball->curBallSpeed.x;
    while (!ball->isPitchPointReached) ball->UpdateBowlingBall();
    // No swing: the sideways speed after the pitch is the straight line's plus the spin.
    EXPECT_NEAR(ball->curBallSpeed.x, vxBefore - 5, 1e-3f);
    float x0 = ball->GroundPosition().x;
    // One more step shows that the new speed really moves the ball and is not just stored.
    ball->UpdateBowlingBall();
    EXPECT_NEAR(ball->GroundPosition().x - x0, vxBefore - 5, 1e-3f);
}

TEST_F(BallTest, KeeperSimulationMatchesTheFlight) {
    Plan(BowlerAttribute::FastProfile(), {20, -120}, 0.8f, -0.45f, 0, 30);
    ball->StartBowlerBowl();
    // Read before the ball moves, so the real flight cannot influence the prediction.
    Vec3 predicted = ball->SimulatedKeeperPoint();
    int steps = 0;
    // Ends on the first step at or beyond the keeper's line. The time tolerance is much smaller
    // than a step, so the simulation must stop after the same number of steps as the real ball.
    while (ball->curBallLinearPos.y > -400 && steps < 1000) {
        ball->UpdateBowlingBall();
        steps++;
    }
    EXPECT_NEAR(ball->SimulatedKeeperTime(), steps * kDt, 1e-3f);
    EXPECT_NEAR(predicted.x, ball->curBallLinearPos.x, 1e-2f);
    EXPECT_NEAR(predicted.y, ball->curBallLinearPos.y, 1e-2f);
}

TEST_F(BallTest, DeliverySimulationStaysBoundedWithoutAPlan) {
    // Released with no pace planned: the ball would never reach the keeper.
    ball->StartBowlerBowl();
    // The count goes one past the limit when the loop gives up. Without a bound a ball with zero
    // pace would keep the simulation running forever.
    EXPECT_EQ(ball->SimulatedDeliverySteps(), BallDynamics::MAX_DELIVERY_SIM_STEPS + 1);
    EXPECT_EQ(ball->BallState, BallDynamics::BOWLER_BALL);
}

TEST_F(BallTest, PitchBehindTheReleaseDoesNotDivideByZero) {
    // The pitch point is the release point itself, so the distance and the time to the pitch are
    // both zero, and any speed got by dividing by them would be infinite or not a number.
    Plan(BowlerAttribute::FastProfile(), {0, 300}, 1, 0.5f, 0, 40);
    EXPECT_TRUE(std::isfinite(ball->curBallSpeed.x));
    EXPECT_TRUE(std::isfinite(ball->curBallGravity));
    EXPECT_TRUE(std::isfinite(ball->curBallMoveFactor));
}

// Gold multiplies by 1.5, silver by 1.2 and iron by 1.1, and only the first of them that is set
// counts. Super then multiplies by 1.5 on top, and the result is cut to 30: 10 with silver and
// super gives 12, then 18, while 26 with silver gives 31.2 and so 30.
TEST(HitSpeed, PowerUpsInOrderThenTheCap) {
    struct Case {
        float speed;
        bool gold, silver, iron, super;
        float expected;
    } cases[] = {
        {32, true, false, false, true, 30},   // 72, capped
        {10, true, false, false, false, 15},
        {10, false, true, false, false, 12},
        {10, false, false, true, false, 11},
        {10, true, true, true, false, 15},    // the first match only
        {10, false, true, true, true, 18},
        {10, false, false, false, true, 15},
        {10, false, false, false, false, 10},
        {26, false, true, false, false, 30},
    };
    for (auto c : cases)
        EXPECT_NEAR(BallDynamics::HitSpeedFor(c.speed, c.gold, c.silver, c.iron, c.super), c.expected, 1e-4f) << c.speed;
}

TEST_F(BallTest, HitDirectionsAndDrag) {
    struct Case {
        // A hit at 90 degrees goes up the field, which is a negative y speed. The drag is a fifth
        // of the y speed's size, so 20 gives 4 and a purely sideways hit gives none.
        float direction, vx, vy, accr;
    } cases[] = {{90, 0, -20, 4}, {0, 20, 0, 0}, {180, -20, 0, 0}, {270, 0, 20, 4}, {30, 17.3205f, -10, 2}};
    for (auto c : cases) {
        ball->ResetBall();
        ball->SetBallHitParameter(6, 20, c.direction);
        EXPECT_NEAR(ball->curBallSpeed.x, c.vx, 1e-3f) << c.direction;
        EXPECT_NEAR(ball->curBallSpeed.y, c.vy, 1e-3f) << c.direction;
        EXPECT_NEAR(ball->curBallAccr, c.accr, 1e-3f) << c.direction;
        EXPECT_EQ(ball->BallState, BallDynamics::BALL_HIT_BATSMAN);
    }
}

TEST_F(BallTest, BounceDampsAndMovesWithTheSpeedsFromBeforeIt) {
    ball->gameObject()->localPosition = {0, -250};
    ball->Ball->localPosition = {0, 0};
    ball->SetBallHitParameter(0, 20, 90);  // along the ground: it bounces on the first step
    ball->UpdateBallAfterHit();
    EXPECT_TRUE(ball->BallDroppedOnce());
    // The bounce keeps 0.95 of the ground speed, 0.45 of the drag and 0.7 of the upward speed with
    // its sign turned: one step of fall, 28 x 0.02 = 0.56, comes back as 0.392.
    EXPECT_NEAR(ball->curBallSpeed.y, -19, 1e-4f);
    EXPECT_NEAR(ball->curBallAccr, 4 * 0.45f, 1e-4f);
    EXPECT_NEAR(ball->ballSpeedFactor, 0.95f, 1e-5f);
    EXPECT_NEAR(ball->curBallSpeed.z, (0 - 28 * kDt) * -0.7f, 1e-4f);
    // This step moved with sf 1, vy -20 and accr 4 at t = 0.02.
    EXPECT_NEAR(ball->GroundPosition().y, -250 + 20 - 4 * kDt, 1e-3f);
    EXPECT_EQ(ball->Height(), 0);
}

TEST_F(BallTest, HitBallComesToRest) {
    ball->gameObject()->localPosition = {0, -250};
    ball->SetBallHitParameter(10, 25, 60);
    int steps = 0;
    while (ball->ballSpeedFactor > 0.001f && steps < 5000) {
        ball->UpdateBallAfterHit();
        steps++;
    }
    EXPECT_LT(steps, 5000);
    Vec2 rest = ball->GroundPosition();
    // A further step after rest must leave the position exactly as it was, with no creeping.
    ball->UpdateBallAfterHit();
    EXPECT_EQ(ball->GroundPosition(), rest);
}

TEST_F(BallTest, LandingPointsAreOrderedBoundedAndMatchTheFirstBounce) {
    struct Case {
        float elevation, speed, direction;
    } cases[] = {{10, 25, 60}, {25, 30, 95}, {0, 8, 20}, {2, 30, 250}, {40, 12, 135}};
    for (auto c : cases) {
        ball->ResetBall();
        ball->gameObject()->localPosition = {0, -250};
        ball->Ball->localPosition = {0, 20};
        ball->SetBallHitParameter(c.elevation, c.speed, c.direction);
        const auto& list = ball->SimulatedFieldPositions();
        ASSERT_FALSE(list.empty());
        // The prediction is a list of landing legs, capped in number. Each must come later than
        // the one before, as the fielders choose among them by time.
        EXPECT_LE(list.size(), static_cast<size_t>(BallDynamics::MAX_LANDING_LEGS));
        for (size_t i = 1; i < list.size(); i++) EXPECT_GT(list[i].ETA, list[i - 1].ETA);
        // This is a copy taken before the flight, so the steps below cannot change what the ball
        // is compared with.
        auto first = list.front();
        int steps = 0;
        while (!ball->BallDroppedOnce() && steps < 1000) {
            ball->UpdateBallAfterHit();
            steps++;
        }
        // The fielders run to the first point: it must be where the ball really comes down, to
        // within a few steps of flight.
        EXPECT_NEAR(first.ETA, steps * kDt, 3 * kDt) << c.direction;
        Vec2 p = ball->GroundPosition();
        // Three steps of travel plus a small margin: at speed 25 that is 77 units across, and 12
        // more are allowed along y.
        float tolerance = 3 * c.speed + 2;
        EXPECT_NEAR(first.Position.x, p.x, tolerance) << c.direction;
        EXPECT_NEAR(first.Position.y, p.y, tolerance + 12) << c.direction;
    }
}

TEST(ThrowSpeed, ByDistance) {
    struct Case {
        float distance, speed;
    } cases[] = {{1000, 16}, {500, 10}, {250, 7}, {0, 4}};
    // The speed is 4 plus 0.012 for each unit of distance: 250 units give 4 + 3 = 7. The base of 4
    // means that even a throw from nowhere away still has speed.
    for (auto c : cases) EXPECT_NEAR(BallDynamics::ThrowSpeedFor(c.distance), c.speed, 1e-4f) << c.distance;
}

TEST_F(BallMatchTest, ThrowHeadsForTheKeeperAndIsDecidedOnce) {
    ball->SetBallReturnToKeeper({0, 600}, 170);  // 1000 units from (0, -400)
    EXPECT_NEAR(ball->throwSpeedField, 16, 1e-4f);
    EXPECT_NEAR(ball->curBallSpeed.x, 0, 1e-4f);
    EXPECT_NEAR(ball->curBallSpeed.y, 16, 1e-4f);  // moves down the field
    // The drag of a throw is a quarter of its speed along y, here 16 / 4.
    EXPECT_NEAR(ball->curBallAccr, 4, 1e-4f);
    int steps = 0;
    while (ball->BallState == BallDynamics::BALL_RETURN_KEEPER && steps < 2000) {
        ball->UpdateBallAfterHit();
        steps++;
    }
    EXPECT_EQ(ball->BallState, BallDynamics::INVISIBLE);
    EXPECT_FALSE(ball->Ball->IsShownSelf());
    EXPECT_TRUE(ball->OutcomeReported());
    EXPECT_EQ(ball->LastOutcome().score, 0);  // nobody ran
    EXPECT_EQ(ball->LastOutcome().outState, GamePlayController::NOT_OUT);
    // Counts the attempts to report, so it also catches a second decision that would have been
    // ignored because one was already stored.
    EXPECT_EQ(ball->ReportAttempts(), 1);
    // It passed close by the gloves before it was decided.
    EXPECT_LT(ball->tmpDist, 60);
}

TEST_F(BallMatchTest, ThrowThatComesToRestIsStillDecided) {
    ball->SetBallReturnToKeeper({300, 600}, 170);
    ball->UpdateBallAfterHit();
    // Below 0.001 the ball counts as at rest. It can no longer reach the gloves, so the next step
    // itself has to decide the ball or the match would wait for good.
    ball->ballSpeedFactor = 0.0005f;  // stopped dead short of the keeper
    ball->UpdateBallAfterHit();
    EXPECT_EQ(ball->BallState, BallDynamics::INVISIBLE);
    EXPECT_TRUE(ball->OutcomeReported());
}

TEST_F(BallMatchTest, ThrowFromTheGlovesIsDecidedAtOnce) {
    // The throw starts at the keeper, so its distance is zero and its direction cannot be found by
    // dividing by it. The speed must stay finite and a single step must be enough to decide.
    ball->SetBallReturnToKeeper({0, -400}, 170);
    EXPECT_TRUE(std::isfinite(ball->curBallSpeed.x));
    ball->UpdateBallAfterHit();
    EXPECT_EQ(ball->BallState, BallDynamics::INVISIBLE);
    EXPECT_TRUE(ball->OutcomeReported());
}

TEST(SixDistance, InMetresFromTheBatsman) {
    EXPECT_NEAR(BallDynamics::SixDistanceFrom({0, 2000, 0}, {0, 0, 0}), 80, 1e-4f);
    // 25 units make a metre. The offset here is 300 across and 400 along, a distance of 500 and so
    // 20 metres.
    EXPECT_NEAR(BallDynamics::SixDistanceFrom({300, 100, 0}, {0, -300, 0}), 20, 1e-4f);
}

TEST_F(BallMatchTest, SixOverTheRopeIsReportedOnceEvenWhenItBouncesOutside) {
    ball->gameObject()->localPosition = {0, -250};
    ball->Ball->localPosition = {0, 30};
    ball->SetBallHitParameter(18, 30, 90);
    int reportsBefore = EventLog::GetInstance().Count("boundary");
    // Runs on until the ball rests, well after the six is given, so that later bounces outside the
    // rope get their chance to report again.
    for (int i = 0; i < 600 && ball->ballSpeedFactor > 0.001f; i++) ball->UpdateBallAfterHit();
    EXPECT_TRUE(ball->BallDroppedOnce());  // it went on bouncing beyond the rope
    EXPECT_EQ(EventLog::GetInstance().Count("boundary") - reportsBefore, 1);
    EXPECT_EQ(ball->ReportAttempts(), 1);
    EXPECT_EQ(ball->LastOutcome().score, 6);
    const auto& first = ball->SimulatedFieldPositions().front();
    EXPECT_NEAR(ball->LastOutcome().dist, first.Position.Length() / 25, 1e-3f);  // no batsman: from the origin
    // The first landing lies more than 1000 units from the centre, which is what makes this a six
    // and not a four.
    EXPECT_GT(first.Position.y * first.Position.y + first.Position.x * first.Position.x, 1000.0f * 1000.0f);
}

TEST_F(BallMatchTest, FourAfterABounce) {
    ball->gameObject()->localPosition = {0, -250};
    ball->Ball->localPosition = {0, 0};
    PitchGeometry smaller = ball->Pitch();
    // A nearer rope lets a low hit bounce first and still reach it. The pitch is changed before
    // the hit, so the whole flight is planned and judged against the smaller ground.
    smaller.ropeSize = {500, 500};
    ball->SetPitch(smaller);
    ball->SetBallHitParameter(4, 30, 80);
    bool droppedInside = false;
    for (int i = 0; i < 600 && ball->ballSpeedFactor > 0.001f && !ball->OutcomeReported(); i++) {
        ball->UpdateBallAfterHit();
        // Skips the step that reports, so the flag keeps its value from the last step before the
        // boundary and shows that the ball had already bounced by then.
        if (!ball->OutcomeReported()) droppedInside = ball->BallDroppedOnce();
    }
    EXPECT_TRUE(droppedInside);
    ASSERT_TRUE(ball->OutcomeReported());
    EXPECT_EQ(ball->LastOutcome().score, 4);
    EXPECT_EQ(ball->LastOutcome().dist, 0);
    EXPECT_EQ(ball->ReportAttempts(), 1);
}

TEST_F(BallMatchTest, BowledIsNotAlsoADotBall) {
    Plan(BowlerAttribute::FastProfile(), {0, -150}, 0.6f, 0, 0, 50);
    ball->StartBowlerBowl();
    // The ball stays in play after breaking the wicket and later crosses the keeper's line, where
    // a missed ball is scored 0. The single report proves that crossing adds no second result.
    for (int i = 0; i < 400 && ball->BallState == BallDynamics::BOWLER_BALL; i++) ball->UpdateBowlingBall();
    EXPECT_TRUE(ball->isBowled);
    EXPECT_TRUE(wickets->StrikerWicketBroken());
    EXPECT_EQ(ball->BallState, BallDynamics::INVISIBLE);  // it flew on past the keeper's line
    EXPECT_EQ(ball->ReportAttempts(), 1);
    EXPECT_EQ(ball->LastOutcome().score, -1);
    EXPECT_EQ(ball->LastOutcome().outState, GamePlayController::BOWLED);
}

TEST_F(BallMatchTest, MissedDeliveryIsADotBallAtTheKeepersLine) {
    // The line from x 0 at release through x 60 at the pitch is at about 60 x 580 / 450 = 77 by
    // the stumps, far outside the 12 units either side of the middle.
    Plan(BowlerAttribute::FastProfile(), {60, -150}, 0.6f, 0, 0, 50);  // wide of the stumps
    ball->StartBowlerBowl();
    for (int i = 0; i < 400 && ball->BallState == BallDynamics::BOWLER_BALL; i++) ball->UpdateBowlingBall();
    EXPECT_FALSE(ball->isBowled);
    EXPECT_EQ(ball->ReportAttempts(), 1);
    EXPECT_EQ(ball->LastOutcome().score, 0);
    EXPECT_EQ(ball->LastOutcome().outState, GamePlayController::NOT_OUT);
    EXPECT_LT(ball->GroundPosition().y, -400);
}

TEST_F(BallMatchTest, PausedMatchHoldsTheBall) {
    // Paused before the delivery starts, so not even its first step may move the ball. After the
    // pause ends the same delivery must go on without being bowled again.
    gc->SetPauseState(true);
    Plan(BowlerAttribute::FastProfile(), {0, -150}, 0.6f, 0, 0, 50);
    ball->StartBowlerBowl();
    Vec2 p = ball->GroundPosition();
    RunFrames(10);
    EXPECT_EQ(ball->GroundPosition(), p);
    gc->SetPauseState(false);
    RunFrames(10);
    EXPECT_LT(ball->GroundPosition().y, p.y);
}

TEST_F(BallTest, ResetClearsTheBall) {
    ball->gameObject()->localPosition = {0, -250};
    ball->SetBallHitParameter(10, 20, 60);
    ball->ResetBall();
    EXPECT_TRUE(ball->SimulatedFieldPositions().empty());
    EXPECT_EQ(ball->BallState, BallDynamics::INVISIBLE);
    EXPECT_FALSE(ball->Ball->IsShownSelf());
    EXPECT_FALSE(ball->Shadow->IsShownSelf());
    EXPECT_FALSE(ball->CollissionEffect->IsShownSelf());
    // Clearing this flag matters for the next ball, whose own result has to count as its first.
    EXPECT_FALSE(ball->OutcomeReported());
}

TEST(PitchIndicator, IndexBounds) {
    struct Case {
        float movement;
        // The limits are 0.75, 0.3, -0.3 and -0.75, and a movement exactly on one belongs to the
        // higher index: 0.75 gives 1 and -0.3 gives 3.
        int index;
    } cases[] = {{0.76f, 0}, {0.75f, 1}, {0.31f, 1}, {0.3f, 2}, {0, 2}, {-0.3f, 3}, {-0.74f, 3}, {-0.75f, 4}, {-2, 4}};
    for (auto c : cases) EXPECT_EQ(PitchPoint::IndexFor(c.movement), c.index) << c.movement;
}

// Each kind of bowler has three colours, split above 0.8 and above 0.5. The limits fall to the
// slower side, so 0.8 already takes the middle colour and 0.5 the slowest one.
TEST(PitchIndicator, PaceColours) {
    struct Case {
        float speed;
        BowlerAttribute::BOWLER_TYPE type;
        Color colour;
    } cases[] = {
        {0.81f, BowlerAttribute::OFF_SPIN, {1, 1, 0, 0.5f}}, {0.8f, BowlerAttribute::OFF_SPIN, {1, 0.5f, 0, 0.5f}},
        {0.5f, BowlerAttribute::OFF_SPIN, {1, 0, 0, 0.5f}},  {0.9f, BowlerAttribute::FAST, {0, 1, 1, 0.5f}},
        {0.6f, BowlerAttribute::FAST, {1, 0.5f, 0.5f, 0.5f}}, {0.2f, BowlerAttribute::FAST, {1, 0, 0, 0.5f}},
    };
    for (auto c : cases) EXPECT_EQ(PitchPoint::ColourFor(c.speed, c.type), c.colour) << c.speed;
}

TEST_F(BallTest, MarkerShowsExactlyOneSymbolOfTheBowlersKind) {
    PitchPoint* marker = ball->pitchPoint.Get();
    ASSERT_NE(marker, nullptr);
    auto shownCount = [&] {
        int n = 0;
        // Adds the shown flags of both rows, so a swing symbol left on beside a spin symbol would
        // give 2.
        for (int i = 0; i < 5; i++) n += marker->SwingIndecators[i]->gameObject()->IsShownSelf() + marker->SpinIndecators[i]->gameObject()->IsShownSelf();
        return n;
    };
    marker->SetIndicator(-0.75f, 0.9f, BowlerAttribute::FAST);
    EXPECT_EQ(shownCount(), 1);
    EXPECT_TRUE(marker->SwingIndecators[4]->gameObject()->IsShownSelf());
    EXPECT_EQ(marker->SwingIndecators[4]->color, (Color{0, 1, 1, 0.5f}));
    // Changing from a fast bowler to off spin must also put away the swing symbol shown just
    // before.
    marker->SetIndicator(0.75f, 0.3f, BowlerAttribute::OFF_SPIN);
    EXPECT_EQ(shownCount(), 1);
    EXPECT_TRUE(marker->SpinIndecators[1]->gameObject()->IsShownSelf());
    marker->Reset();
    EXPECT_EQ(shownCount(), 0);
    // Planning a delivery places the marker at the pitch point, scaled for its depth.
    ball->SetPitchPoint({10, 100, 0});
    EXPECT_EQ(marker->gameObject()->localPosition, Vec2(10, 100));
    EXPECT_NEAR(marker->gameObject()->localScale.x, 0.9773f, 1e-5f);
    EXPECT_TRUE(marker->gameObject()->IsShownSelf());
}

TEST_F(BallTest, TrailMarksFadeInAndOutThenGo) {
    ball->gameObject()->localPosition = {0, 200};
    ball->Ball->localPosition = {0, 40};
    ball->SetBallHitParameter(20, 10, 90);
    ball->UpdateBallAfterHit();
    std::vector<TrailNode*> laid;
    for (auto& child : field->Children())
        if (auto* n = child->GetComponent<TrailNode>(); n && n->Laid()) laid.push_back(n);
    ASSERT_EQ(laid.size(), 1u);
    TrailNode* node = laid[0];
    GameObject* mark = node->gameObject();
    // The mark is laid where the ball is drawn, ground y 200 plus height 40, but its scale comes
    // from the ground y alone: 1 - 2 x 0.0227 = 0.9546.
    EXPECT_EQ(mark->localPosition, Vec2(0, 240));
    EXPECT_NEAR(mark->localScale.x, BallGeometry::PerspectiveScale(200, 0.0227f), 1e-5f);
    ball->ResetBall();  // no more marks from here
    // Stay time 0.2 s: in over 3 steps, out over 10 more, then gone (put away for the next one).
    int steps = 0;
    float peak = 0;
    while (node->Laid() && steps < 100) {
        auto before = Time::FixedStepCount();
        loop.RunFrame(kDt);
        // Makes sure each frame ran exactly one fixed step; otherwise the step limits below would
        // not measure the mark's life.
        ASSERT_EQ(Time::FixedStepCount() - before, 1u);
        if (node->Laid()) peak = std::max(peak, node->Alpha());
        steps++;
    }
    EXPECT_GE(peak, 1.0f);
    EXPECT_GE(steps, 13);
    EXPECT_LE(steps, 17);
    // The mark is only put away, never destroyed, which also keeps the node pointer valid through
    // the loop above.
    EXPECT_FALSE(mark->IsDestroyed());
}

// The marks come from a pool made when the ball starts: a hit ball's flight makes no objects.
TEST_F(BallTest, AHitBallsTrailMakesNoObjects) {
    loop.RunFrame(kDt);  // started: the pool is made
    const size_t before = field->Children().size();
    ball->gameObject()->localPosition = {0, 200};
    ball->SetBallHitParameter(20, 20, 60);
    for (int i = 0; i < 200; i++) loop.RunFrame(kDt);
    EXPECT_EQ(field->Children().size(), before);
    // The ball is still in its hit state after 200 frames, so the unchanged count is not due to
    // the flight having ended early.
    EXPECT_EQ(ball->BallState, BallDynamics::BALL_HIT_BATSMAN);
}

}  // namespace
