/*
 * Plays one bowler drawing at a time, held in curBowlerAnim: the stance between balls and a run-up
 * for the delivery. The type in curBowler and the OverTheWicket flag together choose the stance
 * position and the run-up, while the type alone chooses the pitch area. StartBowlerRun switches to
 * the run-up, whose release frame comes back through OnFrameEventTrigger and is passed on as
 * DeliveryReleased; Reset returns to the stance for the next ball.
 */
#include "fielding/BowlerManager.h"

#include "animation/AnimationManager.h"
#include "art/FigureCatalogue.h"
#include "automation/EventLog.h"
#include "core/GameObject.h"
#include "game/ChallengeManager.h"
#include "game/TeamData.h"
#include "match/BallDynamics.h"
#include "match/BallProps.h"
#include "match/GamePlayController.h"

void BowlerManager::Created() { curBowler = BowlerAttribute::FastProfile(); }

void BowlerManager::Started() {
    using FigureCatalogue::kBowler;
    GameObject* self = gameObject();
    if (!BowlerStand) BowlerStand = BallProps::MakeFigure(self, kBowler[0], FastPos_RR);
    if (!FastBowler_RO) FastBowler_RO = BallProps::MakeFigure(self, kBowler[1], FastPos_RO);
    if (!FastBowler_RR) FastBowler_RR = BallProps::MakeFigure(self, kBowler[2], FastPos_RR);
    if (!OffSpinBowler_RO) OffSpinBowler_RO = BallProps::MakeFigure(self, kBowler[3], OffSpinPos_RO);
    if (!OffSpinBowler_RR) OffSpinBowler_RR = BallProps::MakeFigure(self, kBowler[4], OffSpinPos_RR);

    const Color kit = TeamData::BowlingTeamColor();
    const auto& material = TeamData::BowlingTeamMaterial();
    if (BowlerStand) BowlerStand->Init(kit, material, this);
    // The key must match the one OnFrameEventTrigger compares with, or the ball is never released.
    // The stance is given no such event.
    for (AnimationManager* a : {FastBowler_RO, FastBowler_RR})
        if (a) a->Init(kit, material, this, {{FAST_RELEASE_FRAME, "release_ball"}});
    for (AnimationManager* a : {OffSpinBowler_RO, OffSpinBowler_RR})
        if (a) a->Init(kit, material, this, {{SPIN_RELEASE_FRAME, "release_ball"}});

    OverTheWicket = false;
    ApplyPitchArea();
    if (BowlerStand) BowlerStand->gameObject()->localPosition = FastPos_RR;
    curBowlerAnim = BowlerStand;
    if (curBowlerAnim) curBowlerAnim->PlayAnim(true);
}

void BowlerManager::PlaceStance() {
    if (!BowlerStand) return;
    Vec2 pos;
    if (curBowler.type == BowlerAttribute::OFF_SPIN) pos = OverTheWicket ? OffSpinPos_RO : OffSpinPos_RR;
    else pos = OverTheWicket ? FastPos_RO : FastPos_RR;
    BowlerStand->gameObject()->localPosition = pos;
}

void BowlerManager::SetBowler(BowlerAttribute::BOWLER_TYPE type, bool isRight) {
    OverTheWicket = isRight;
    curBowler = type == BowlerAttribute::OFF_SPIN ? BowlerAttribute::OffSpinProfile() : BowlerAttribute::FastProfile();
    // Both calls read curBowler, and PlaceStance also reads OverTheWicket, so the two fields have
    // to be set first.
    PlaceStance();
    ApplyPitchArea();
    EventLog::GetInstance().Emit("bowler_changed", {{"bowler", type == BowlerAttribute::OFF_SPIN ? "OFF_SPIN" : "FAST"},
                                                    {"overTheWicket", isRight}});
}

void BowlerManager::ApplyPitchArea() {
    const auto& area = curBowler.type == BowlerAttribute::OFF_SPIN ? SpinPitch : FastPitch;
    // Without an area for this kind the five bounds stay as they are.
    if (!area) return;
    PitchLengthStart = area->lengthStart;
    PitchLengthEnd = area->lengthEnd;
    PitchLineStart = area->lineStart;
    PitchLineEndTop = area->lineEndTop;
    PitchLineEndBottom = area->lineEndBottom;
}

AnimationManager* BowlerManager::RunUpFor() const {
    if (curBowler.type == BowlerAttribute::OFF_SPIN) return OverTheWicket ? OffSpinBowler_RO : OffSpinBowler_RR;
    return OverTheWicket ? FastBowler_RO : FastBowler_RR;
}

void BowlerManager::StartBowlerRun() {
    // The old drawing is reset before curBowlerAnim moves on, as afterwards nothing here would
    // point to it.
    if (curBowlerAnim) curBowlerAnim->Reset();
    curBowlerAnim = RunUpFor();
    if (curBowlerAnim) curBowlerAnim->PlayAnim(false);
}

void BowlerManager::Reset() {
    if (curBowlerAnim) curBowlerAnim->Reset();
    curBowlerAnim = BowlerStand;
    PlaceStance();
    if (curBowlerAnim) curBowlerAnim->PlayAnim(true);
    // At a ball count such as 6 or 12 the kinds swap; at 7 the bowler stays. SetBowler places the
    // stance again, because the new kind stands elsewhere.
    if (ChangesByOver && ChallengeManager::GetInstance().GetBallCount() % 6 == 0)
        SetBowler(curBowler.type == BowlerAttribute::FAST ? BowlerAttribute::OFF_SPIN : BowlerAttribute::FAST, false);
}

void BowlerManager::OnAnimCycleEnd(AnimationManager*) {}

void BowlerManager::OnFrameEventTrigger(AnimationManager*, FrameManager* frame) {
    if (!frame || frame->EventKey != "release_ball") return;
    DeliveryReleased.Emit();
}
