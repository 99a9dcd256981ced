/*
 * Runs one image's fade in fixed steps. Lay restarts it through Started, which derives fadeSpeed
 * from StayTime, so StayTime must be set first.
 */
#include "match/TrailNode.h"

#include <algorithm>

#include "core/GameObject.h"
#include "core/Time.h"
#include "match/GamePlayController.h"
#include "ui/Widgets.h"

void TrailNode::Started() {
    if (!effectImage) effectImage = gameObject()->GetComponent<Image>();
    fadeSpeed = StayTime > 0 ? Time::FixedDeltaTime() / StayTime : 1.0f;
    isPopped = false;
    alpha = 0;
    if (effectImage) effectImage->color.a = 0;
}

bool TrailNode::Laid() const { return gameObject()->IsShownSelf(); }

void TrailNode::Lay(float stayTime) {
    StayTime = stayTime;
    gameObject()->SetShown(true);
    Started();
}

void TrailNode::FixedStep() {
    if (!isPopped) {
        // With StayTime 0.2 and a 0.02 fixed step, fadeSpeed is 0.1: alpha climbs 0.4, 0.8, 1.2,
        // then falls by 0.1 a step.
        alpha += 4 * fadeSpeed;
        if (alpha >= 1) isPopped = true;
    } else if (alpha <= 0) {
        if (pooled) gameObject()->SetShown(false);
        else gameObject()->Destroy();
        return;
    } else {
        alpha -= fadeSpeed;
    }
    if (effectImage) effectImage->color.a = std::clamp(alpha, 0.0f, 1.0f);
}
