/*
 * Swaps the striker's stumps between a standing and a broken animation and keeps the far set
 * standing. Started builds the animations the scene left null; after that ResetWickets and
 * StrikerWicketBreak each reset one striker animation and play the other, keeping the broken flag
 * in step.
 */
#include "match/WicketManager.h"

#include "animation/AnimationManager.h"
#include "core/GameObject.h"
#include "match/BallProps.h"

namespace {
// A one-frame animation of plain stumps, for a scene that brings no pictures of its own.
AnimationManager* MakeStumpsAnim(GameObject* parent, const std::string& name, Vec2 pos, bool broken) {
    AnimationManager* a = AnimationManager::Create(parent, name, {{"", 0.2f, {}}});
    if (!a) return nullptr;
    a->gameObject()->localPosition = pos;
    BallProps::MakeStumps(a->FrameList.empty() ? a->gameObject() : a->FrameList[0]->gameObject(), "Stumps", broken);
    return a;
}
}  // namespace

void WicketManager::Started() {
    GameObject* self = gameObject();
    if (!WicketIdleStrike) WicketIdleStrike = MakeStumpsAnim(self, "WicketIdleStrike", StrikerStumpsPos, false);
    if (!WicketBreakStrike) WicketBreakStrike = MakeStumpsAnim(self, "WicketBreakStrike", StrikerStumpsPos, true);
    if (!WicketIdleNonStrike) WicketIdleNonStrike = MakeStumpsAnim(self, "WicketIdleNonStrike", NonStrikerStumpsPos, false);
    // Has to come after the building above: ResetWickets skips animations that are still null, so
    // stumps made later would not be played.
    ResetWickets();
}

void WicketManager::ResetWickets() {
    broken = false;
    if (WicketBreakStrike) WicketBreakStrike->Reset();
    if (WicketIdleStrike) WicketIdleStrike->PlayAnim(false);
    if (WicketIdleNonStrike) WicketIdleNonStrike->PlayAnim(false);
}

void WicketManager::StrikerWicketBreak() {
    broken = true;
    if (WicketIdleStrike) WicketIdleStrike->Reset();
    if (WicketBreakStrike) WicketBreakStrike->PlayAnim(false);
}
