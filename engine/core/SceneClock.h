#pragma once
// Pause and time scale, as a game engine's process mode: a scene, or any subtree of it, runs on
// a clock. Every scene has one (Scene::GetClock); an object can own another (GameObject::OwnClock)
// for its subtree. A component runs on the clock of the nearest object at or above its own that
// owns one, or on the scene's; below an object in ProcessMode::Always it runs on the loop's own
// time whatever the clocks above say (a figure that goes on through a pause).
//
// What a clock governs, for the components on it:
//   - FixedStep runs only on the loop's fixed steps the clock takes a step on; Frame runs only
//     while the clock runs (Started is not held: it comes on the first pass as ever);
//   - sequences: WaitSeconds counts the clock's seconds, WaitFixedStep its steps, and no wait of
//     any kind ends while the clock is paused; a held sequence goes on where it was;
//   - flip-books (AnimationManager) keep their schedule on the clock, so they hold their frame
//     while it is paused and play at its pace.
// A paused clock takes no steps. A time scale s (0..1) takes a step on a share s of the loop's
// steps, evenly: 0.5 steps on every second one, so the subtree moves at half speed in whole
// fixed steps of 0.02 s and stays deterministic. A clock below another runs only when that one
// does and scales its steps again. A clock reads the loop's time until it first loses a step,
// then lags behind it by the steps it did not take. Only the loop's fixed steps advance clocks
// (the scene ticks its clocks at the start of each of its fixed steps).
//
// Time::GameTime() and Time::FixedStepCount() stay the loop's; a component's own time is
// RunsOn()->Now(). A fixed step is always 0.02 s of its clock (Time::DeltaTime() inside it), a
// slowed subtree just takes fewer of them. Frame hooks of a running subtree are called every frame
// with the loop's frame time whatever the scale: what must slow down belongs in the fixed step.
#include <cstdint>

class GameObject;

enum class ProcessMode : uint8_t {
    Inherit,  // on the clock of the nearest object above that owns one (the default)
    Always,   // on the loop's own time: no clock above pauses or slows this subtree
};

class SceneClock {
public:
    void SetPaused(bool paused);
    bool Paused() const { return paused; }
    // Clamped to 0..1 (a scale of 0 stands still as a pause does, but Running stays true).
    void SetTimeScale(float scale);
    float TimeScale() const { return scale; }

    // Not paused, and neither is any clock it runs under.
    bool Running() const;
    // The fixed steps this clock has taken, and its time in seconds (steps times 0.02).
    uint64_t Steps() const;
    double Now() const;
    // True while the loop runs a fixed step on which this clock takes a step of its own. Pausing
    // or resuming inside a fixed step holds from there on in that step: components after it in
    // the pass see the new state, as they would a flag they read themselves.
    bool SteppedThisStep() const;
    // The same answers for the loop's step count NOW (Time::FixedStepCount()), for the passes
    // that ask for many components at once.
    bool RunningAt(uint64_t now) const;
    bool SteppedAt(uint64_t now) const;
    uint64_t StepsAt(uint64_t now) const;

    // The clock the given component's object, or the object, runs on: null means the loop's own
    // time (Always, or an object outside any scene).
    static const SceneClock* Of(const GameObject* obj);

    // Something that decides which clock runs under which changed (an object moved, a clock made
    // or gone, a process mode set): every clock works its answers out again.
    static void HierarchyChanged();

    // Brings the clock to the loop's current step (the scene calls it at the start of each of its
    // fixed steps; every reading above calls it too). It ticks the clock it runs under first, so
    // the order of the calls does not matter, and a second call in the same step does nothing.
    void Tick() const;
    void TickTo(uint64_t now) const;  // the same, given the loop's step count

    SceneClock();
    SceneClock(const SceneClock&) = delete;
    SceneClock& operator=(const SceneClock&) = delete;

private:
    friend class GameObject;
    const SceneClock* Parent() const;
    // Brings the derived answers (the parent, running, stepped) up to date: once a step, and
    // again after any clock's setting or the hierarchy changed.
    void RefreshAt(uint64_t now) const;

    GameObject* owner = nullptr;  // null: a scene's own clock
    bool paused = false;
    float scale = 1;
    mutable float share = 0;       // the part of a step the scale has built up
    mutable uint64_t lost = 0;     // the loop's steps this clock did not take
    mutable uint64_t tickedAt = 0;  // the loop's step it was last brought to
    mutable bool stepped = true;    // whether it took that step
    // What Refresh worked out, valid for the step and the settings' epoch it was made in.
    mutable uint64_t cachedStep = ~0ull, cachedEpoch = 0, parentEpoch = 0;
    mutable const SceneClock* cachedParent = nullptr;
    mutable bool cachedRunning = true, cachedStepped = true;
};
