#pragma once
// The ball: flies the delivery (swing, pitch, spin), the hit ball (gravity, bounces, drag, the
// view following it) and the throw back to the keeper, each advanced once per fixed step on a
// flat field drawn as if seen in depth. It detects bowled, the keeper's line, fours and sixes
// and the run decision of a throw, and reports each once. Its object's local position (under the
// field ground) is the ball's ground position; the `Ball` image child is lifted by its height.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/Component.h"
#include "core/GameObject.h"
#include "core/Handle.h"
#include "core/Math.h"
#include "core/Signal.h"
#include "match/BallGeometry.h"
#include "match/BatsmanManager.h"
#include "match/BowlerAttribute.h"
#include "match/OutType.h"
#include "match/PitchGeometry.h"
#include "match/PitchMarker.h"
#include "match/RBTWControl.h"
#include "match/TrailNode.h"
#include "match/WicketManager.h"


class BallDynamics : public Component {
public:
    // The pitch and the rope it flies over (handed over when the match is set up).
    void SetPitch(const PitchGeometry& geometry) { pitch = geometry; }
    const PitchGeometry& Pitch() const { return pitch; }

    enum BALL_STATE { INVISIBLE = 0, BOWLER_BALL = 1, BALL_HIT_BATSMAN = 2, BALL_RETURN_KEEPER = 3 };

    // A simulated landing point of the hit ball and its time after the hit.
    struct _BallPositionData {
        Vec3 Position;
        float ETA = 0;
    };

    static constexpr float MIN_BOWL_SPEED = 250;      // fast bowler's base pace, units per second
    static constexpr float MIN_SPIN_BOWL_SPEED = 150;  // the off-spinner's base
    static constexpr float BOWL_SPEED_RANGE = 200;
    static constexpr float MAX_BOWL_MOVEMENT_SWING = 400;
    static constexpr float MAX_BOWL_MOVEMENT_SPIN = 10;
    static constexpr float GRAVITY_FIELD = 28;
    static constexpr float AVG_THROW_SPEED = 10;
    static constexpr float THROW_BASE_DISTANCE = 500;
    static constexpr float MAX_HIT_SPEED = 30;
    static constexpr int MAX_LANDING_LEGS = 90;
    // A delivery that would not reach the keeper within this many steps is given up on.
    static constexpr int MAX_DELIVERY_SIM_STEPS = 5000;

    // Scene values.
    GroundRect BallScreenRect{-270, -480, 540, 900};
    Vec2 GroundRectMin{-700, -1400};
    Vec2 GroundRectMax{700, 0};
    float GroundEndScale = 0.45f;
    GameObject* Ball = nullptr;
    GameObject* Shadow = nullptr;
    // Made under the field ground (beside the ball, not under it) when the scene leaves them out.
    Handle<PitchPoint> pitchPoint;
    Handle<GameObject> CollissionEffect;
    // Release points: (x, y) ground position, z release height; [0] from the left, [1] otherwise.
    std::array<Vec3, 2> BowlingPosFast{{{-20, 300, 120}, {20, 300, 120}}};
    std::array<Vec3, 2> BowlingPosOffSpin{{{-15, 290, 100}, {15, 290, 100}}};

    BALL_STATE BallState = INVISIBLE;
    float whiteBallHeight = 0;
    Vec3 curBallSpeed;
    Vec3 curBallLinearPos;
    float curBallSwingAmount = 0;
    float curBallSpinAmount = 0;
    float curBallMoveFactor = 0;
    float curBallAccr = 0;
    float curBallGravity = 0;
    float ballTraverseTime = 0;
    float balldropTime = 0;
    float ballSpeedFactor = 0;
    bool isPitchPointReached = false;
    float groundScaleSpeed = 0.02f;
    float throwSpeedField = 0;
    float tmpDist = 0;
    bool isBallDroppedOnce = false;
    bool isBoundaryChecked = false;
    bool isBowled = false;
    // Template of a trail mark; when empty a small plain mark is made.
    GameObject::Template pf_trail;
    std::vector<_BallPositionData> sFieldPosition;
    std::vector<float> pathRows;  // the path's x, y and time per landing, for the event log's reader

    // Planning a delivery, in this order.
    void SetPitchPoint(Vec3 pitch_pos);
    void SetBowlerParameters(const BowlerAttribute::_BowlerProfile& bowlerProfile, bool from_left);
    void SetBowlingParameter(float speed_factor, float movement_factor_swing, float movement_factor_spin,
                             float flight_speed);
    void StartBowlerBowl();

    // The hit ball: direction in degrees, 0 along +x, 90 along +y (up the field).
    void SetBallHitParameter(float elevation, float hit_speed, float direction);
    // A fielder's throw to the keeper from ground position FROMPOS released at HEIGHT.
    void SetBallReturnToKeeper(Vec2 fromPos, float height);
    void SetBallFielded();
    void BallKeeped();
    void ResetBall();
    void Set3DScale();

    bool BallDroppedOnce() const { return isBallDroppedOnce; }
    const std::vector<_BallPositionData>& SimulatedFieldPositions() const { return sFieldPosition; }
    // Whole fixed steps from the hit until the ball first comes down (its first landing point),
    // and since the hit now; -1 when the ball has not been hit. A fielder who gets there on or
    // before the landing step catches it.
    int LandingStep() const;
    int StepsSinceHit() const;

