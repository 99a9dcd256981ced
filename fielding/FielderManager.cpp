/*
 * Turns the ball count into a field layout and the simulated points of a hit ball into orders for
 * one fielder. Started links the fielders to this manager and lays out the first field; Reset lays
 * one out again between balls and clears what the last ball left behind. For a hit,
 * SelectProperFielder takes a snapshot of the standing positions, lets ChooseFielder decide
 * without moving anybody, and passes the result to SendFielder. FixedStep then watches for a ball
 * that has stopped, and CollectBallAtRest uses the same SendFielder path. The flags fieldBall and
 * collectSent and the counter restSteps belong to the ball in play, so they must be cleared before
 * the next one.
 */
#include "fielding/FielderManager.h"

#include <cmath>
#include <string>

#include "automation/EventLog.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Time.h"
#include "fielding/FieldMiniGround.h"
#include "fielding/Fielder.h"
#include "game/ChallengeManager.h"
#include "match/GamePlayController.h"

namespace {
using FA = FieldingAttribute;
// Closer than this a fielder is on the point already: no direction to run in.
constexpr float kOnThePoint = 1e-3f;
}  // namespace

FielderManager* FielderManager::Create(GameObject* fieldGround, int fielderCount, float figureScale,
                                       const char* name) {
    // Without a ground there is no parent to build under, so the caller gets null and nothing is
    // created.
    if (!fieldGround) return nullptr;
    GameObject* obj = fieldGround->CreateChild(name);
    obj->AddComponent<FieldingAttribute>();
    std::vector<Fielder*> fielders;
    // A negative count is clamped before the cast, since as a size_t it would ask for an enormous
    // reservation; the loop below then makes no fielders.
    fielders.reserve(static_cast<size_t>(fielderCount > 0 ? fielderCount : 0));
    for (int i = 0; i < fielderCount; i++) fielders.push_back(Fielder::Create(obj, "Fielder" + std::to_string(i), figureScale));
    // One set of action drawings serves everybody: only one fielder acts at a time.
    GameObject* actions = obj->CreateChild("FielderActions");
    FielderActionAnim* run = FielderActionAnim::Create(actions, "Run", FigureCatalogue::kFielderRun);
    FielderActionAnim* pick = FielderActionAnim::Create(actions, "PickUp", FigureCatalogue::kFielderPickUp);
    FielderActionAnim* thr = FielderActionAnim::Create(actions, "Throw", FigureCatalogue::kFielderThrow);
    FielderActionAnim* cat = FielderActionAnim::Create(actions, "Catch", FigureCatalogue::kFielderCatch);
    for (Fielder* f : fielders) {
        f->RunAction = run;
        f->PickUpAction = pick;
        f->ThrowAction = thr;
        f->CatchAction = cat;
    }
    // The list must be filled before Started runs, because that is where each fielder gets his id
    // and his link to the manager.
    auto* m = obj->AddComponent<FielderManager>();
    m->AllFielders = fielders;
    return m;
}

void FielderManager::Created() {
    fieldBall = false;
    // Clearing the vector keeps its capacity, so up to 16 fielders can be listed for each hit
    // without a new allocation.
    fielderPositions.reserve(16);
}

void FielderManager::Started() {
    started = true;
    fieldBall = false;
    if (!FieldData) FieldData = gameObject()->GetComponent<FieldingAttribute>();
    if (!FieldData) {
        Log::Warn("fielder manager '" + gameObject()->Name() + "' has no field data beside it; using the standard fields");
        FieldData = gameObject()->AddComponent<FieldingAttribute>();
    }
    // SetPitch may have been called while there was no field data to write to; the remembered
    // stumps are applied here, before any position is read.
    if (pitchGiven) FieldData->StrikerStumpsY = pitch.strikerStumpsY;
    for (size_t i = 0; i < AllFielders.size(); i++) {
        Fielder* f = AllFielders[i];
        if (!f) continue;
        f->Manager = this;
        // The list index becomes the fielder's id and is also his entry in every field set, so
        // reordering AllFielders changes who stands where.
        f->Init(static_cast<int>(i));
        Vec2 p;
        if (TheMiniMap() && FieldData->PositionFor(0, static_cast<int>(i), p)) TheMiniMap()->SetHUDFielderPosition(static_cast<int>(i), p);
    }
    // Comes after the loop so that every fielder has his id and manager before he is placed. It
    // also replaces the set 0 markers just put on the mini-map with those of the chosen set.
    SelectFieldSetAI(CurrentBallCount());
}

