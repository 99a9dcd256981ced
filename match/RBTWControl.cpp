/*
 * Runs the two batsmen between the ends, as markers on a strip and as figures on the ground. A tap
 * reaches OnRunState, which starts a run or turns one back; a sequence then calls RunStep or
 * TurnBackStep every fixed step until an arrival or homecoming clears its flag. The sign of speed
 * holds the direction of the run and stays as it was during a turn back. StopRBTW freezes the
 * batsmen for the rest of the ball, and Reset puts all back for the next one.
 */
#include "match/RBTWControl.h"

#include <cmath>

#include "animation/AnimationManager.h"
#include "art/FigureCatalogue.h"
#include "art/RunningPictures.h"
#include "automation/EventLog.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Time.h"
#include "game/TeamData.h"
#include "match/BallDynamics.h"
#include "match/BallProps.h"
#include "match/BatsmanManager.h"
#include "match/GamePlayController.h"
#include "ui/Widgets.h"

namespace {
constexpr float kUnitsPerMetre = 25;

// Marker steps add up in floats; without a little slack the last step of a run can land a hair
// short of the crease and the run would take one step longer than its running time.
float ArrivalSlack(float pitchLength) { return std::fabs(pitchLength) * 1e-4f; }

const char* EndName(bool farEnd) { return farEnd ? "far" : "striker"; }

Image* AddPicture(GameObject* obj, const char* sprite, Vec2 size, bool touchable) {
    auto* img = obj->AddComponent<Image>();
    img->SetSprite(Resources::LoadSprite(sprite), true);
    // A zero width keeps the size the image has after SetSprite.
    if (size.x > 0) img->size = size;
    img->raycastTarget = touchable;
    return img;
}
}  // namespace

RBTWControl* RBTWControl::Create(GameObject* canvas, GameObject* ground) {
    if (!canvas) return nullptr;
    GameObject* root = canvas->CreateChild("RBTW");
    root->localPosition = kPanelPos;
    auto* rc = root->AddComponent<RBTWControl>();
    rc->TakeRun = Resources::LoadSprite(RunningPictures::kTakeRun);
    rc->CancelRun = Resources::LoadSprite(RunningPictures::kCancelRun);
    // The markers stand half this length to either side of x = 0, and RunStep relies on 0 being
    // the middle of the strip.
    rc->pitchLength = static_cast<float>(RunningPictures::kStripCreaseRight - RunningPictures::kStripCreaseLeft);

    GameObject* strip = root->CreateChild("Strip");
    strip->localPosition = kStripPos;
    AddPicture(strip, RunningPictures::kRunStrip, {}, false);
    // The striker's marker follows his partner's in the strip: where they cross, his is seen.
    rc->Runner = strip->CreateChild("Runner");
    rc->Runner->localPosition = {rc->pitchLength / 2, 0};
    AddPicture(rc->Runner, RunningPictures::kRunnerMarker, kMarkerSize, false);
    rc->Batsman = strip->CreateChild("Batsman");
    rc->Batsman->localPosition = {-rc->pitchLength / 2, 0};
    AddPicture(rc->Batsman, RunningPictures::kStrikerMarker, kMarkerSize, false);

    GameObject* button = root->CreateChild("RunStatusButton");
    button->localPosition = kButtonPos;
    rc->RunStatusButton = AddPicture(button, RunningPictures::kTakeRun, kButtonSize, true);
    button->AddComponent<Button>()->AddListener([rc] { rc->OnRunState(); });

    // Without a ground there is no parent for the figures, so none are made and only the markers
    // run.
    if (ground) {
        rc->FigureParent = ground->CreateChild("RunningBatsmen");
        rc->FigureParent->SetDrawLayer(DrawLayer::Figures);
        // A run under way when the match pauses is still completed.
        rc->FigureParent->SetProcessMode(ProcessMode::Always);
        // Our running drawings keep the feet on the crease when they stretch for it, so the
        // arriving figure needs only a bat's length of lowering, not the default.
        rc->ReachAnimOffset = 16;
    }
    // Setup takes the markers' present places as their creases, so it has to follow their placing
    // above.
    rc->Setup();
    root->SetShown(false);
    return rc;
}

