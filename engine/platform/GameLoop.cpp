/*
 * Turns the seconds since the last frame into a number of fixed steps, then updates the scenes
 * once. BeginFrame goes first, as it sets the frame's time and returns the step count.
 */
#include "platform/GameLoop.h"

#include <algorithm>

#include "core/Scene.h"
#include "core/Time.h"
#include "input/Input.h"
#include "platform/Application.h"
#include "ui/Widgets.h"

void GameLoop::RunFrame(float frameSeconds) {
    int steps = BeginFrame(frameSeconds);
    for (int i = 0; i < steps; i++) RunFixedStep();
    EndFrame();
}

int GameLoop::BeginFrame(float frameSeconds) {
    // A negative span becomes 0 and a long stall kMaxFrame; Time and the step clock get the same
    // bounded value.
    float frame = std::clamp(frameSeconds, 0.0f, FixedStepClock::kMaxFrame);
    Time::BeginFrame(frame);
    SceneManager::GetInstance().ProcessPendingLoad();
    if (beforeInput) beforeInput();
    Application::GetInstance().PollLinks();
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
    // A pass of its own, so every scene's Frame has run before any scene's sequences do.
    scenes.ForEachScene([](Scene& s) { s.FrameSequences(); });
    scenes.ForEachScene([](Scene& s) { s.FlushDestroyed(false); });
    // Sequences stopped from inside another are freed now that none is running.
    if (Component::TakeDeferredReap()) Component::ReapDeferred();
}
