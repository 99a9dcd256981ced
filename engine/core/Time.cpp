/*
 * Keeps the loop's frame and fixed-step counts and the window's size in one registry entry, which
 * the static calls of Time and Screen share.
 */
#include "core/Time.h"

#include "core/Registry.h"

namespace {
struct TimeState {
    float frame = 0;
    bool inFixed = false;
    double gameTime = 0;
    uint64_t frames = 0;
    uint64_t fixedSteps = 0;
    int width = 540;
    int height = 960;
    Screen::Insets insets;
};
TimeState& S() { return Registry::Get<TimeState>(); }
}  // namespace

float Time::DeltaTime() { return S().inFixed ? kFixedStep : S().frame; }
float Time::FrameTime() { return S().frame; }
double Time::GameTime() { return S().gameTime; }
uint64_t Time::FrameCount() { return S().frames; }
uint64_t Time::FixedStepCount() { return S().fixedSteps; }
bool Time::InFixedStep() { return S().inFixed; }
void Time::BeginFrame(float frameSeconds) {
    S().frame = frameSeconds;
    S().frames++;
}
void Time::BeginFixedStep() {
    S().inFixed = true;
    S().fixedSteps++;
    // Multiplied from the count, not summed, so rounding does not pile up; SceneClock::Now uses
    // the same product, so a clock that lost no step reads the same time.
    S().gameTime = S().fixedSteps * static_cast<double>(kFixedStep);
}
void Time::EndFixedStep() { S().inFixed = false; }
// Screen shares the state, so its size returns to 540 by 960 and its insets to 0 as well.
void Time::Reset() { S() = TimeState{}; }

int Screen::Width() { return S().width; }
int Screen::Height() { return S().height; }
Screen::Insets Screen::SafeInsets() { return S().insets; }
void Screen::SetSafeInsets(Insets insets) {
    auto clamp = [](int v) { return v < 0 ? 0 : v; };
    S().insets = {clamp(insets.top), clamp(insets.right), clamp(insets.bottom), clamp(insets.left)};
}
void Screen::SetSize(int width, int height) {
    // Zero or negative becomes 1, so dividing by a side stays defined.
    S().width = width > 0 ? width : 1;
    S().height = height > 0 ? height : 1;
}