MiniGround* FielderManager::TheMiniMap() const {
    return MiniMap.Get();
}

int FielderManager::CurrentBallCount() const { return ChallengeManager::GetInstance().GetBallCount(); }

BallDynamics* FielderManager::TheBall() const {
    return Ball.Get();
}

// The limits are inclusive: a count of 35 still gives sets 0 and 1, 36 gives 4 and 5, 60 gives 2
// and 3, and 90 returns to 4 and 5.
FielderManager::SetPair FielderManager::FieldSetCandidates(int ballCount) {
    if (ballCount <= 35) return {0, 1};
    if (ballCount <= 59) return {4, 5};
    if (ballCount <= 89) return {2, 3};
    return {4, 5};
}

void FielderManager::SelectFieldSetAI(int ballCount) {
    const SetPair pair = FieldSetCandidates(ballCount);
    const int index = Random::GetInstance().Range(0, 2) == 0 ? pair.first : pair.second;
    EventLog::GetInstance().Emit("field_set", {{"ballCount", ballCount}, {"set", index}});
    SetFieldPosition(index);
}

// Fielders already standing are not moved; the new stumps count from the next time a field set is
// applied. The geometry is also kept for the rope test in SelectProperFielder.
void FielderManager::SetPitch(const PitchGeometry& geometry) {
    pitch = geometry;
    pitchGiven = true;
    if (!FieldData) FieldData = gameObject()->GetComponent<FieldingAttribute>();
    if (FieldData) FieldData->StrikerStumpsY = pitch.strikerStumpsY;
}

void FielderManager::SetFieldPosition(int index) {
    // Remembered even if no field data is found, because Reset reapplies this index during the
    // over and PositionIdOf looks names up in it.
    currentFieldSet = index;
    if (!FieldData) FieldData = gameObject()->GetComponent<FieldingAttribute>();
    if (!FieldData) return;
    if (pitchGiven) FieldData->StrikerStumpsY = pitch.strikerStumpsY;
    for (size_t i = 0; i < AllFielders.size(); i++) {
        Fielder* f = AllFielders[i];
        if (!f) continue;
        Vec2 p;
        // A set with no place for him leaves him where he stands, idle.
        if (!FieldData->PositionFor(index, static_cast<int>(i), p)) p = f->Position();
        f->Reset(p);
        if (MiniGround* map = TheMiniMap()) map->SetHUDFielderPosition(static_cast<int>(i), p);
    }
}

void FielderManager::Reset() {
    fieldBall = false;
    collectSent = false;
    restSteps = 0;
    const int balls = CurrentBallCount();
    // Counts of 0, 6 and 12 draw a field anew, which may turn out to be the same one; at 13 the
    // current set is simply laid out again.
    if (balls % 6 != 0) SetFieldPosition(currentFieldSet);
    else SelectFieldSetAI(balls);
}

// Gives the place assigned to him, not where he has run to since; -1 when there is no field data
// or the set has no entry for him.
int FielderManager::PositionIdOf(int fielder) const {
    if (!FieldData) return -1;
    const auto& set = FieldData->FieldSet(currentFieldSet);
    return fielder >= 0 && fielder < static_cast<int>(set.size()) ? set[static_cast<size_t>(fielder)] : -1;
}

// The distance is written only when a fielder is found, so on an empty list the caller's value
// stays as it was.
int FielderManager::NearestFielder(const std::vector<Vec2>& fielders, Vec2 p, float* distance) {
    if (fielders.empty()) return -1;
    int best = 0;
    float bestD = Vec2::Distance(fielders[0], p);
    for (size_t i = 1; i < fielders.size(); i++) {
        const float d = Vec2::Distance(fielders[i], p);
        if (d < bestD) {
            bestD = d;
            best = static_cast<int>(i);
        }
    }
    if (distance) *distance = bestD;
    return best;
}