void RBTWControl::Created() {
    ReserveSequences(8);
    runningTime = 0.7f;
    isTakingRun = isGoingBack = false;
    runCount = 0;
    // Strip units for each fixed step: a length of 350 run in 0.7 s with steps of 0.02 s gives 10.
    speed = pitchLength / runningTime * Time::FixedDeltaTime();
}

void RBTWControl::Started() {
    // A scene that never called Setup still gets a working panel, only the partner waits
    // unseen until the first hit.
    if (!setUp) {
        Log::Debug("running panel: set up on first showing; the scene should call Setup()");
        Setup();
    }
}

void RBTWControl::Setup() {
    runningTime = 0.7f;
    isTakingRun = isGoingBack = false;
    StopAllSequences();
    speed = pitchLength / runningTime * Time::FixedDeltaTime();
    SetButtonPicture(TakeRun);
    runCount = 0;
    // The markers must stand at their creases when Setup is called, because every later arrival,
    // distance and reset is measured from these two places.
    hudStrikerPos = Batsman ? Batsman->localPosition : Vec2{-pitchLength / 2, 0};
    hudRunnerPos = Runner ? Runner->localPosition : Vec2{pitchLength / 2, 0};
    batsmanX = hudStrikerPos.x;
    runnerX = hudRunnerPos.x;
    ComputeGroundSpeeds();
    // The figures have to exist before the loop below gives them the team's kit.
    BuildMissingFigures();

    const Color kit = TeamData::BattingTeamColor();
    const auto& material = TeamData::BattingTeamMaterial();
    for (AnimationManager* a : {RBTW_RunFront, RBTW_RunBack, RBTW_ReachFront, RBTW_ReachBack, RunnerStand}) {
        if (!a) continue;
        a->Init(kit, material, nullptr);
        a->Reset();
    }
    for (GameObject* marker : {Batsman, Runner}) {
        if (!marker) continue;
        if (auto* img = marker->GetComponent<Image>()) {
            img->material = material;
            img->kitColor = kit;
        }
    }
    // The striker's slot gets a figure that is not played yet; only the partner is set going at
    // rest.
    StrikerAnim = RBTW_ReachFront;
    RunnerAnim = RunnerStand;
    if (RunnerAnim) RunnerAnim->PlayAnim(false);
    setUp = true;
}

void RBTWControl::BuildMissingFigures() {
    if (!FigureParent) return;
    using FigureCatalogue::kRunner;
    auto make = [this](AnimationManager*& slot, const FigureCatalogue::Animation& a, Vec2 pos) {
        // A figure the scene has already set is kept.
        if (slot) return;
        slot = BallProps::MakeFigure(FigureParent.Get(), a, pos);
        PlaceFigure(slot, pos);
    };
    make(RBTW_RunFront, kRunner[0], groundRunnerPosR);
    make(RBTW_RunBack, kRunner[1], groundStrikerPosStart);
    make(RBTW_ReachFront, kRunner[2], groundStrikerPosL);
    make(RBTW_ReachBack, kRunner[3], groundRunnerPosL);
    make(RunnerStand, kRunner[4], groundRunnerPosR);
}

void RBTWControl::ComputeGroundSpeeds() {
    // The share of a lane covered in one fixed step: 0.02 s of 0.7 s is 1/35. Markers and figures
    // use the same share, so both finish after about 35 steps although their lanes differ in
    // length. The striker's first lane starts at his stance.
    const float k = Time::FixedDeltaTime() / runningTime;
    outwardStrikerSpeed = groundSpeedStriker = (groundRunnerPosL - groundStrikerPosStart) * k;
    outwardRunnerSpeed = groundSpeedRunner = (groundStrikerPosR - groundRunnerPosR) * k;
}

void RBTWControl::SetButtonPicture(const std::shared_ptr<const Sprite>& pic) {
    if (RunStatusButton && pic) RunStatusButton->SetSprite(pic, false);
}