    // The ball's ground position and its height above the ground.
    Vec2 GroundPosition() const;
    float Height() const;
    // The planned delivery, for the log and the tests.
    BowlerAttribute::BOWLER_TYPE DeliveryType() const { return bowlerType; }
    float DeliveryPace() const { return deliveryPace; }
    float DeliveryTimeToPitch() const { return timeToPitch; }
    // The swing's sideways offset T seconds after release.
    float SwingOffsetAt(float t) const { return curBallSwingAmount * t - 0.5f * curBallMoveFactor * t * t; }
    // Hit speed after the strength power-ups and the cap (units per step).
    static float HitSpeedFor(float hit_speed, bool gold, bool silver, bool iron, bool superShot);
    // Speed (units per step) of a throw from DISTANCE units away.
    static float ThrowSpeedFor(float distance);
    // A six's carry in metres: from its first landing point to the batsman.
    static float SixDistanceFrom(Vec3 firstLanding, Vec3 batsman);

    // What the flight last reported this ball, and how often a detector fired (tests, the bot).
    struct Outcome {
        int score = 0;
        OutType::_OUT_TYPE outState = OutType::NOT_OUT;
        int addedRun = 0;
        float dist = 0;
    };
    const Outcome& LastOutcome() const { return lastOutcome; }

    // What the flight meets, given at set-up: the striker's stumps, the striker, the running
    // control, and the field ground the view follows the ball over (and the marks lie on).
    Handle<WicketManager> Wickets;
    Handle<BatsmanManager> Striker;
    Handle<RBTWControl> Running;
    Handle<GameObject> FieldGround;

    // The released delivery is simulated: where (ground position) and in how many seconds it
    // crosses the keeper's line.
    Signal<Vec3, float> DeliverySimulated;
    // The delivery hit the striker's stumps: he is out, bowled (the outcome follows).
    Signal<> Bowled;
    // The ball's one outcome: score, how it ended, runs added, a six's distance (see Outcome).
    Signal<int, OutType::_OUT_TYPE, int, float> Result;
    // The ball crossed the rope: true for a six.
    Signal<bool> Boundary;
    // Where the keeper's gloves are across his line (given at set-up; 0 without a keeper).
    void SetKeeperGloves(std::function<float()> gloves) { keeperGloves = std::move(gloves); }
    bool OutcomeReported() const { return resultReported; }
    int ReportAttempts() const { return reportAttempts; }
    // The delivery's keeper point as simulated at release, and the steps the simulation took.
    Vec3 SimulatedKeeperPoint() const { return keeperPoint; }
    float SimulatedKeeperTime() const { return keeperTime; }
    int SimulatedDeliverySteps() const { return simulatedSteps; }
    // Where the simulated delivery crosses the striker's stumps' line, across the pitch.
    float SimulatedStumpsX() const { return simulatedStumpsX; }
    // Where the delivery lands (the marker), and whether it has.
    Vec2 PlannedPitch() const { return plannedPitch; }
    bool Pitched() const { return isPitchPointReached; }

protected:
    void Created() override;
    void Started() override;
    void FixedStep() override;

    void UpdateBowlingBall();
    void UpdateBallAfterHit();
    void SimulateBowlingBall();
    void SimulateBallPathAfterHit();
    void createTrailNode(Vec3 ballPos, Vec3 actualBallPos);
    // Where the marks go (the field ground, or the ball's own parent), and a mark that is not
    // laid, made hidden when every one is: a running match makes no objects in its fixed steps.
    GameObject* TrailParent() const;
    TrailNode* FreeTrailMark();
    TrailNode* MakeTrailMark(GameObject* parent);
    static constexpr size_t TRAIL_MARKS_AT_ONCE = 20;

private:
    // One outcome report per ball from the flight, whichever detector sees it first.
    void Report(int score, OutType::_OUT_TYPE outState, int addedRun, float dist);
    // The end of a throw: runs or a run-out, by the running state.
    void DecideReturn();
    float SixDistance() const;
    void FollowBall(float sf, float vx, float vy, float accr);
    void SetGroundPosition(Vec2 p);
    void SetHeight(float h);
    void ShowBall(bool shown);
    void ShowFlash(bool shown);
    float StrikerWicketPos() const;
    float WicketKeeperPos() const;
    float ScaleFactor() const;
    bool OutOfBoundary(Vec2 p) const;
    float KeeperOffset() const;

    BowlerAttribute::BOWLER_TYPE bowlerType = BowlerAttribute::FAST;
    float normSpeed = 0, normSwing = 0, normSpin = 0;
    float deliveryPace = 0;
    float timeToPitch = 0;
    bool resultReported = false;
    int reportAttempts = 0;
    Outcome lastOutcome;
    PitchGeometry pitch;
    Vec2 plannedPitch;
    Vec3 keeperPoint;
    float simulatedStumpsX = 0;
    uint64_t hitStep = 0;
    std::vector<Handle<TrailNode>> trailPool;  // the marks lie on the field ground, not under the ball
    float trailStayTime = 0.2f;  // the template's own stay time
    bool hit = false;
    float keeperTime = 0;
    int simulatedSteps = 0;
    std::function<float()> keeperGloves;
};
