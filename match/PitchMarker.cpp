/*
 * Shows the landing point of a ball with one of ten symbols and flashes a ring when it lands. The
 * images are made at creation; SetIndicator clears everything through Reset before it shows one
 * symbol, and Bounce starts a flash that FixedStep grows and fades. A negative ringTime means that
 * no flash is running.
 */
#include "match/PitchMarker.h"

#include <string>

#include <algorithm>

#include "core/GameObject.h"
#include "core/Time.h"
#include "match/GamePlayController.h"
#include "match/BallProps.h"
#include "ui/Widgets.h"

namespace {
constexpr Vec2 kRingSize{40, 14};  // a ring lying on the pitch, seen from behind the batsman
constexpr float kRingGrowth = 1.2f;
}  // namespace

void PitchPoint::Created() {
    ring = BallProps::MakeImage(gameObject(), "BounceRing", {0, 0}, kRingSize, {1, 1, 1, 0.9f});
    ring->raycastTarget = false;
    ring->gameObject()->SetShown(false);
    EnsureIndicators();  // with the scene, not on the first ball: a component made mid-match rebuilds the pass lists
}

void PitchPoint::Bounce() {
    if (!ring) return;
    ringTime = 0;
    ring->gameObject()->localScale = {1, 1};
    ring->color.a = 0.9f;
    ring->gameObject()->SetShown(true);
}

void PitchPoint::FixedStep() {
    if (ringTime < 0 || !ring) return;
    ringTime += Time::FixedDeltaTime();
    // Held at 1 so the flash ends at its exact last size. Halfway, at 0.15 s, the scale is 1.6 and
    // the alpha 0.45.
    const float t = std::min(1.0f, ringTime / BOUNCE_FLASH);
    const float s = 1 + kRingGrowth * t;
    ring->gameObject()->localScale = {s, s};
    ring->color.a = 0.9f * (1 - t);
    if (t >= 1) {
        ring->gameObject()->SetShown(false);
        ringTime = -1;
    }
}

void PitchPoint::EnsureIndicators() {
    for (int i = 0; i < 5; i++) {
        // Only empty slots are filled, so the scene's own symbols stay and calling this again adds
        // nothing.
        if (!SwingIndecators[i]) SwingIndecators[i] = BallProps::MakeIndicator(gameObject(), "Swing" + std::to_string(i), i, false);
        if (!SpinIndecators[i]) SpinIndecators[i] = BallProps::MakeIndicator(gameObject(), "Spin" + std::to_string(i), i, true);
    }
}

int PitchPoint::IndexFor(float movement) {
    // The limits are strict: 0.75 gives 1, 0.3 gives 2 and -0.3 gives 3.
    if (movement > 0.75f) return 0;
    if (movement > 0.3f) return 1;
    if (movement > -0.3f) return 2;
    if (movement > -0.75f) return 3;
    return 4;
}

Color PitchPoint::ColourFor(float speed, BowlerAttribute::BOWLER_TYPE type) {
    const bool spin = type == BowlerAttribute::OFF_SPIN;
    if (speed > 0.8f) return spin ? Color{1, 1, 0, 0.5f} : Color{0, 1, 1, 0.5f};
    if (speed > 0.5f) return spin ? Color{1, 0.5f, 0, 0.5f} : Color{1, 0.5f, 0.5f, 0.5f};
    // At 0.5 and below both kinds of bowler share this colour.
    return {1, 0, 0, 0.5f};
}

void PitchPoint::SetIndicator(float movement, float speed, BowlerAttribute::BOWLER_TYPE type) {
    // This also ends a ring flash still running from the ball before.
    Reset();
    Image* shown = (type == BowlerAttribute::OFF_SPIN ? SpinIndecators : SwingIndecators)[IndexFor(movement)];
    if (!shown) return;
    shown->gameObject()->SetShown(true);
    shown->color = ColourFor(speed, type);
}

void PitchPoint::Reset() {
    EnsureIndicators();
    if (ring) ring->gameObject()->SetShown(false);
    ringTime = -1;
    for (int i = 0; i < 5; i++) {
        if (SwingIndecators[i]) SwingIndecators[i]->gameObject()->SetShown(false);
        if (SpinIndecators[i]) SpinIndecators[i]->gameObject()->SetShown(false);
    }
}