void RBTWControl::SetButtonShown(bool shown) {
    if (RunStatusButton) RunStatusButton->gameObject()->SetShown(shown);
}

// A panel without a button counts as having it shown, so OnRunState still works there.
bool RBTWControl::ButtonShown() const { return !RunStatusButton || RunStatusButton->gameObject()->IsShown(); }

void RBTWControl::SetShown(bool shown) { gameObject()->SetShown(shown); }

void RBTWControl::PlaceFigure(AnimationManager* anim, Vec2 pos) const {
    if (!anim) return;
    GameObject* obj = anim->gameObject();
    obj->localPosition = pos;
    // At y = -200 with a perspective of 0.0227 the depth is 1.0454, and at y = 200 it is 0.9546.
    // MoveFigure comes through here too, so a running figure changes size with every step.
    const float depth = 1 + (pos.y / -100.0f) * pitch.perspective;
    obj->localScale = {depth * FigureScale, depth * FigureScale};
}

void RBTWControl::MoveFigure(AnimationManager* anim, Vec2 by) const {
    if (anim) PlaceFigure(anim, anim->gameObject()->localPosition + by);
}

void RBTWControl::PlaceAndPlay(AnimationManager*& slot, AnimationManager* anim, Vec2 pos, bool loop) {
    // The slot is changed before the null test, so a missing figure leaves it empty and not on the
    // figure of the last phase.
    slot = anim;
    if (!anim) return;
    PlaceFigure(anim, pos);
    anim->PlayAnim(loop);
}

void RBTWControl::ResetFigures() {
    if (StrikerAnim) StrikerAnim->Reset();
    if (RunnerAnim) RunnerAnim->Reset();
}

void RBTWControl::ApplyMarkers() {
    if (Batsman) Batsman->localPosition.x = batsmanX;
    if (Runner) Runner->localPosition.x = runnerX;
}

float RBTWControl::StrikerMetresToGo() const {
    // During a turn back speed still points the way of the abandoned run, so the batsman is
    // heading against it.
    const bool rightward = isGoingBack ? speed < 0 : speed > 0;
    const float target = rightward ? hudRunnerPos.x : hudStrikerPos.x;
    const float strip = std::fabs(hudRunnerPos.x - hudStrikerPos.x);
    // Both markers at one place would mean a division by zero below.
    if (strip <= 0) return 0;
    const float lane = Vec2::Distance(groundStrikerPosL, groundRunnerPosL);
    // The share of the strip still to go is applied to the ground lane: 100 of 400 strip units on
    // a lane of 500 ground units is 125 units, or 5 metres.
    return std::fabs(target - batsmanX) / strip * lane / kUnitsPerMetre;
}

float RBTWControl::LaneMetres() const { return Vec2::Distance(groundStrikerPosL, groundRunnerPosL) / kUnitsPerMetre; }

bool RBTWControl::BallReturningToKeeper() const {
    // With no callback set the answer is no, and a stopped run is then not reported as a run-out.
    return BallComingBack && BallComingBack();
}

void RBTWControl::OnRunState() {
    // The button is the only way in; a call while it is hidden (past the middle, turning back,
    // stopped for the rest of the ball, panel away) is not a tap the player could make.
    if (!ButtonShown() || !gameObject()->IsShown()) {
        Log::Debug("running panel: run button not available, tap ignored");
        return;
    }
    if (BatsmanManager* striker = Striker.Get()) striker->DisableShotAnim();
    // Any sequence still going is ended first, so that only the one started below moves the
    // markers.
    StopAllSequences();
    if (isTakingRun) TurnBack();
    else StartRun();
}

