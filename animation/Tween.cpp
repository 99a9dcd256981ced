/*
 * Eases the object's scale towards one limit and, when close enough, turns to the other. Started
 * sets the first target and the tolerance that FixedStep compares against; Enabled only resumes a
 * pulse that has begun.
 */
#include "Tween.h"

#include <algorithm>

#include "core/GameObject.h"

namespace {
float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
}  // namespace

void AutoTween::Started() {
    isAnimating = true;
    begun = true;
    if (CurTween == SIMPLE_SCALE) {
        CurTarget = TweenLimitMax;
        scale = TweenLimitMin;
        gameObject()->localScale = {scale.x, scale.y};
    }
    // Each step covers a share of the remaining way, so a share below 1 never quite arrives. At
    // TweenTime 0.1 the rest first falls under this 0.5% after 51 steps (0.9^51 is about 0.0046).
    checkRange = 0.005f * Distance(TweenLimitMin, TweenLimitMax);
}

void AutoTween::Enabled() {
    if (begun) isAnimating = true;
}

void AutoTween::FixedStep() {
    if (!isAnimating || CurTween != SIMPLE_SCALE) return;
    // The object's scale may have been set from outside; keep our z.
    scale.x = gameObject()->localScale.x;
    scale.y = gameObject()->localScale.y;
    const float f = std::clamp(TweenTime, 0.0f, 1.0f);
    scale = scale + (CurTarget - scale) * f;
    if (Distance(scale, TweenLimitMax) < checkRange && CurTarget == TweenLimitMax) {
        if (!Continuous) {
            isAnimating = false;
        } else {
            scale = TweenLimitMax;
            CurTarget = TweenLimitMin;
        }
    } else if (Distance(scale, TweenLimitMin) < checkRange && CurTarget == TweenLimitMin) {
        if (!Continuous) {
            isAnimating = false;
        } else {
            scale = TweenLimitMin;
            CurTarget = TweenLimitMax;
        }
    }
    gameObject()->localScale = {scale.x, scale.y};
}
