/*
 * Shows one keeper animation at a time and schedules each take so that its catching frame falls
 * when the ball arrives. SetKeepBall turns a position and an arrival time into a plan, and a
 * sequence waits out the plan's delay before it changes the pose. GetKeeperOffset works from
 * curState and animFlipped, so these must change along with the animation. Reset stops a waiting
 * take before it returns to idle.
 */
#include "fielding/KeeperManager.h"

#include <cmath>

#include "animation/AnimationManager.h"
#include "art/FigureCatalogue.h"
#include "automation/EventLog.h"
#include "core/GameObject.h"
#include "game/TeamData.h"
#include "match/BallProps.h"

void KeeperManager::Started() {
    ReserveSequences(8);
    using FigureCatalogue::kKeeper;
    GameObject* self = gameObject();
    if (!KeeperIdle) KeeperIdle = BallProps::MakeFigure(self, kKeeper[0], {});
    if (!KeeperSit) KeeperSit = BallProps::MakeFigure(self, kKeeper[1], {});
    if (!KeeperKeepNormal) KeeperKeepNormal = BallProps::MakeFigure(self, kKeeper[2], {});
    if (!KeeperKeepJump) KeeperKeepJump = BallProps::MakeFigure(self, kKeeper[3], {});
    const Color kit = TeamData::BowlingTeamColor();
    const auto& material = TeamData::BowlingTeamMaterial();
    for (AnimationManager* a : {KeeperIdle, KeeperSit, KeeperKeepNormal, KeeperKeepJump})
        if (a) a->Init(kit, material, nullptr);
    curState = IDLE;
    animFlipped = false;
    SwitchTo(KeeperIdle);
}

void KeeperManager::SwitchTo(AnimationManager* anim) {
    if (currentKeeperAnim) currentKeeperAnim->Reset();
    currentKeeperAnim = anim;
    if (currentKeeperAnim) currentKeeperAnim->PlayAnim(false);
}

void KeeperManager::KeeperReady() {
    SwitchTo(KeeperSit);
    curState = SIT_DOWN;
}

KeeperManager::KeepPlan KeeperManager::PlanKeep(Vec3 pos, float reachTime) const {
    KeepPlan plan;
    // The bounds themselves count as out of reach: with the defaults, x = 120 is a dive and x =
    // 119 a normal take.
    if (pos.x > ReachMinX && pos.x < ReachMaxX) {
        plan.take = KEEP_NORMAL;
        // The animation starts early by its own lead: a ball due in 0.9 s with the take frame 0.2
        // s in gives a delay of 0.7 s. The result is negative when the ball arrives sooner than
        // that lead.
        plan.delay = reachTime - (KeeperKeepNormal ? KeeperKeepNormal->GetTimeTillFrame(NORMAL_TAKE_FRAME) : 0.0f);
    } else {
        plan.take = KEEP_JUMP;
        plan.delay = reachTime - (KeeperKeepJump ? KeeperKeepJump->GetTimeTillFrame(JUMP_TAKE_FRAME) : 0.0f);
    }
    plan.flipped = pos.x < FACING_SPLIT_X;
    return plan;
}

void KeeperManager::SetKeepBall(Vec3 pos, float reachTime) {
    KeepPlan plan = PlanKeep(pos, reachTime);
    StartSequence(TriggerKeeperKeep(plan.delay, plan.take, plan.flipped));
}

Sequence KeeperManager::TriggerKeeperKeep(float t, _KEEPER_ANIM_STATE keepState, bool isFlip) {
    if (t > 0) co_await WaitSeconds(t);
    else co_await WaitFrameTime();
    SwitchTo(keepState == KEEP_JUMP ? KeeperKeepJump : KeeperKeepNormal);
    animFlipped = isFlip;
    if (currentKeeperAnim) {
        Vec2& scale = currentKeeperAnim->gameObject()->localScale;
        // Taking the magnitude first keeps a second mirrored take from flipping the figure back.
        scale.x = isFlip ? -std::fabs(scale.x) : std::fabs(scale.x);
    }
    // Must be set before the event is emitted, since glovesX is read from curState and
    // animFlipped.
    curState = keepState;
    EventLog::GetInstance().Emit("keeper_take", {{"take", keepState == KEEP_JUMP ? "dive" : "normal"},
                                                 {"mirrored", isFlip},
                                                 {"glovesX", GetKeeperOffset()}});
}

float KeeperManager::GetKeeperOffset() const {
    switch (curState) {
        case KEEP_NORMAL: return animFlipped ? 40.0f : 110.0f;
        case KEEP_JUMP: return animFlipped ? -40.0f : 170.0f;
        default: return 0.0f;
    }
}

void KeeperManager::Reset() {
    StopAllSequences();  // a take still waiting belongs to the ball just ended
    animFlipped = false;
    SwitchTo(KeeperIdle);
    curState = IDLE;
}