void RBTWControl::StartRun() {
    SetButtonPicture(CancelRun);
    isTakingRun = true;
    isGoingBack = false;
    const bool fromRight = AtRightEnd(batsmanX);
    // The last run may have left speed negative, so its size is taken first and the sign set
    // afresh from the end he stands at.
    const float magnitude = std::fabs(speed);
    speed = fromRight ? -magnitude : magnitude;
    groundSpeedStriker = fromRight ? outwardStrikerSpeed * -1.0f : outwardStrikerSpeed;
    groundSpeedRunner = fromRight ? outwardRunnerSpeed * -1.0f : outwardRunnerSpeed;

    ResetFigures();
    // After an even number of runs the striker is at his own end and runs away from the camera;
    // after an odd number he comes back towards it. Only the first run of a ball starts from his
    // stance.
    if (runCount % 2 == 0) {
        PlaceAndPlay(StrikerAnim, RBTW_RunBack, runCount == 0 ? groundStrikerPosStart : groundStrikerPosL, true);
        PlaceAndPlay(RunnerAnim, RBTW_RunFront, groundRunnerPosR, true);
    } else {
        PlaceAndPlay(StrikerAnim, RBTW_RunFront, groundRunnerPosL, true);
        PlaceAndPlay(RunnerAnim, RBTW_RunBack, groundStrikerPosR, true);
    }
    // "run" is the run now being tried and "runs" those already made, so the first start reports 1
    // and 0.
    EventLog::GetInstance().Emit("run_started", {{"run", runCount + 1},
                                                 {"runs", runCount},
                                                 {"from", EndName(fromRight)},
                                                 {"to", EndName(!fromRight)},
                                                 {"distance", LaneMetres()}});
    StartSequence(RunSequence());
}

void RBTWControl::TurnBack() {
    // Measured before isGoingBack is set, because that flag changes which end the distance is
    // taken to. With a lane of 20 metres and 14 to go, 6 are covered.
    const float covered = LaneMetres() - StrikerMetresToGo();
    SetButtonPicture(TakeRun);
    // There is no second change of mind: the button stays away until the batsmen are home.
    SetButtonShown(false);
    isTakingRun = false;
    isGoingBack = true;

    // Each batsman turns round: the figure that ran away from the camera now runs towards it.
    AnimationManager* wasStriker = StrikerAnim;
    AnimationManager* wasRunner = RunnerAnim;
    // Both places are saved before the figures change hands, since placing the first figure moves
    // it away from where the other batsman was.
    const Vec2 strikerAt = wasStriker ? wasStriker->gameObject()->localPosition : groundStrikerPosL;
    const Vec2 runnerAt = wasRunner ? wasRunner->gameObject()->localPosition : groundRunnerPosR;
    ResetFigures();
    // Each batsman takes over his partner's figure, which faces the other way, and goes on from
    // his own spot.
    PlaceAndPlay(StrikerAnim, wasRunner, strikerAt, true);
    PlaceAndPlay(RunnerAnim, wasStriker, runnerAt, true);

    // The first run set out from the stance but its way home ends at the crease, so the step is
    // worked out again from the crease lane.
    if (runCount == 0) {
        outwardStrikerSpeed = groundSpeedStriker =
            (groundRunnerPosL - groundStrikerPosL) * (Time::FixedDeltaTime() / runningTime);
    }
    // The batsmen head against speed, so an abandoned run to the far end reports "striker".
    EventLog::GetInstance().Emit("run_turned_back", {{"run", runCount + 1},
                                                     {"runs", runCount},
                                                     {"to", EndName(speed < 0)},
                                                     {"distance", covered}});
    StartSequence(TurnBackSequence());
}

Sequence RBTWControl::RunSequence() {
    // Plain fixed steps: running goes on through a match pause.
    while (RunStep()) co_await WaitFixedStep();
}

Sequence RBTWControl::TurnBackSequence() {
    while (TurnBackStep()) co_await WaitFixedStep();
}

