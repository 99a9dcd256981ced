/*
 * Carries the ball through one delivery in fixed steps, with BallState choosing which update runs.
 * SetPitchPoint and SetBowlerParameters must come before SetBowlingParameter, which solves the
 * flight from them; StartBowlerBowl then simulates the whole delivery ahead and releases it. From
 * there the ball is bowled, kept, or struck through SetBallHitParameter, which predicts its
 * landings, and a throw comes back through SetBallReturnToKeeper. Outcomes go through Report,
 * which passes on one per ball until ResetBall opens the next. Horizontal speeds are in units per
 * step, and y falls from the bowler towards the keeper.
 */
#include "match/BallDynamics.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "automation/EventLog.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Time.h"
#include "match/RBTWControl.h"
#include "match/WicketManager.h"
#include "match/BatsmanManager.h"
#include "match/BattingControl.h"
#include "match/GamePlayController.h"
#include "match/BallProps.h"
#include "match/PitchMarker.h"
#include "match/TrailNode.h"
#include "powerups/PowerUpData.h"
#include "ui/Widgets.h"


namespace {

constexpr float kPi = 3.14159265358979f;

GamePlayController* Controller() { return GamePlayController::GetInstance(); }

// Outside a match there is no controller, and each power-up counts as off.
bool PowerUpActive(PowerUpData::PW_ID id) {
    auto* gc = Controller();
    return gc && gc->PowerUpActive(id);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Set-up

void BallDynamics::Created() {
    sFieldPosition.clear();
    sFieldPosition.reserve(MAX_LANDING_LEGS);  // a hit's path then never grows it
    // Three floats per landing (x, y, ETA), the row layout SimulateBallPathAfterHit gives the log.
    pathRows.reserve(3 * MAX_LANDING_LEGS);
    curBallSpeed = {};
    curBallSwingAmount = curBallSpinAmount = curBallAccr = 0;
    isPitchPointReached = isBallDroppedOnce = isBoundaryChecked = isBowled = false;
}

void BallDynamics::Started() {
    GameObject* self = gameObject();
    // Pieces the scene did not provide are made plainly, so the ball always shows something.
    if (!Shadow) Shadow = BallProps::MakeShadow(self, "Shadow");
    if (!Ball) Ball = BallProps::MakeBall(self, "Ball");
    // The flash and the pitch marker hang from the ball's parent, because the ball's own object
    // moves with each step and would drag them along.
    GameObject* ground = self->Parent() ? self->Parent() : self;
    if (!CollissionEffect) {
        CollissionEffect = BallProps::MakeFlash(ground, "CollissionEffect");
        CollissionEffect->SetDrawLayer(DrawLayer::Effects);
    }
    if (!pitchPoint) {
        GameObject* marker = BallProps::MakePitchMarker(ground, "PitchPoint");
        marker->SetDrawLayer(DrawLayer::Field);
        pitchPoint = marker->AddComponent<PitchPoint>();
        marker->SetShown(false);
    }
    groundScaleSpeed = 0.02f;
    BallState = INVISIBLE;
    ShowBall(false);
    ShowFlash(false);
    // More marks than a hit ball has out at once (a fade of 0.2 s and its quarter, 17), made now.
    if (GameObject* parent = TrailParent())
        while (trailPool.size() < TRAIL_MARKS_AT_ONCE) MakeTrailMark(parent);
}

void BallDynamics::FixedStep() {
    switch (BallState) {
        case BOWLER_BALL: UpdateBowlingBall(); break;
        case BALL_HIT_BATSMAN:
        case BALL_RETURN_KEEPER: UpdateBallAfterHit(); break;
        case INVISIBLE: break;
    }
}

// ---------------------------------------------------------------------------------------------
// Small helpers

Vec2 BallDynamics::GroundPosition() const { return gameObject()->localPosition; }
// The component's object stands at the ball's point on the ground, and the Ball child is raised
// above it by the height. That is why the shadow stays down while the ball flies.
float BallDynamics::Height() const { return Ball ? Ball->localPosition.y : 0.0f; }
void BallDynamics::SetGroundPosition(Vec2 p) { gameObject()->localPosition = p; }
void BallDynamics::SetHeight(float h) {
    if (Ball) Ball->localPosition = {0, h};
}
void BallDynamics::ShowBall(bool shown) {
    if (Ball) Ball->SetShown(shown);
    if (Shadow) Shadow->SetShown(shown);
}
void BallDynamics::ShowFlash(bool shown) {
    if (CollissionEffect) CollissionEffect->SetShown(shown);
}
float BallDynamics::StrikerWicketPos() const { return pitch.strikerStumpsY; }
float BallDynamics::WicketKeeperPos() const { return pitch.keeperLineY; }
float BallDynamics::ScaleFactor() const { return pitch.perspective; }
bool BallDynamics::OutOfBoundary(Vec2 p) const { return pitch.OutsideRope(p); }
float BallDynamics::KeeperOffset() const {
    return keeperGloves ? keeperGloves() : 0.0f;
}

void BallDynamics::Set3DScale() {
    // The scale follows the ground point's y, not the height, so a ball does not change size just
    // by rising.
    float s = BallGeometry::PerspectiveScale(GroundPosition().y, ScaleFactor());
    if (Ball) Ball->localScale = {s, s};
    if (Shadow) Shadow->localScale = {s, s};
}

// The first outcome wins; later ones are only counted in reportAttempts. The flag and lastOutcome
// are set before the signal goes out, so a listener that reports again is ignored and one that
// reads lastOutcome sees this ball.
void BallDynamics::Report(int score, OutType::_OUT_TYPE outState, int addedRun, float dist) {
    reportAttempts++;
    if (resultReported) {
        Log::Debug("ball: a second outcome on this ball is ignored");
        return;
    }
    resultReported = true;
    lastOutcome = {score, outState, addedRun, dist};
    Result.Emit(score, outState, addedRun, dist);
}

// ---------------------------------------------------------------------------------------------
// Planning and releasing the delivery

void BallDynamics::SetPitchPoint(Vec3 pitch_pos) {
    // Kept even when there is no marker, since the flight is solved from plannedPitch.
    plannedPitch = {pitch_pos.x, pitch_pos.y};
    if (!pitchPoint) return;
    GameObject* marker = pitchPoint->gameObject();
    marker->localPosition = plannedPitch;
    marker->SetShown(true);
    float s = BallGeometry::PerspectiveScale(pitch_pos.y, ScaleFactor());
    marker->localScale = {s, s};
}

// Puts the ball at the release point for the bowler's kind and side, where the z of the point is
// the release height. The profile's figures are percentages, so a swing of 80 becomes 0.8.
void BallDynamics::SetBowlerParameters(const BowlerAttribute::_BowlerProfile& bowlerProfile, bool from_left) {
    bowlerType = bowlerProfile.type;
    const auto& points = bowlerType == BowlerAttribute::OFF_SPIN ? BowlingPosOffSpin : BowlingPosFast;
    Vec3 r = points[from_left ? 0 : 1];
    whiteBallHeight = r.z;
    SetGroundPosition({r.x, r.y});
    SetHeight(r.z);
    normSpin = bowlerProfile.spin / 100.0f;
    normSwing = bowlerProfile.swing / 100.0f;
    normSpeed = bowlerProfile.speed / 100.0f;
    curBallSpeed.y = normSpeed;
}

// Solves the delivery so that it comes down on plannedPitch. The time T to the pitch comes first,
// and the sideways speed, the vertical pull and the swing factor are all derived from it.
void BallDynamics::SetBowlingParameter(float speed_factor, float movement_factor_swing, float movement_factor_spin,
                                       float flight_speed) {
    const bool spinner = bowlerType == BowlerAttribute::OFF_SPIN;
    const float dt = Time::FixedDeltaTime();
    float movement = spinner ? normSpin * movement_factor_spin : normSwing * movement_factor_swing;
    float pace = normSpeed * speed_factor;
    if (pitchPoint) pitchPoint->SetIndicator(movement, pace, bowlerType);

    curBallSpinAmount = normSpin * movement_factor_spin * MAX_BOWL_MOVEMENT_SPIN;
    curBallSwingAmount = normSwing * movement_factor_swing * MAX_BOWL_MOVEMENT_SWING;

    float v = (spinner ? MIN_SPIN_BOWL_SPEED : MIN_BOWL_SPEED) + pace * BOWL_SPEED_RANGE;
    float a = 0.8f * v;
    Vec2 ball = GroundPosition();
    // Positive while the pitch point lies ahead of the ball, as y falls along the delivery.
    float dy = ball.y - plannedPitch.y;
    float T = 0;
    // Solves dy = v*T + a*T*T/2 for T. With v 500, a 400 and dy 700, the root is 900 and T is (900
    // - 500) / 400 = 1 second.
    if (v > 0 && a > 0 && dy > 0) T = (std::sqrt(v * v + 2 * a * dy) - v) / a;
    if (!(T >= dt)) {
        // A pitch point at or behind the release (or no pace): pitch at once rather than divide by zero.
        Log::Warn("ball: delivery planned with no distance to the pitch; it pitches at once");
        T = dt;
        if (!(v > 0)) v = MIN_SPIN_BOWL_SPEED, a = 0.8f * v;
    }
    timeToPitch = T;
    deliveryPace = v;

    // Unlike x and y, this is in units per second, and until the ball pitches it counts downwards.
    curBallSpeed.z = flight_speed;
    curBallSpeed.x = (plannedPitch.x - ball.x) / T * dt;
    curBallSpeed.y = v * dt;
    // Chosen so the height is exactly 0 at T. With a release height of 100, a flight speed of 150
    // and T of 1, the pull is 2 * (150 - 100) = 100, and the drop by then is 150 - 50 = 100.
    curBallGravity = 2 * (T * flight_speed - whiteBallHeight) / (T * T);
    curBallMoveFactor = 2 * curBallSwingAmount / T;
    // Multiplied by the seconds since release it gives units per step, to match curBallSpeed.y.
    curBallAccr = a * dt;
    ballTraverseTime = balldropTime = 0;
    isPitchPointReached = false;
}

// Needs SetBowlingParameter to have run for this ball. The simulation comes before the log entry,
// which reports the stumps and keeper positions it finds.
void BallDynamics::StartBowlerBowl() {
    BallState = BOWLER_BALL;
    Vec2 p = GroundPosition();
    curBallLinearPos = {p.x, p.y, 0};
    ballTraverseTime = balldropTime = 0;
    isPitchPointReached = false;
    SimulateBowlingBall();
    ShowBall(true);
    Set3DScale();
    const bool spinner = bowlerType == BowlerAttribute::OFF_SPIN;
    EventLog::GetInstance().Emit("delivery_released", {{"pitchX", plannedPitch.x},
                                                       {"pitchY", plannedPitch.y},
                                                       {"pace", deliveryPace},
                                                       {"stumpsX", simulatedStumpsX},
                                                       {"keeperX", keeperPoint.x},
                                                       {"bowler", spinner ? "OFF_SPIN" : "FAST"},
                                                       {spinner ? "spin" : "swing", spinner ? curBallSpinAmount : curBallSwingAmount}});
}

// Moves the delivery one step. SimulateBowlingBall repeats the same horizontal steps, so a change
// to the motion here must be made there too, or the predicted stumps and keeper positions will no
// longer match the ball.
void BallDynamics::UpdateBowlingBall() {
    const float dt = Time::FixedDeltaTime();
    ballTraverseTime += dt;
    const float t = ballTraverseTime;
    const float step = curBallSpeed.y + curBallAccr * t;
    curBallLinearPos.x += curBallSpeed.x;
    curBallLinearPos.y -= step;
    float shownX, h;
    if (!isPitchPointReached) {
        shownX = curBallLinearPos.x + SwingOffsetAt(t);
        // The ball pitches when one more step of this size would reach the point: with a step of
        // 10 and a pitch at y 100, at 110 or below. It is then drawn exactly on the point.
        if (curBallLinearPos.y <= step + plannedPitch.y) {
            // The downward speed at the pitch becomes the upward speed of the bounce, cut to 0.6.
            // With a flight speed of 150, a pull of 100 and t of 1, it rises at (150 - 100) * 0.6
            // = 30, against a pull reduced to 20.
            curBallSpeed.z = (curBallSpeed.z - curBallGravity * t) * 0.6f;
            curBallGravity *= 0.2f;
            balldropTime = 0;
            isPitchPointReached = true;
            if (pitchPoint) pitchPoint->Bounce();
            EventLog::GetInstance().Emit("delivery_pitched", {{"x", plannedPitch.x}, {"y", plannedPitch.y}});
            // The sideways speed after the pitch is the last step's visible movement, swing
            // included, plus the spin. GroundPosition still holds the previous step here, so this
            // must stay ahead of SetGroundPosition.
            curBallSpeed.x = (shownX - GroundPosition().x) + curBallSpinAmount;
            SetHeight(0);
            SetGroundPosition(plannedPitch);
            Set3DScale();
            return;
        }
        h = whiteBallHeight - (curBallSpeed.z * t - 0.5f * curBallGravity * t * t);
    } else {
        balldropTime += dt;
        const float td = balldropTime;
        h = curBallSpeed.z * td - 0.5f * curBallGravity * td * td;
        shownX = curBallLinearPos.x;
        const float swp = StrikerWicketPos();
        // True for the last step before the stumps line: with the line at 50 and a step of 12, for
        // y above 50 up to 62. As the steps do not shrink, the next one is past it and the stumps
        // are tested once.
        if (curBallLinearPos.y > swp && curBallLinearPos.y <= swp + step) {
            WicketManager* wickets = Wickets.Get();
            // The rectangle is tested against the ball as drawn, so the height is added to y.
            if (!isBowled && wickets && wickets->WicketRect.Contains({curBallLinearPos.x, curBallLinearPos.y + h})) {
                Bowled.Emit();
                isBowled = true;
                wickets->StrikerWicketBreak();
                EventLog::GetInstance().Emit("bowled", {{"x", curBallLinearPos.x}, {"height", h}});
                // The ball travels on after this; isBowled keeps BallKeeped from reporting a
                // second outcome when it reaches the keeper's line.
                Report(-1, GamePlayController::BOWLED, 0, 0);
            }
        } else if (curBallLinearPos.y < WicketKeeperPos()) {
            BallKeeped();
        }
    }
    SetHeight(h);
    SetGroundPosition({shownX, curBallLinearPos.y});
    Set3DScale();
}

// Runs the delivery to the keeper's line without moving the ball, to learn where and when it gets
// there. It starts from the current position and speeds, so these must already be set for release.
void BallDynamics::SimulateBowlingBall() {
    const float dt = Time::FixedDeltaTime();
    const float wkp = WicketKeeperPos();
    Vec3 lin = curBallLinearPos;
    float vx = curBallSpeed.x;
    float t = 0;
    float prevShownX = GroundPosition().x;
    bool pitched = isPitchPointReached;
    int steps = 0;
    const float swp = StrikerWicketPos();
    simulatedStumpsX = lin.x;
    while (lin.y > wkp) {
        // The cap ends the loop for a delivery that makes no headway; the point reached so far
        // then serves as the keeper's.
        if (++steps > MAX_DELIVERY_SIM_STEPS) {
            Log::Warn("ball: the delivery does not reach the keeper's line; the keeper takes it where it is");
            break;
        }
        t += dt;
        const float step = curBallSpeed.y + curBallAccr * t;
        lin.x += vx;
        lin.y -= step;
        // The x at the first step on or past the stumps line.
        if (lin.y <= swp && lin.y + step > swp) simulatedStumpsX = lin.x;
        if (!pitched) {
            float shownX = lin.x + SwingOffsetAt(t);
            if (lin.y <= step + plannedPitch.y) {
                pitched = true;
                vx = (shownX - prevShownX) + curBallSpinAmount;
                prevShownX = plannedPitch.x;
                continue;
            }
            prevShownX = shownX;
        } else {
            prevShownX = lin.x;
        }
    }
    simulatedSteps = steps;
    // Listeners get the end point and time as arguments; keeperPoint and keeperTime are still the
    // previous ones while the signal runs.
    DeliverySimulated.Emit(lin, t);
    keeperPoint = lin;
    keeperTime = t;
}

// The keeper takes an unhit delivery: a dot ball, unless it bowled the striker on the way and has
// been reported already.
void BallDynamics::BallKeeped() {
    ShowFlash(false);
    SetBallFielded();
    if (!isBowled) Report(0, GamePlayController::NOT_OUT, 0, 0);
}

// Takes the ball out of play without reporting anything, so the outcome has to be reported
// separately.
void BallDynamics::SetBallFielded() {
    ShowFlash(false);
    BallState = INVISIBLE;
    ShowBall(false);
}

// ---------------------------------------------------------------------------------------------
// The hit ball

float BallDynamics::HitSpeedFor(float hit_speed, bool gold, bool silver, bool iron, bool superShot) {
    // Only the strongest strength counts, but the super shot multiplies on top of it: 10 with gold
    // and super shot is 10 * 1.5 * 1.5 = 22.5, before the cap.
    float v = hit_speed;
    if (gold) v *= 1.5f;
    else if (silver) v *= 1.2f;
    else if (iron) v *= 1.1f;
    if (superShot) v *= 1.5f;
    return std::min(v, MAX_HIT_SPEED);
}

int BallDynamics::LandingStep() const {
    if (!hit || sFieldPosition.empty()) return -1;
    // Counted from the hit, so it compares directly with StepsSinceHit. The ETA is a whole number
    // of steps and rounding only removes float error: 1.2 s at 0.02 s a step is 60. With no hit or
    // no path the answer is -1.
    return static_cast<int>(std::lround(sFieldPosition.front().ETA / Time::FixedDeltaTime()));
}

int BallDynamics::StepsSinceHit() const { return hit ? static_cast<int>(Time::FixedStepCount() - hitStep) : -1; }

// Starts the hit from where the ball is shown, at its current height, and predicts its landings at
// once. The direction is in degrees, 0 right and 90 up the field, and the elevation is the upward
// speed per step.
void BallDynamics::SetBallHitParameter(float elevation, float hit_speed, float direction) {
    BallState = BALL_HIT_BATSMAN;
    hit = true;
    hitStep = Time::FixedStepCount();
    float v = HitSpeedFor(hit_speed, PowerUpActive(PowerUpData::GOLD_STRENGTH), PowerUpActive(PowerUpData::SILVER_STRENGTH),
                          PowerUpActive(PowerUpData::IRON_STRENGTH), PowerUpActive(PowerUpData::SUPER_SHOT));
    float theta = direction * kPi / 180.0f;
    // The y speed is negated because the update subtracts it: at 90 degrees and speed 10 it is
    // -10, and y grows by 10 a step.
    curBallSpeed = {v * std::cos(theta), -v * std::sin(theta), elevation};
    // This pull is added to the y speed as time passes, so it slows a ball going up the field and
    // quickens one coming down. At 90 degrees and speed 10, the step after t seconds is 10 - 4t.
    curBallAccr = std::fabs(4 * std::sin(theta));
    ballTraverseTime = balldropTime = 0;
    Vec2 p = GroundPosition();
    curBallLinearPos = {p.x, p.y, 0};
    ballSpeedFactor = 1;
    isBallDroppedOnce = false;
    isBoundaryChecked = false;
    if (CollissionEffect) {
        CollissionEffect->SetShown(true);
        CollissionEffect->SetWorldPosition(Ball ? Ball->WorldPosition() : gameObject()->WorldPosition());
    }
    if (pitchPoint) pitchPoint->gameObject()->SetShown(false);
    SimulateBallPathAfterHit();
}

// Predicts each landing and its time without moving the ball, working leg by leg instead of step
// by step. The bounce factors here must stay the same as those in UpdateBallAfterHit.
void BallDynamics::SimulateBallPathAfterHit() {
    const float dt = Time::FixedDeltaTime();
    const float g = GRAVITY_FIELD;
    sFieldPosition.clear();
    float x = curBallLinearPos.x, y = curBallLinearPos.y, z0 = curBallLinearPos.z;
    float vx = curBallSpeed.x, vy = curBallSpeed.y, vz = curBallSpeed.z, accr = curBallAccr;

    // First landing: rise and come back to the contact height, then fall from it.
    float h0 = Height();
    float tau = 0;
    // Counts the time to fall to the ground from the contact height, starting at the speed the
    // ball has when it comes back to that height. The bound and the finite test end the loop for
    // values that never land.
    for (int i = 0; i < 100000; i++) {
        h0 -= vz + g * tau;
        tau += dt;
        if (h0 < 0 || !std::isfinite(h0)) break;
    }
    // Rising and returning to the contact height takes 2 * vz / g seconds: with vz 6 and g 10, 1.2
    // seconds. The fall below it is added.
    float T1 = 2 * vz / g + tau;
    // Rounded down to whole steps, since the ball lands on a step.
    float e = dt * std::floor(T1 / dt);
    if (!(e >= 0)) e = 0;  // a steep downward hit comes down at once

    float c = 1;
    float eta = e;
    for (int leg = 0; leg < MAX_LANDING_LEGS; leg++) {
        float n = e / dt;
        x += c * vx * n;
        // The closed form of n steps of vy + accr * t, with t counted from the start of the leg.
        // For n = 3, half of 3 + 9 is 6, which is 1 + 2 + 3.
        y -= c * (vy * n + 0.5f * accr * dt * (n + n * n));
        sFieldPosition.push_back({{x, y, z0}, eta});
        vz = -0.7f * (vz - g * e);
        vy *= 0.95f;
        vx *= 0.95f;
        if (vy < 0.01f && vx < 0.01f && vz < 0.01f) break;
        // Both the speeds and this factor lose 5% at a bounce, so the ground speed falls to 0.95 *
        // 0.95 = 0.9025 of what it was.
        c *= 0.95f;
        // Later legs start from the ground, so there is no extra fall to add. At least one step is
        // taken so that the ETA keeps advancing.
        e = std::max(dt, dt * std::floor((2 * vz / g) / dt));
        if (c <= 0.01f) break;
        // The first landing beyond the rope is kept in the path and ends it.
        if (OutOfBoundary({x, y})) break;
        eta += e;
        accr *= 0.45f;
    }
    // Where it comes down, bounce by bounce: what the fielders and the balance runs go by.
    auto& log = EventLog::GetInstance();
    if (!log.Listening()) {
        log.Emit("hit_path");  // counted; the points are gathered only for a reader
        return;
    }
    pathRows.clear();
    for (const auto& p : sFieldPosition) pathRows.insert(pathRows.end(), {p.Position.x, p.Position.y, p.ETA});
    log.Emit("hit_path", {{"points", EventLog::Rows{pathRows.data(), sFieldPosition.size(), 3}}});
}

// Moves a hit or thrown ball one step: trail mark, arrival check for a throw, height and bounce,
// ground movement, then the rope.
void BallDynamics::UpdateBallAfterHit() {
    const float dt = Time::FixedDeltaTime();
    if (ballSpeedFactor <= 0.001f) {
        // A throw that has come to rest short of the keeper is collected there; otherwise the
        // ball would never be decided and the ball cycle would wait for ever.
        if (BallState == BALL_RETURN_KEEPER) DecideReturn();
        return;
    }
    Vec2 ground = GroundPosition();
    createTrailNode(curBallLinearPos, {ground.x, ground.y + Height(), 0});
    ballTraverseTime += dt;
    balldropTime += dt;

    if (BallState == BALL_RETURN_KEEPER) {
        Vec2 target{KeeperOffset(), WicketKeeperPos()};
        float d = Vec2::Distance({curBallLinearPos.x, curBallLinearPos.y}, target);
        // A throw arrives when its distance to the gloves starts to grow: 30, 10, then 12 decides
        // it at 12. A tmpDist of -1 decides it on the first step.
        if (tmpDist < d) {
            DecideReturn();
            return;
        }
        tmpDist = d;
    }

    // Copied before the bounce changes them, so the landing step still moves at the old speeds and
    // FollowBall scrolls the field by the same amount.
    const float sf = ballSpeedFactor, vx = curBallSpeed.x, vy = curBallSpeed.y, accr = curBallAccr;
    float h = Height() + curBallSpeed.z - GRAVITY_FIELD * balldropTime;
    if (h <= 0) {
        // The falling speed is turned upwards and cut to 0.7. Only balldropTime restarts;
        // ballTraverseTime runs on, so the pull along the ground keeps building.
        curBallSpeed.z = (curBallSpeed.z - GRAVITY_FIELD * balldropTime) * -0.7f;
        curBallAccr *= 0.45f;
        curBallSpeed.x *= 0.95f;
        curBallSpeed.y *= 0.95f;
        ballSpeedFactor *= 0.95f;
        balldropTime = 0;
        isBallDroppedOnce = true;
        h = 0;
    }
    SetHeight(h);

    const float t = ballTraverseTime;
    curBallLinearPos.x += sf * vx;
    curBallLinearPos.y -= sf * (vy + accr * t);
    SetGroundPosition({curBallLinearPos.x, curBallLinearPos.y});
    Set3DScale();
    FollowBall(sf, vx, vy, accr);

    if (!isBoundaryChecked && OutOfBoundary(GroundPosition())) {
        // A bounce on this same step has already set the flag, so a ball that first lands on the
        // step that takes it over the rope is a four.
        if (isBallDroppedOnce) {
            EventLog::GetInstance().Emit("boundary", {{"kind", "four"}, {"runs", 4}, {"distance", 0}});
            Report(4, GamePlayController::NOT_OUT, 0, 0);
            Boundary.Emit(false);
        } else {
            float d = SixDistance();
            EventLog::GetInstance().Emit("boundary", {{"kind", "six"}, {"runs", 6}, {"distance", d}});
            Report(6, GamePlayController::NOT_OUT, 0, d);
            Boundary.Emit(true);
        }
        if (auto* running = Running.Get()) running->StopRBTW();
        // The ball keeps moving beyond the rope, and this stops the boundary being scored again on
        // the next step.
        isBoundaryChecked = true;
    }
}

// Measured to the predicted first landing, not to where the ball crossed the rope. With no striker
// it is measured from the origin, and with no path it is 0.
float BallDynamics::SixDistance() const {
    if (sFieldPosition.empty()) return 0;
    Vec3 bat{0, 0, 0};
    if (const BatsmanManager* striker = Striker.Get()) bat = striker->GetBatsmanPosition();
    return SixDistanceFrom(sFieldPosition.front().Position, bat);
}

// Field units to the reported distance: 2000 units give 80.
float BallDynamics::SixDistanceFrom(Vec3 firstLanding, Vec3 batsman) { return (firstLanding - batsman).Length() / 25.0f; }

// Settles the runs when the throw ends. If the batsmen are still running it is a run out with the
// runs passed as addedRun; otherwise the runs are the score. With 2 runs, that is (-1, RUNOUT, 2)
// or (2, NOT_OUT, 0). The running state is read before StopRBTW ends it.
void BallDynamics::DecideReturn() {
    RBTWControl* running = Running.Get();
    bool runningNow = running && running->isRunning();
    int runs = running ? running->Runs() : 0;
    if (runningNow) Report(-1, GamePlayController::RUNOUT, runs, 0);
    else Report(runs, GamePlayController::NOT_OUT, 0, 0);
    if (running) running->StopRBTW();
    BallState = INVISIBLE;
    ShowBall(false);
}

// Scrolls and shrinks the field once the ball leaves BallScreenRect; inside it the field stays
// still. The speeds must be those the ball has just moved by.
void BallDynamics::FollowBall(float sf, float vx, float vy, float accr) {
    GameObject* field = FieldGround.Get();
    if (!field) return;
    Vec2 p{curBallLinearPos.x, curBallLinearPos.y};
    const GroundRect& r = BallScreenRect;
    if (!(p.x < r.xMin() || p.x > r.xMax() || p.y < r.yMin() || p.y > r.yMax())) return;
    float kx = field->localScale.x, ky = field->localScale.y;
    if (kx > GroundEndScale) {
        kx -= groundScaleSpeed;
        ky -= groundScaleSpeed;
        // Both axes snap to the end scale together, so the last step cannot overshoot: 0.61 less
        // 0.02 with an end scale of 0.60 gives 0.60.
        if (kx < GroundEndScale) kx = ky = GroundEndScale;
    }
    float gx = field->localPosition.x, gy = field->localPosition.y;
    const float t = ballTraverseTime;
    // The field moves against the ball's step, scaled by its zoom. The limits are inclusive, so a
    // field resting on one can still scroll back.
    if (gx >= GroundRectMin.x && gx <= GroundRectMax.x) gx -= sf * vx * kx;
    if (gy >= GroundRectMin.y && gy <= GroundRectMax.y) gy += sf * (vy + accr * t) * ky;
    gx = std::clamp(gx, GroundRectMin.x, GroundRectMax.x);
    gy = std::clamp(gy, GroundRectMin.y, GroundRectMax.y);
    field->localScale = {kx, ky};
    field->localPosition = {gx, gy};
}

// Marks belong to the field when there is one, so they scroll and shrink with it.
GameObject* BallDynamics::TrailParent() const {
    GameObject* field = FieldGround.Get();
    return field ? field : gameObject()->Parent();
}

// Reuses a mark that is not laid. The parent is compared because FieldGround may be set after the
// pool was filled, and marks made under the old parent would not move with the field.
TrailNode* BallDynamics::FreeTrailMark() {
    GameObject* parent = TrailParent();
    if (!parent) return nullptr;
    for (const Handle<TrailNode>& h : trailPool)
        if (TrailNode* n = h.Get(); n && !n->Laid() && n->gameObject()->Parent() == parent) return n;
    return MakeTrailMark(parent);
}

TrailNode* BallDynamics::MakeTrailMark(GameObject* parent) {
    GameObject* mark = pf_trail ? parent->Instantiate(pf_trail, "TrailMark") : BallProps::MakeTrailMark(parent, "TrailMark");
    auto* node = mark->GetComponent<TrailNode>();
    if (!node) node = mark->AddComponent<TrailNode>();
    // Taken from the first mark alone, so the later stays are all scaled from one base time.
    if (trailPool.empty()) trailStayTime = node->StayTime;
    node->pooled = true;
    mark->SetDrawLayer(DrawLayer::Effects);
    mark->SetShown(false);
    trailPool.push_back(node);
    return node;
}

// ballPos is the point on the ground and sets the size; actualBallPos has the height added and
// sets the place.
void BallDynamics::createTrailNode(Vec3 ballPos, Vec3 actualBallPos) {
    GameObject* parent = TrailParent();
    TrailNode* node = FreeTrailMark();
    if (!node) return;
    GameObject* mark = node->gameObject();
    // Marks fade sooner as the ball slows: a base of 0.2 s after one bounce is 0.2 * 0.95 = 0.19
    // s.
    node->Lay(trailStayTime * ballSpeedFactor);
    // Under the ball's own parent the local coordinates agree; under any other parent the mark has
    // to be placed by world position.
    if (parent == gameObject()->Parent()) mark->localPosition = {actualBallPos.x, actualBallPos.y};
    else mark->SetWorldPosition(Ball ? Ball->WorldPosition() : gameObject()->WorldPosition());
    // The same perspective as the ball, so the marks shrink with it up the field.
    float s = BallGeometry::PerspectiveScale(ballPos.y, ScaleFactor());
    mark->localScale = {s, s};
}

// ---------------------------------------------------------------------------------------------
// The throw

float BallDynamics::ThrowSpeedFor(float distance) {
    // Longer throws are faster: the average speed at the base distance, 6 more at twice that, and
    // less below it. The caller checks that the result is above zero.
    return (distance - THROW_BASE_DISTANCE) / THROW_BASE_DISTANCE * 6 + AVG_THROW_SPEED;
}

// Aims at where the keeper's gloves are now, while UpdateBallAfterHit measures against where they
// are at each step.
void BallDynamics::SetBallReturnToKeeper(Vec2 fromPos, float height) {
    ShowFlash(false);
    BallState = BALL_RETURN_KEEPER;
    Vec2 target{KeeperOffset(), WicketKeeperPos()};
    float d = Vec2::Distance(fromPos, target);
    float u = ThrowSpeedFor(d);
    throwSpeedField = u;
    tmpDist = d;
    if (d > 1e-3f && u > 0) {
        // The speed is in units per step. From (300, 400) to (0, 0) at 25, the distance of 500
        // takes 20 steps, giving x -15 and y 20; the y is positive because the update subtracts
        // it.
        float steps = d / u;
        curBallSpeed.x = (target.x - fromPos.x) / steps;
        curBallSpeed.y = -(target.y - fromPos.y) / steps;
    } else {
        // Thrown from the keeper's own gloves: decided on the next step.
        curBallSpeed.x = curBallSpeed.y = 0;
        tmpDist = -1;
    }
    curBallSpeed.z = Random::GetInstance().Range(8.0f, 15.0f);
    SetGroundPosition(fromPos);
    SetHeight(height);
    curBallAccr = std::fabs(4 * std::sin(std::atan2(-curBallSpeed.y, curBallSpeed.x)));
    ballTraverseTime = balldropTime = 0;
    curBallLinearPos = {fromPos.x, fromPos.y, 0};
    // Earlier bounces may have worn the factor down, and the throw must start at full speed.
    ballSpeedFactor = 1;
    ShowBall(true);
    Set3DScale();
}

// ---------------------------------------------------------------------------------------------

void BallDynamics::ResetBall() {
    // Clears the hit and the delivery's movement, but leaves the planned pitch, the bowler's
    // figures and lastOutcome as they were.
    sFieldPosition.clear();
    hit = false;
    curBallSwingAmount = curBallSpinAmount = curBallAccr = 0;
    isBowled = false;
    ballSpeedFactor = 0;
    isPitchPointReached = false;
    ballTraverseTime = balldropTime = 0;
    groundScaleSpeed = 0.02f;
    BallState = INVISIBLE;
    ShowBall(false);
    ShowFlash(false);
    // Until this is cleared, Report ignores any outcome, so it has to run before the next ball can
    // be decided.
    resultReported = false;
    reportAttempts = 0;
}
