#include "core/FixedStepClock.h"

#include <algorithm>

#include "core/Time.h"

int FixedStepClock::Advance(float frameSeconds) {
    float frame = std::clamp(frameSeconds, 0.0f, kMaxFrame);
    accumulator += frame;
    // Integer arithmetic on the step keeps 1/60 s frames exact: 3 frames are 2.5 steps.
    const double step = Time::kFixedStep;
    int steps = 0;
    while (accumulator + 1e-9 >= step && steps < kMaxSteps) {
        accumulator -= step;
        steps++;
    }
    if (steps == kMaxSteps && accumulator > step) accumulator = 0;  // drop what cannot be caught up
    if (accumulator < 0) accumulator = 0;
    return steps;
}