// One fixed step of a run. The arrival methods clear isTakingRun, so the step that reaches a
// crease returns false and ends the sequence.
bool RBTWControl::RunStep() {
    if (!isTakingRun) return false;
    const float slack = ArrivalSlack(pitchLength);
    const bool rightward = speed > 0;
    // With a speed of 10, the step from -5 to 5 crosses the middle and hides the button, and
    // OnRunState refuses taps from then on.
    const float nx = batsmanX + speed;
    // Past the middle the run can no longer be called off.
    if (rightward ? (batsmanX < 0 && nx >= 0) : (batsmanX > 0 && nx <= 0)) SetButtonShown(false);

    bool arrived = false;
    if (rightward && nx >= hudRunnerPos.x - slack) {
        // The marker is set exactly on the crease, so small float errors do not carry over into
        // the next run.
        batsmanX = hudRunnerPos.x;
        arrived = true;
        RightEndArrival();
    } else if (!rightward && nx <= hudStrikerPos.x + slack) {
        batsmanX = hudStrikerPos.x;
        arrived = true;
        LeftEndArrival();
    } else {
        batsmanX = nx;
        MoveFigure(StrikerAnim, groundSpeedStriker);
        MoveFigure(RunnerAnim, groundSpeedRunner);
    }

    // The partner runs the opposite way at the same pace.
    const float rx = runnerX - speed;
    // When the striker has arrived, his partner is simply put on the other crease. Calling an
    // arrival for him as well would count the run twice; the branches below do so only when the
    // striker has not arrived in this step.
    if (arrived) {
        runnerX = rightward ? hudStrikerPos.x : hudRunnerPos.x;
    } else if (rightward && rx <= hudStrikerPos.x + slack) {
        runnerX = hudStrikerPos.x;
        RightEndArrival();
    } else if (!rightward && rx >= hudRunnerPos.x - slack) {
        runnerX = hudRunnerPos.x;
        LeftEndArrival();
    } else {
        runnerX = rx;
    }
    ApplyMarkers();
    return isTakingRun;
}

// The mirror of RunStep: speed and the ground steps keep the signs of the abandoned run and are
// applied backwards. It ends in a homecoming, which adds no run.
bool RBTWControl::TurnBackStep() {
    if (!isGoingBack) return false;
    const float slack = ArrivalSlack(pitchLength);
    const bool setOffRightward = speed > 0;  // the run being abandoned went this way
    const float nx = batsmanX - speed;

    bool home = false;
    if (setOffRightward && nx <= hudStrikerPos.x + slack) {
        batsmanX = hudStrikerPos.x;
        home = true;
        LeftHomecoming();
    } else if (!setOffRightward && nx >= hudRunnerPos.x - slack) {
        batsmanX = hudRunnerPos.x;
        home = true;
        RightHomecoming();
    } else {
        batsmanX = nx;
        MoveFigure(StrikerAnim, groundSpeedStriker * -1.0f);
        MoveFigure(RunnerAnim, groundSpeedRunner * -1.0f);
    }

    const float rx = runnerX + speed;
    if (home) {
        // Each marker goes back to the end it left, so the partner of a striker who set off
        // rightward returns to the right.
        runnerX = setOffRightward ? hudRunnerPos.x : hudStrikerPos.x;
    } else if (setOffRightward && rx >= hudRunnerPos.x - slack) {
        runnerX = hudRunnerPos.x;
        LeftHomecoming();
    } else if (!setOffRightward && rx <= hudStrikerPos.x + slack) {
        runnerX = hudStrikerPos.x;
        RightHomecoming();
    } else {
        runnerX = rx;
    }
    ApplyMarkers();
    return isGoingBack;
}

void RBTWControl::RightEndArrival() {
    isTakingRun = false;
    SetButtonPicture(TakeRun);
    SetButtonShown(true);
    // Counted before the event goes out, so that it reports the total with this run in it.
    runCount++;
    // From now on the striker's lane starts at its crease, not at his stance.
    outwardStrikerSpeed = groundSpeedStriker = (groundRunnerPosL - groundStrikerPosL) * (Time::FixedDeltaTime() / runningTime);
    ResetFigures();
    PlaceAndPlay(StrikerAnim, RBTW_ReachBack, groundRunnerPosL, false);
    // The figure reaching the striker's end is drawn lower by ReachAnimOffset: with 16, a crease
    // at y = -280 puts it at -296.
    PlaceAndPlay(RunnerAnim, RBTW_ReachFront, groundStrikerPosR - Vec2{0, ReachAnimOffset}, false);
    EventLog::GetInstance().Emit("run_completed", {{"runs", runCount}, {"end", EndName(true)}, {"distance", LaneMetres()}});
}