// Points are tried in list order and the first one reachable in time wins. Testing just the
// nearest man is enough, since all run at the same top speed: if he is late, so is everybody else.
FielderManager::FielderChoice FielderManager::ChooseFielder(const std::vector<Vec2>& fielders,
                                                            const std::vector<BallDynamics::_BallPositionData>& points,
                                                            float runSpeed, float fixedStep) {
    FielderChoice c;
    if (points.empty() || fielders.empty() || runSpeed <= 0) return c;
    auto ground = [](const BallDynamics::_BallPositionData& e) { return Vec2{e.Position.x, e.Position.y}; };
    for (size_t k = 0; k < points.size(); k++) {
        float d = 0;
        const int f = NearestFielder(fielders, ground(points[k]), &d);
        // Run speed is per fixed step while ETA is in seconds, hence the factor. For example, 200
        // units at 5 per step take 40 steps, which at 0.02 s a step is 0.8 s.
        const float need = d / runSpeed * fixedStep;
        if (points[k].ETA >= need) {
            c.fielder = f;
            c.point = static_cast<int>(k);
            c.canField = true;
            c.distance = d;
            c.eta = points[k].ETA;
            c.target = ground(points[k]);
            // Also keeps a zero ETA out of the division below. He stands still and the time is
            // turned into steps: 0.5 s at 0.02 s a step is 25 steps of waiting.
            if (d < kOnThePoint || points[k].ETA <= 0) {
                c.velocity = {0, 0};
                c.waitSteps = static_cast<int>(std::lround(points[k].ETA / fixedStep));
            } else {
                const Vec2 to = c.target - fielders[static_cast<size_t>(f)];
                const float th = std::atan2(to.y, to.x);
                // Slows him so that he and the ball arrive together: 200 units with an ETA of 1 s
                // and 0.02 s steps gives 4 units per step, never above runSpeed because the test
                // above has passed.
                const float v = d / points[k].ETA * fixedStep;
                c.velocity = {v * std::cos(th), v * std::sin(th)};
            }
            return c;
        }
    }
    // Nobody is there in time: the man nearest to where the ball ends up chases it.
    float d = 0;
    const int f = NearestFielder(fielders, ground(points.back()), &d);
    const Vec2 first = ground(points.front());
    const Vec2 to = first - fielders[static_cast<size_t>(f)];
    // A first point with no time left counts as one step away, which avoids dividing by zero.
    const float firstEta = points.front().ETA > 0 ? points.front().ETA : fixedStep;
    const float th = std::atan2(to.y, to.x);
    const float v = d / firstEta * fixedStep;
    c.fielder = f;
    c.point = 0;
    c.canField = false;
    c.distance = d;
    c.eta = points.front().ETA;
    c.target = first;
    c.velocity = {v * std::cos(th), v * std::sin(th)};
    return c;
}

void FielderManager::SelectProperFielder() {
    collectSent = false;
    restSteps = 0;
    BallDynamics* ball = TheBall();
    if (!ball) return;
    const auto& points = ball->SimulatedFieldPositions();
    if (points.empty() || AllFielders.empty()) return;
    fielderPositions.clear();
    // An empty slot gets a far-off position instead of being skipped, so that indices still match
    // AllFielders and a real fielder is always nearer.
    for (Fielder* f : AllFielders) fielderPositions.push_back(f ? f->Position() : Vec2{1e9f, 1e9f});
    FielderChoice c = ChooseFielder(fielderPositions, points, FielderRunSpeed, Time::FixedDeltaTime());
    if (c.fielder < 0) return;
    const char* reason = c.canField ? "in_time" : "chase";
    if (!c.canField) {
        // A ball that will stop inside the field has to be fetched, however late: the man
        // nearest to where it stops runs there flat out (the chase above only suits a ball that
        // is going over the rope).
        const auto& last = points.back();
        const Vec2 rest{last.Position.x, last.Position.y};
        // Without a rope there is no telling whether the ball stays in, so the choice remains a
        // chase.
        if (pitch.HasRope() && !pitch.OutsideRope(rest)) {
            const Vec2 from = fielderPositions[static_cast<size_t>(c.fielder)];
            const Vec2 to = rest - from;
            c.canField = true;
            c.point = static_cast<int>(points.size()) - 1;
            c.target = rest;
            // The distance in a chase result is already measured to the last point, so it can be
            // used as it is: 300 units at 5 per step are 60 steps, or 1.2 s at 0.02 s a step.
            c.eta = c.distance / FielderRunSpeed * Time::FixedDeltaTime();
            if (c.distance < kOnThePoint) {
                c.velocity = {0, 0};
                c.waitSteps = 0;
            } else {
                c.velocity = to.Normalized() * FielderRunSpeed;
            }
            reason = "fetch";
        }
    }
    SendFielder(c, reason);
}

