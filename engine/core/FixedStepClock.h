#pragma once
// The fixed-step clock ("Fix Your Timestep!"): the frame produces time, the simulation consumes
// it in fixed steps of 0.02 s from an accumulator. A long frame is clamped to 0.25 s and the
// steps per frame are capped, so a slow machine slows the game down instead of spiralling.
class FixedStepClock {
public:
    static constexpr float kMaxFrame = 0.25f;
    static constexpr int kMaxSteps = 12;
    // Adds a frame's time and returns how many fixed steps to run now.
    int Advance(float frameSeconds);
    float Accumulator() const { return static_cast<float>(accumulator); }

private:
    double accumulator = 0;
};