// Unlike RightEndArrival this leaves the striker's ground step alone: a leftward run starts from
// the right end, and arriving there has already set the step for the crease lane.
void RBTWControl::LeftEndArrival() {
    isTakingRun = false;
    SetButtonPicture(TakeRun);
    SetButtonShown(true);
    runCount++;
    ResetFigures();
    PlaceAndPlay(StrikerAnim, RBTW_ReachFront, groundStrikerPosL - Vec2{0, ReachAnimOffset}, false);
    PlaceAndPlay(RunnerAnim, RBTW_ReachBack, groundRunnerPosR, false);
    EventLog::GetInstance().Emit("run_completed", {{"runs", runCount}, {"end", EndName(false)}, {"distance", LaneMetres()}});
}

// The figures end as in LeftEndArrival, but runCount stays as it was and no completed run is
// reported.
void RBTWControl::LeftHomecoming() {
    isGoingBack = false;
    SetButtonPicture(TakeRun);
    SetButtonShown(true);
    ResetFigures();
    PlaceAndPlay(StrikerAnim, RBTW_ReachFront, groundStrikerPosL - Vec2{0, ReachAnimOffset}, false);
    PlaceAndPlay(RunnerAnim, RBTW_ReachBack, groundRunnerPosR, false);
}

// Home at the far end after a leftward run was called off; the count stays odd, so the next
// StartRun sends the striker left again.
void RBTWControl::RightHomecoming() {
    isGoingBack = false;
    SetButtonPicture(TakeRun);
    SetButtonShown(true);
    ResetFigures();
    PlaceAndPlay(StrikerAnim, RBTW_ReachBack, groundRunnerPosL, false);
    PlaceAndPlay(RunnerAnim, RBTW_ReachFront, groundStrikerPosR - Vec2{0, ReachAnimOffset}, false);
}

void RBTWControl::StopRBTW() {
    if (isRunning()) {
        // The ball flight calls this as the thrown ball reaches the keeper, and that decides the
        // ball as a run-out while the batsmen are out of their ground.
        if (BallReturningToKeeper()) {
            // The end he was heading for, read while the flags still stand, since they are cleared
            // just below. Turning back from a rightward run gives the striker's end.
            const bool farEnd = isGoingBack ? speed < 0 : speed > 0;
            EventLog::GetInstance().Emit("run_out", {{"runs", runCount},
                                                     {"end", EndName(farEnd)},
                                                     {"turningBack", isGoingBack},
                                                     {"distance", StrikerMetresToGo()},
                                                     {"covered", LaneMetres() - StrikerMetresToGo()}});
        }
        isTakingRun = isGoingBack = false;
        StopAllSequences();
        // The figures are paused in mid-stride where they are; Reset clears them later.
        if (StrikerAnim) StrikerAnim->PauseAnim();
        if (RunnerAnim) RunnerAnim->PauseAnim();
    }
    // Done even if nobody was running, so no run can be started until Reset shows the button
    // again.
    SetButtonShown(false);
}

void RBTWControl::Reset() {
    StopAllSequences();
    runCount = 0;
    isTakingRun = isGoingBack = false;
    SetButtonPicture(TakeRun);
    batsmanX = hudStrikerPos.x;
    runnerX = hudRunnerPos.x;
    if (Batsman) Batsman->localPosition = hudStrikerPos;
    if (Runner) Runner->localPosition = hudRunnerPos;
    // A leftward run leaves speed negative; the next ball starts rightward again.
    speed = pitchLength / runningTime * Time::FixedDeltaTime();
    // Brings back the striker's lane from his stance, which an arrival or a turn back replaced
    // with the crease lane.
    ComputeGroundSpeeds();
    // This acts on the figures now in the two slots, so it must come before RunnerAnim is pointed
    // at the standing partner.
    ResetFigures();
    RunnerAnim = RunnerStand;
    if (RunnerAnim) RunnerAnim->PlayAnim(false);
    // The button is made ready for the next showing; while the panel itself is hidden, OnRunState
    // still ignores taps.
    SetButtonShown(true);
    SetShown(false);
}
