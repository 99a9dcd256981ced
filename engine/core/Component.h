#pragma once
// Behaviour attached to a GameObject. The hooks are called in this order:
//   Created   when the component is added;
//   Enabled   each time its object becomes shown in the hierarchy (right after Created if it is);
//   Started   once, before its first FixedStep or Frame;
//   FixedStep every fixed step (0.02 s) and Frame every frame, only while shown and only while
//             the clock it runs on goes (core/SceneClock.h: a paused or slowed subtree);
//   Disabled  each time its object stops being shown (its sequences end here);
//   Destroyed once, when the object or the component is destroyed (deferred to the end of the frame).
// Within one object components are called in the order they were added; children are readied
// (enabled) before their parents.
// A component that does not override FixedStep or Frame is called there once at most: the base
// hooks note that they are empty and the scene's pass lists leave the component out. (So an
// override never calls Component::FixedStep() or Component::Frame().)
#include <memory>
#include <vector>

#include "core/ObjectId.h"
#include "core/Sequence.h"

class GameObject;
class SceneClock;

class Component {
public:
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject* gameObject() const { return owner; }
    bool IsActive() const { return enabled; }

    // What to keep instead of a pointer across frames: Find gives the component back while it
    // lives, and null after (never another component that took its memory or its slot).
    ObjectId Id() const { return id; }
    static Component* Find(ObjectId id);

    // Starts SEQ at once (it runs up to its first wait) and keeps it until it ends. On a
    // component whose object is hidden it ends at that first wait, as every sequence of a
    // component ends when its object is hidden.
    void StartSequence(Sequence seq);
    void StopAllSequences();
    bool HasRunningSequences() const;
    // True (once) if freeing a stopped sequence was put off since the last call (the loop then
    // has the end of the frame free them).
    static bool TakeDeferredReap();
    // Frees the sequences whose reap was put off (the end of the frame calls it).
    static void ReapDeferred();
    static void ResetDeferredReaps();

protected:
    Component();
    virtual void Created() {}
    virtual void Enabled() {}
    virtual void Started() {}
    virtual void FixedStep() { noFixedStep = true; }
    virtual void Frame() { noFrame = true; }
    virtual void Disabled() {}
    virtual void Destroyed() {}
    // Room for N sequences at once, made now (a component that starts its first ones in the
    // middle of play then allocates nothing there).
    void ReserveSequences(size_t n) { sequences.reserve(n); }
    // The clock this component runs on (core/SceneClock.h; null: the loop's own time).
    const SceneClock* RunsOn() const;

private:
    friend class GameObject;
    friend class Scene;
    // NOW: the loop's step count (Time::FixedStepCount()) for the whole pass.
    void RunSequences(SequenceRunner::Phase phase, uint64_t now);
    void ReapSequences();

    GameObject* owner = nullptr;
    ObjectId id;
    bool enabled = false;
    bool started = false;
    bool destroyed = false;
    bool doomed = false;       // its object is queued for destruction
    bool destroyQueued = false;  // DestroyComponent asked for it
    bool noFixedStep = false;  // the hook is the empty one
    bool noFrame = false;
    bool inSequenceList = false;  // in its scene's list of components with sequences
    uint32_t order = 0;           // its place in hierarchy order at the last rebuild of the pass lists
    const SceneClock* clock = nullptr;  // the clock it runs on, as of the last rebuild (null: the loop's)
    bool reapQueued = false;      // in the list of put-off reaps
    std::vector<std::unique_ptr<SequenceRunner>> sequences;
};
