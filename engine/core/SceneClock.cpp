#include "core/SceneClock.h"

#include <algorithm>

#include "core/GameObject.h"
#include "core/Scene.h"
#include "core/Time.h"

SceneClock::SceneClock() : tickedAt(Time::FixedStepCount()) {}


void SceneClock::SetPaused(bool p) {
    Tick();  // the steps so far count with the old setting
    if (p == paused) return;
    paused = p;
    // Inside a fixed step the change holds for the rest of it, as a flag read by each component
    // would: what ran before it ran, what comes after sees the new state.
    if (!Time::InFixedStep()) return;
    if (paused && stepped) {
        stepped = false;
        lost++;
    } else if (!paused && !stepped && lost > 0) {
        const SceneClock* parent = Parent();
        if (parent && !parent->SteppedThisStep()) return;
        if (scale < 1) {
            share += scale;
            if (share < 1 - 1e-4f) return;
            share -= 1;
        }
        stepped = true;
        lost--;
    }
}

void SceneClock::SetTimeScale(float s) {
    Tick();
    scale = s == s ? std::clamp(s, 0.0f, 1.0f) : 1.0f;  // not a number: full speed
}

const SceneClock* SceneClock::Parent() const {
    if (!owner || owner->processMode == ProcessMode::Always) return nullptr;
    if (const GameObject* up = owner->Parent()) return Of(up);
    return owner->GetScene() ? &owner->GetScene()->GetClock() : nullptr;
}

const SceneClock* SceneClock::Of(const GameObject* obj) {
    for (const GameObject* o = obj; o; o = o->Parent()) {
        if (o->clock) return o->clock.get();
        if (o->processMode == ProcessMode::Always) return nullptr;
        if (!o->Parent()) return o->GetScene() ? &o->GetScene()->GetClock() : nullptr;
    }
    return nullptr;
}

bool SceneClock::Running() const {
    for (const SceneClock* c = this; c; c = c->Parent())
        if (c->paused) return false;
    return true;
}

void SceneClock::Tick() const {
    const uint64_t now = Time::FixedStepCount();
    if (now < tickedAt) {  // the loop's time was reset
        tickedAt = now;
        lost = std::min(lost, now);
        return;
    }
    if (now == tickedAt) return;
    const SceneClock* parent = Parent();
    if (parent) parent->Tick();
    // Normally one step; a clock nobody ticked for a while catches up with what it is now.
    const bool parentStepped = !parent || parent->stepped;
    for (uint64_t s = tickedAt; s < now; s++) {
        bool take = parentStepped && !paused;
        if (take && scale < 1) {
            share += scale;
            take = share >= 1 - 1e-4f;
            if (take) share -= 1;
        }
        if (!take) lost++;
        stepped = take;
    }
    tickedAt = now;
}

uint64_t SceneClock::Steps() const {
    Tick();
    const uint64_t now = Time::FixedStepCount();
    return now > lost ? now - lost : 0;
}

double SceneClock::Now() const { return static_cast<double>(Steps()) * static_cast<double>(Time::kFixedStep); }

bool SceneClock::SteppedThisStep() const {
    Tick();
    if (!stepped) return false;
    const SceneClock* parent = Parent();
    return !parent || parent->SteppedThisStep();
}
