#include "match/PitchMarker.h"

#include <string>

#include "core/GameObject.h"
#include "match/BallProps.h"
#include "ui/Widgets.h"

void PitchPoint::Created() {}

void PitchPoint::EnsureIndicators() {
    for (int i = 0; i < 5; i++) {
        if (!SwingIndecators[i]) SwingIndecators[i] = BallProps::MakeIndicator(gameObject(), "Swing" + std::to_string(i), i, false);
        if (!SpinIndecators[i]) SpinIndecators[i] = BallProps::MakeIndicator(gameObject(), "Spin" + std::to_string(i), i, true);
    }
}

int PitchPoint::IndexFor(float movement) {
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
    return {1, 0, 0, 0.5f};
}

void PitchPoint::SetIndicator(float movement, float speed, BowlerAttribute::BOWLER_TYPE type) {
    Reset();
    Image* shown = (type == BowlerAttribute::OFF_SPIN ? SpinIndecators : SwingIndecators)[IndexFor(movement)];
    if (!shown) return;
    shown->gameObject()->SetShown(true);
    shown->color = ColourFor(speed, type);
}

void PitchPoint::Reset() {
    EnsureIndicators();
    for (int i = 0; i < 5; i++) {
        if (SwingIndecators[i]) SwingIndecators[i]->gameObject()->SetShown(false);
        if (SpinIndecators[i]) SpinIndecators[i]->gameObject()->SetShown(false);
    }
}
