/*
 * Runs one frame and turns its varying length into a number of fixed steps. BeginFrame readies the
 * scene and input and asks the clock for the count, and EndFrame finishes each pass over all
 * scenes before it starts the next.
 */
#include "core/Loop.h"

#include <algorithm>

#include "core/Scene.h"
#include "core/Time.h"
#include "input/Input.h"
#include "ui/Widgets.h"

int FixedStepClock::Advance(float frameSeconds) {
    float frame = std::clamp(frameSeconds, 0.0f, kMaxFrame);
    accumulator += frame;
    // Integer arithmetic on the step keeps 1/60 s frames exact: 3 frames are 2.5 steps.
    const double step = Time::kFixedStep;
    int steps = 0;
    // The 1e-9 admits a step that rounding left a hair short; the tiny negative rest this can
    // leave is set to zero below.
    while (accumulator + 1e-9 >= step && steps < kMaxSteps) {
        accumulator -= step;
        steps++;
    }
    // With 0.015 s carried over, a 0.25 s frame runs 12 steps and leaves 0.025 s, over one step,
    // so it is dropped.
    if (steps == kMaxSteps && accumulator > step) accumulator = 0;  // drop what cannot be caught up
    if (accumulator < 0) accumulator = 0;
    return steps;
}

void GameLoop::RunFrame(float frameSeconds) {
    int steps = BeginFrame(frameSeconds);
    for (int i = 0; i < steps; i++) RunFixedStep();
    EndFrame();
}

int GameLoop::BeginFrame(float frameSeconds) {
    float frame = std::clamp(frameSeconds, 0.0f, FixedStepClock::kMaxFrame);
    Time::BeginFrame(frame);
    SceneManager::GetInstance().ProcessPendingLoad();
    if (beforeInput) beforeInput();
    Input::GetInstance().BeginFrame();
    UiEvents::GetInstance().ProcessTouches();
    return clock.Advance(frame);
}

void GameLoop::RunFixedStep() {
    Time::BeginFixedStep();
    SceneManager::GetInstance().ForEachScene([](Scene& s) { s.FixedStep(); });
    Time::EndFixedStep();
}

void GameLoop::EndFrame() {
    auto& scenes = SceneManager::GetInstance();
    scenes.ForEachScene([](Scene& s) { s.Frame(); });
    scenes.ForEachScene([](Scene& s) { s.FrameSequences(); });
    scenes.ForEachScene([](Scene& s) { s.FlushDestroyed(false); });
    // Sequences stopped from inside another are freed now that none is running.
    if (Component::TakeDeferredReap()) Component::ReapDeferred();
}
