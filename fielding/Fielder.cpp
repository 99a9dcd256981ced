/*
 * Drives one fielder through idling, running, picking up or catching, and throwing.
 * SetFielderStateAnim is the single way into a state: it sets position, facing and speed and
 * starts the matching drawing. Running advances in FixedStep until ArriveAtBall chooses between a
 * catch and a pickup; from there the drawings' own events lead on, a pickup to the throw and a
 * catch to its completion. The action drawings are shared, so a fielder claims one as its listener
 * when he starts it and ignores events from a drawing other than his current one.
 */
#include "fielding/Fielder.h"

#include <cmath>
#include <string>
#include <vector>

#include "animation/AnimationManager.h"
#include "animation/FrameManager.h"
#include "automation/EventLog.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Time.h"
#include "fielding/FieldMiniGround.h"
#include "fielding/FielderManager.h"
#include "match/RBTWControl.h"
#include "game/TeamData.h"
#include "match/BallDynamics.h"
#include "match/BattingControl.h"
#include "match/GamePlayController.h"
#include "ui/Widgets.h"

namespace {

using FA = FieldingAttribute;

// The sixteen 22.5-degree sectors, the first centred on 0 degrees.
constexpr Fielder::Facing kSectors[16] = {
    {FA::LEFT, false},           {FA::SLIGHT_LEFT_UP, false}, {FA::LEFT_UP, false},        {FA::SLIGHT_BACK, false},
    {FA::BACK, false},           {FA::SLIGHT_BACK, true},     {FA::LEFT_UP, true},         {FA::SLIGHT_LEFT_UP, true},
    {FA::LEFT, true},            {FA::SLIGHT_LEFT_DOWN, true}, {FA::LEFT_DOWN, true},      {FA::SLIGHT_FRONT, true},
    {FA::FRONT, false},          {FA::SLIGHT_FRONT, false},   {FA::LEFT_DOWN, false},      {FA::SLIGHT_LEFT_DOWN, false},
};

AnimationManager* BuildDrawing(GameObject* parent, const FigureCatalogue::Animation& a) {
    std::vector<AnimationManager::FrameSpec> frames;
    frames.reserve(static_cast<size_t>(a.frames));
    // Only the frame numbered eventFrame carries the event key; the others get an empty one.
    for (int n = 0; n < a.frames; n++)
        frames.push_back({FigureCatalogue::FramePath(a, n), a.stayTime, n == a.eventFrame ? a.eventKey : ""});
    AnimationManager* anim = AnimationManager::Create(parent, a.name, frames);
    // The figure's feet are its ground point.
    for (FrameManager* f : anim->FrameList)
        if (Image* img = f->ResolveFrame()) img->pivot = {a.pivotX, a.pivotY};
    return anim;
}

const char* StateName(int state) {
    switch (state) {
        case FA::IDLE: return "IDLE";
        case FA::RUNNING: return "RUNNING";
        case FA::PICKING_UP: return "PICKING_UP";
        case FA::THROWING: return "THROWING";
        case FA::CATCHING: return "CATCHING";
        default: return "?";
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------

FielderActionAnim* FielderActionAnim::Create(GameObject* parent, const std::string& name,
                                             const std::array<FigureCatalogue::Animation, 9>& drawings) {
    if (!parent) return nullptr;
    GameObject* obj = parent->CreateChild(name);
    std::array<AnimationManager*, FA::DIRECTION_COUNT> list{};
    for (size_t d = 0; d < drawings.size(); d++) {
        list[d] = BuildDrawing(obj, drawings[d]);
        list[d]->Reset();
    }
    auto* action = obj->AddComponent<FielderActionAnim>();
    action->AnimationList = list;
    return action;
}

// A direction outside the list gives null, which callers treat as a missing drawing.
AnimationManager* FielderActionAnim::For(int direction) const {
    if (direction < 0 || direction >= FA::DIRECTION_COUNT) return nullptr;
    return AnimationList[static_cast<size_t>(direction)];
}

// ---------------------------------------------------------------------------------------------

Fielder* Fielder::Create(GameObject* parent, const std::string& name, float figureScale) {
    if (!parent) return nullptr;
    GameObject* obj = parent->CreateChild(name);
    std::array<AnimationManager*, FA::DIRECTION_COUNT> idle{};
    for (size_t d = 0; d < FigureCatalogue::kFielderIdle.size(); d++) {
        idle[d] = BuildDrawing(obj, FigureCatalogue::kFielderIdle[d]);
        idle[d]->Reset();
    }
    auto* f = obj->AddComponent<Fielder>();
    f->IdleAnimations = idle;
    // IdleAnimations is filled only after AddComponent returns, so the starting drawing is set
    // here too and does not depend on when Created runs.
    f->curAnimation = idle[FA::BACK];
    f->FigureScale = figureScale;
    return f;
}

Fielder::Facing Fielder::FacingFor(float degrees) {
    double a = std::fmod(static_cast<double>(degrees), 360.0);
    if (a < 0) a += 360.0;
    // Adding half a sector centres each one on its angle: 90 gives 101.25 / 22.5 = 4.5, sector 4,
    // BACK. The % 16 wraps the top of the circle: 350 gives 16.05, so sector 0. Nine drawn
    // directions fill the sixteen sectors, seven of them mirrored.
    int sector = static_cast<int>(std::floor((a + 11.25) / 22.5)) % 16;
    return kSectors[sector];
}

Fielder::Facing Fielder::FacingBetween(Vec2 from, Vec2 to, Facing previous) {
    // Two equal points give no direction, so he keeps facing the way he did.
    if (from == to) return previous;
    double deg = std::atan2(static_cast<double>(to.y) - from.y, static_cast<double>(to.x) - from.x) * 180.0 /
                 3.14159265358979323846;
    if (deg < 0) deg += 360.0;
    return FacingFor(static_cast<float>(deg));
}

// Figures grow towards the bottom of the ground: with a factor of 0.1, y = -100 gives 1.1 and y =
// 300 gives 0.7.
float Fielder::PerspectiveScale(float y, float scaleFactor100p) { return 1 + (y / -100.0f) * scaleFactor100p; }

void Fielder::Created() {
    curAnimation = IdleAnimations[FA::BACK];
    speed = {0, 0};
    isAnimFlipped = false;
    fielderId = -1;
}

void Fielder::Started() {
    if (!idleSetUp) {
        idleSetUp = true;
        const Color color = TeamData::BowlingTeamColor();
        const auto& material = TeamData::BowlingTeamMaterial();
        // The idle drawings are his own, so he stays their listener from here on.
        for (AnimationManager* a : IdleAnimations)
            if (a) a->Init(color, material, this);
    }
    if (!curAnimation) curAnimation = IdleAnimations[static_cast<size_t>(curDirection)];
    // Skipped if an action was set before this ran, so that it is not replaced by the idle
    // drawing.
    if (curAnimState == FA::IDLE && curAnimation) {
        curAnimation->Reset();
        curAnimation->PlayAnim(false);
    }
}

void Fielder::Init(int id) {
    fielderId = id;
    // A later call may change the id, but the drawings are set up once per fielder.
    if (actionsSetUp) return;
    actionsSetUp = true;
    const Color color = TeamData::BowlingTeamColor();
    const auto& material = TeamData::BowlingTeamMaterial();
    for (FielderActionAnim* action : {RunAction, CatchAction, PickUpAction, ThrowAction}) {
        if (!action) continue;
        // No listener yet: SetFielderStateAnim sets it when a fielder starts the action.
        for (AnimationManager* a : action->AnimationList)
            if (a) a->Init(color, material, nullptr);
    }
}

void Fielder::Reset(Vec2 pos) {
    waitSteps = -1;
    SetFielderStateAnim(FA::IDLE, pos, {0, StrikerWicketPos()}, {0, 0});
}

// Call this after the state is set to RUNNING: SetFielderStateAnim puts waitSteps back to -1,
// meaning not waiting, and only RunStep counts it down. With 3 he takes the ball on the third
// step; 0 and 1 both mean the first.
void Fielder::WaitForBall(int steps) { waitSteps = steps < 0 ? 0 : steps; }

Vec2 Fielder::Position() const { return gameObject() ? gameObject()->localPosition : Vec2{}; }

AnimationManager* Fielder::AnimationFor(int state, int direction) const {
    const FielderActionAnim* action = nullptr;
    switch (state) {
        case FA::IDLE:
            return direction >= 0 && direction < FA::DIRECTION_COUNT ? IdleAnimations[static_cast<size_t>(direction)]
                                                                      : nullptr;
        case FA::RUNNING: action = RunAction; break;
        case FA::PICKING_UP: action = PickUpAction; break;
        case FA::THROWING: action = ThrowAction; break;
        case FA::CATCHING: action = CatchAction; break;
        default: return nullptr;
    }
    return action ? action->For(direction) : nullptr;
}

void Fielder::PlaceAnimation(AnimationManager* anim, Vec2 pos) {
    if (!anim) return;
    GameObject* o = anim->gameObject();
    // His own idle drawings stand on him; the shared actions are moved to wherever he is.
    if (o->Parent() != gameObject()) o->localPosition = pos;
    const float s = PerspectiveScale(pos.y, ScaleFactor()) * FigureScale;
    // Mirroring is a negative x scale. The scale goes on the drawing and not on the fielder's own
    // object, so an idle drawing, being his child, is not scaled twice.
    o->localScale = {isAnimFlipped ? -s : s, s};
}

void Fielder::SetFielderStateAnim(int state, Vec2 pos, Vec2 endPoint, Vec2 spd) {
    // An unknown state is refused before anything changes, so the current action carries on.
    if (state < FA::IDLE || state > FA::CATCHING) {
        Log::Warn("fielder " + std::to_string(fielderId) + " asked for unknown action " + std::to_string(state));
        return;
    }
    speed = spd;
    curAnimState = static_cast<FA::_FIELDER_ANIM_TYPE>(state);
    if (gameObject()) gameObject()->localPosition = pos;
    waitSteps = -1;
    // Each new throw or catch arms its once-only flag again.
    if (state == FA::THROWING) ballReleased = false;
    if (state == FA::CATCHING) catchReported = false;

    // With equal points the facing and targetRun stay as they were. Callers pass the same point
    // twice to stop or pick up without turning.
    if (!(pos == endPoint)) {
        if (state == FA::RUNNING) targetRun = endPoint;
        Facing f = FacingBetween(pos, endPoint, {curDirection, isAnimFlipped});
        curDirection = f.direction;
        isAnimFlipped = f.flipped;
    }

    // The old drawing is reset before the new one starts. Both can be the same object, and a reset
    // afterwards would undo the start.
    if (curAnimation) curAnimation->Reset();
    if (state == FA::CATCHING) {
        // The batsmen stop the moment the ball is held, not when the celebration is over.
        if (FielderManager* m = Owner())
            if (RBTWControl* rbtw = m->Running.Get()) rbtw->StopRBTW();
    }
    AnimationManager* anim = AnimationFor(state, curDirection);
    curAnimation = anim;
    if (anim) {
        // A shared drawing may last have reported to another fielder, so it is claimed on each
        // use.
        if (state != FA::IDLE) anim->SetListener(this);
        PlaceAnimation(anim, pos);
        anim->PlayAnim(state == FA::RUNNING);
        return;
    }
    // Without the drawing the action still has to end, or the ball would never come back.
    if (state == FA::PICKING_UP || state == FA::THROWING || state == FA::CATCHING)
        Log::Warn(std::string("fielder ") + std::to_string(fielderId) + " has no " + StateName(state) +
                  " drawing; the action ends at once");
    // A missing pickup drawing goes straight to the throw, and if that is missing too the ball is
    // released within this same call.
    if (state == FA::PICKING_UP) SetFielderStateAnim(FA::THROWING, pos, {0, StrikerWicketPos()}, {0, 0});
    else if (state == FA::THROWING) ReleaseThrow();
    else if (state == FA::CATCHING) CompleteCatch();
}

// The other states do not move him; they wait for events from their drawings.
void Fielder::FixedStep() {
    if (curAnimState == FA::RUNNING) RunStep();
}

void Fielder::RunStep() {
    FielderManager* owner = Owner();
    const bool mayField = owner && owner->ShouldField();
    if (waitSteps >= 0) {
        // Standing on the very point: the ball comes to him.
        if (waitSteps > 0) waitSteps--;
        // While fielding is not allowed the count rests at 0, and he tries again on each step.
        if (waitSteps == 0 && mayField) ArriveAtBall();
        return;
    }
    // speed is the distance covered per fixed step, not per second.
    Vec2 pos = Position() + speed;
    gameObject()->localPosition = pos;
    PlaceAnimation(curAnimation, pos);
    MoveMarker(pos);

    // Less than one step away counts as there, since he would otherwise run past. At speed 4 with
    // the point 10 away, 6 remain after the first step and 2 after the second, so he takes the
    // ball there without being moved onto the point.
    if (Vec2::Distance(pos, targetRun) < speed.Length() && mayField) {
        ArriveAtBall();
        return;
    }
    if (OutOfBoundary(pos)) {
        // The step over the rope is taken back before the state changes, because
        // SetFielderStateAnim sets speed to zero.
        pos -= speed;
        gameObject()->localPosition = pos;
        PlaceAnimation(curAnimation, pos);
        MoveMarker(pos);
        SetFielderStateAnim(FA::IDLE, pos, pos, {0, 0});
    }
}

void Fielder::ArriveAtBall() {
    const Vec2 pos = Position();
    BallDynamics* ball = TheBall();
    // A ball already over the rope, or gone from play, cannot be taken: he just stands.
    if (!ball || ball->BallState != BallDynamics::BALL_HIT_BATSMAN || ball->isBoundaryChecked ||
        OutOfBoundary(pos)) {
        SetFielderStateAnim(FA::IDLE, pos, pos, {0, 0});
        return;
    }
    // Marked before the action starts: without a catching drawing, SetFielderStateAnim runs right
    // through to ResetBall before it returns.
    ball->SetBallFielded();
    // Caught or picked up is decided on whole steps: there on or before the step on which the
    // ball comes down is a catch. (Comparing at the arrival whether the flight has bounced yet
    // hangs on the order of the fixed steps and on float noise.) A ball with no planned landing
    // falls back on whether it has touched the ground.
    const int landing = ball->LandingStep(), arrived = ball->StepsSinceHit();
    // With a landing on step 40, arriving on step 40 is a catch and on step 41 a pickup. A
    // negative value on either side means the steps cannot be compared.
    const bool dropped = landing >= 0 && arrived >= 0 ? arrived > landing : ball->BallDroppedOnce();
    EventLog::GetInstance().Emit(dropped ? "pickup" : "catch",
                                 {{"fielder", fielderId}, {"x", pos.x}, {"y", pos.y}});
    if (dropped) SetFielderStateAnim(FA::PICKING_UP, pos, pos, {0, 0});
    else SetFielderStateAnim(FA::CATCHING, pos, {0, StrikerWicketPos()}, {0, 0});
}

void Fielder::OnAnimCycleEnd(AnimationManager* anim) {
    if (!anim || anim != curAnimation) return;
    const std::string& name = anim->gameObject()->Name();
    // The object's name tells which kind of drawing ended, so these name parts must survive a
    // renaming or the action never moves on. The state is checked as well. A throw has no branch
    // here: he stays in THROWING until he is given another state.
    if (name.find("_P_") != std::string::npos) {
        if (curAnimState == FA::PICKING_UP) SetFielderStateAnim(FA::THROWING, Position(), {0, StrikerWicketPos()}, {0, 0});
    } else if (name.find("_C_") != std::string::npos) {
        if (curAnimState == FA::CATCHING) CompleteCatch();
    }
}

void Fielder::OnFrameEventTrigger(AnimationManager* anim, FrameManager* frame) {
    if (!anim || !frame || anim != curAnimation) return;
    // The key has to equal the eventKey given to the drawing's frame in BuildDrawing.
    if (frame->EventKey == "ReleaseBall" && curAnimState == FA::THROWING) ReleaseThrow();
}

void Fielder::ReleaseThrow() {
    // The ball leaves once per throw, even if the release event comes again.
    if (ballReleased) return;
    ballReleased = true;
    const Vec2 pos = Position();
    EventLog::GetInstance().Emit("throw", {{"fielder", fielderId}, {"x", pos.x}, {"y", pos.y},
                                           {"distance", Vec2::Distance(pos, {0, StrikerWicketPos()}) /
                                                            FA::UNITS_PER_METRE}});
    if (BallDynamics* ball = TheBall()) ball->SetBallReturnToKeeper(pos, THROW_RELEASE_HEIGHT);
}

void Fielder::CompleteCatch() {
    if (catchReported) return;
    catchReported = true;
    EventLog::GetInstance().Emit("catch_completed", {{"fielder", fielderId}});
    // Caught goes out before the ball is reset, so its listeners still find the ball as it was
    // when held. The flag is already set, so a repeated call does nothing.
    if (FielderManager* m = Owner()) m->Caught.Emit();
    if (BallDynamics* ball = TheBall()) ball->ResetBall();
}

FielderManager* Fielder::Owner() const {
    return Manager;
}

BallDynamics* Fielder::TheBall() const {
    FielderManager* m = Owner();
    return m ? m->TheBall() : nullptr;
}

const PitchGeometry& Fielder::Pitch() const {
    // Without a manager a default geometry stands in; being static, it can be returned by
    // reference.
    static const PitchGeometry kNone;
    FielderManager* m = Owner();
    return m ? m->Pitch() : kNone;
}

float Fielder::StrikerWicketPos() const { return Pitch().strikerStumpsY; }

float Fielder::ScaleFactor() const { return Pitch().perspective; }

bool Fielder::OutOfBoundary(Vec2 p) const { return Pitch().OutsideRope(p); }

void Fielder::MoveMarker(Vec2 p) const {
    FielderManager* m = Owner();
    // Without a manager or a mini-map there is no marker to move, and the run goes on as usual.
    if (m && m->TheMiniMap()) m->TheMiniMap()->SetHUDFielderPosition(fielderId, p);
}