void FielderManager::SendFielder(const FielderChoice& c, const char* reason) {
    Fielder* f = AllFielders[static_cast<size_t>(c.fielder)];
    if (!f) return;
    // Published through ShouldField, and read again in FixedStep to decide whether a running
    // fielder should be left to finish.
    fieldBall = c.canField;
    const int posId = PositionIdOf(c.fielder);
    // The first point is where the ball first comes down: reaching it in time is a catch chance.
    const bool canCatch = c.canField && c.point == 0;
    EventLog::GetInstance().Emit("fielder_sent", {{"fielder", c.fielder},
                                                  {"position", FA::PositionName(posId)},
                                                  {"canField", c.canField},
                                                  {"canCatch", canCatch},
                                                  {"eta", c.eta},
                                                  {"point", c.point},
                                                  {"distance", c.distance / FA::UNITS_PER_METRE},
                                                  {"x", c.target.x},
                                                  {"y", c.target.y},
                                                  {"reason", reason}});
    f->SetFielderStateAnim(FA::RUNNING, f->Position(), c.target, c.velocity);
    // Called after the change to RUNNING, since the wait applies to a fielder who has already been
    // sent; -1 means an ordinary run.
    if (c.waitSteps >= 0) f->WaitForBall(c.waitSteps);
}

void FielderManager::FixedStep() {
    BallDynamics* ball = TheBall();
    if (!ball) return;
    const Vec2 pos = ball->GroundPosition();
    const float moved = Vec2::Distance(pos, lastBallPos);
    // Updated before the early return, so that movement is always measured over a single step,
    // even on the first step after a hit.
    lastBallPos = pos;
    if (ball->BallState != BallDynamics::BALL_HIT_BATSMAN || ball->isBoundaryChecked || collectSent) {
        restSteps = 0;
        return;
    }
    // At rest: down on the grass after its bounces, no longer going anywhere.
    const bool still = ball->BallDroppedOnce() && ball->Height() < 1 &&
                       (moved < BALL_REST_STEP || ball->ballSpeedFactor <= 0.001f);
    // One moving step starts the count again, so a brief pause does not pass for rest. While a
    // fielder is still on his way the count keeps growing and the check below is repeated every
    // step.
    restSteps = still ? restSteps + 1 : 0;
    if (restSteps < BALL_REST_STEPS) return;
    if (fieldBall)
        for (Fielder* f : AllFielders)
            if (f && f->curAnimState == FA::RUNNING) return;  // he is on his way to it
    CollectBallAtRest();
}

void FielderManager::CollectBallAtRest() {
    BallDynamics* ball = TheBall();
    if (!ball || AllFielders.empty()) return;
    // Set before anybody is sent, so FixedStep does not start a second collection for the same
    // ball.
    collectSent = true;
    // Whoever was chasing stops where he is; the nearest man walks in and picks the ball up.
    fielderPositions.clear();
    for (Fielder* f : AllFielders) {
        // Runners are stopped before the new man starts, because the running drawings are shared
        // and he may be a different fielder.
        if (f && f->curAnimState == FA::RUNNING) f->SetFielderStateAnim(FA::IDLE, f->Position(), f->Position(), {0, 0});
        fielderPositions.push_back(f ? f->Position() : Vec2{1e9f, 1e9f});
    }
    const Vec2 rest = ball->GroundPosition();
    FielderChoice c;
    c.fielder = NearestFielder(fielderPositions, rest, &c.distance);
    if (c.fielder < 0) return;
    c.canField = true;
    // No simulated point is involved, and -1 keeps SendFielder from logging this as a catch
    // chance.
    c.point = -1;
    c.target = rest;
    c.eta = c.distance / FielderRunSpeed * Time::FixedDeltaTime();
    if (c.distance < kOnThePoint) c.waitSteps = 0;
    else c.velocity = (rest - fielderPositions[static_cast<size_t>(c.fielder)]).Normalized() * FielderRunSpeed;
    SendFielder(c, "ball_at_rest");
}
