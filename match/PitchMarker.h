#pragma once
// The marker on the pitch where the next delivery lands: one of five swing or five spin symbols
// for the amount and direction of movement, coloured for pace. When the ball lands on it a ring
// flashes out from it: the batsman's cue, since lifting the finger then is on time.
#include <array>

#include "core/Color.h"
#include "core/Component.h"
#include "match/BowlerAttribute.h"

class Image;

class PitchPoint : public Component {
public:
    // Scene values; indicators left null are made as plain images when the marker is created.
    std::array<Image*, 5> SwingIndecators{};
    std::array<Image*, 5> SpinIndecators{};

    // Shows the one symbol for MOVEMENT (normalised, positive one way, negative the other) in
    // the colour for SPEED (normalised pace) of that kind of bowler.
    void SetIndicator(float movement, float speed, BowlerAttribute::BOWLER_TYPE type);
    // Hides all ten symbols.
    void Reset();
    // The ball has landed on the marker: the ring flashes out over BOUNCE_FLASH seconds.
    void Bounce();
    static constexpr float BOUNCE_FLASH = 0.3f;
    Image* BounceRing() const { return ring; }

    // Which of the five symbols a movement picks, and the pace colour (alpha 0.5).
    static int IndexFor(float movement);
    static Color ColourFor(float speed, BowlerAttribute::BOWLER_TYPE type);

protected:
    void Created() override;
    void FixedStep() override;

private:
    Image* ring = nullptr;
    float ringTime = -1;  // seconds since the bounce while the ring shows
    // Plain symbols for any the scene did not set.
    void EnsureIndicators();
};
