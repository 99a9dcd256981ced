#pragma once
// One frame of the game: scene load -> input -> touches to the canvas -> fixed steps -> frame
// updates -> due sequences -> deferred destruction. The steps are counted by the core's
// FixedStepClock; the loop itself drives input and the canvas, so it sits here, above them.
#include <functional>

#include "core/FixedStepClock.h"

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
