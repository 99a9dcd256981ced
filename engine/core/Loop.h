#pragma once
// The frame loop ("Fix Your Timestep!"): the frame produces time, the simulation consumes it in
// fixed steps of 0.02 s from an accumulator. A long frame is clamped to 0.25 s and the steps per
// frame are capped, so a slow machine slows the game down instead of spiralling.
// Per frame: scene load -> input -> fixed steps -> frame updates -> due sequences ->
// deferred destruction.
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

#include <functional>

class GameLoop {
public:
    void RunFrame(float frameSeconds);
    // RunFrame in its three parts, for tools that time them: BeginFrame (scene load, input)
    // returns how many fixed steps are due; run them with RunFixedStep, then EndFrame.
    int BeginFrame(float frameSeconds);
    void RunFixedStep();
    void EndFrame();
    // Runs at the start of each frame, before input is read (flow scripts feed input here).
    std::function<void()> beforeInput;

private:
    FixedStepClock clock;
};
