#include "core/SceneClock.h"

#include <algorithm>

#include "core/GameObject.h"
#include "core/Scene.h"
#include "core/Time.h"

namespace {
// Bumped by every change of a clock's setting or of the hierarchy; the clocks' derived answers
// are good for one epoch (and one step).
uint64_t gEpoch = 1;
}  // namespace

SceneClock::SceneClock() : tickedAt(Time::FixedStepCount()) {}

void SceneClock::HierarchyChanged() { gEpoch++; }

void SceneClock::SetPaused(bool p) {
    const uint64_t now = Time::FixedStepCount();
    TickTo(now);  // the steps so far count with the old setting
    if (p == paused) return;
    paused = p;
    gEpoch++;
    // Inside a fixed step the change holds for the rest of it, as a flag read by each component
    // would: what ran before it ran, what comes after sees the new state.
    if (!Time::InFixedStep()) return;
    if (paused && stepped) {
        stepped = false;
        lost++;
    } else if (!paused && !stepped && lost > 0) {
        const SceneClock* parent = Parent();
        if (parent && !parent->SteppedAt(now)) return;
        if (scale < 1) {
            share += scale;
            if (share < 1 - 1e-4f) return;
            share -= 1;
        }
        stepped = true;
        lost--;
        gEpoch++;
    }
}

void SceneClock::SetTimeScale(float s) {
    Tick();
    scale = s == s ? std::clamp(s, 0.0f, 1.0f) : 1.0f;  // not a number: full speed
    gEpoch++;
}

const SceneClock* SceneClock::Parent() const {
    if (parentEpoch == gEpoch) return cachedParent;
    const SceneClock* parent = nullptr;
    if (owner && owner->processMode != ProcessMode::Always) {
        if (const GameObject* up = owner->Parent()) parent = Of(up);
        else if (owner->GetScene()) parent = &owner->GetScene()->GetClock();
    }
    cachedParent = parent;
    parentEpoch = gEpoch;
    return parent;
}

void SceneClock::RefreshAt(uint64_t now) const {
    TickTo(now);
    if (cachedStep == tickedAt && cachedEpoch == gEpoch) return;
    const SceneClock* parent = Parent();
    cachedRunning = !paused && (!parent || parent->RunningAt(now));
    cachedStepped = stepped && (!parent || parent->SteppedAt(now));
    cachedStep = tickedAt;
    cachedEpoch = gEpoch;
}

const SceneClock* SceneClock::Of(const GameObject* obj) {
    for (const GameObject* o = obj; o; o = o->Parent()) {
        if (o->clock) return o->clock.get();
        if (o->processMode == ProcessMode::Always) return nullptr;
        if (!o->Parent()) return o->GetScene() ? &o->GetScene()->GetClock() : nullptr;
    }
    return nullptr;
}

bool SceneClock::RunningAt(uint64_t now) const {
    RefreshAt(now);
    return cachedRunning;
}

bool SceneClock::Running() const { return RunningAt(Time::FixedStepCount()); }

void SceneClock::Tick() const { TickTo(Time::FixedStepCount()); }

void SceneClock::TickTo(uint64_t now) const {
    if (now < tickedAt) {  // the loop's time was reset
        tickedAt = now;
        lost = std::min(lost, now);
        gEpoch++;
        return;
    }
    if (now == tickedAt) return;
    const SceneClock* parent = Parent();
    // Normally one step; a clock nobody ticked for a while (its scene not yet live) catches up
    // as it is now.
    const uint64_t missed = now - tickedAt;
    tickedAt = now;
    if (!(!parent || parent->SteppedAt(now)) || paused) {
        lost += missed;
        stepped = false;
        return;
    }
    if (scale >= 1) {
        stepped = true;
        return;
    }
    for (uint64_t s = 0; s < missed; s++) {
        share += scale;
        stepped = share >= 1 - 1e-4f;
        if (stepped) share -= 1;
        else lost++;
    }
}

uint64_t SceneClock::StepsAt(uint64_t now) const {
    TickTo(now);
    return now > lost ? now - lost : 0;
}

uint64_t SceneClock::Steps() const { return StepsAt(Time::FixedStepCount()); }

double SceneClock::Now() const { return static_cast<double>(Steps()) * static_cast<double>(Time::kFixedStep); }

bool SceneClock::SteppedAt(uint64_t now) const {
    RefreshAt(now);
    return cachedStepped;
}

bool SceneClock::SteppedThisStep() const { return SteppedAt(Time::FixedStepCount()); }
