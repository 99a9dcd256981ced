#pragma once
// The receiver of an animation's frame events and cycle ends (the batsman, the bowler, the
// fielders). An animation holds a weak handle on its listener, so a listener that has been
// destroyed is simply no longer called.
#include <memory>

class AnimationManager;
class FrameManager;

class AnimEventListener {
public:
    // ANIM reached the end of its frame list (every wrap of a looping play, or the end of a single one).
    virtual void OnAnimCycleEnd(AnimationManager* anim) = 0;
    // FRAME of ANIM, which carries a non-empty EventKey, has just become visible.
    virtual void OnFrameEventTrigger(AnimationManager* anim, FrameManager* frame) = 0;

    // Expires when this listener is destroyed.
    std::weak_ptr<const bool> LifeToken() const { return alive; }

protected:
    AnimEventListener() = default;
    // A copy is a different listener: it gets its own token.
    AnimEventListener(const AnimEventListener&) : alive(std::make_shared<const bool>(true)) {}
    AnimEventListener& operator=(const AnimEventListener&) { return *this; }
    virtual ~AnimEventListener() = default;

private:
    std::shared_ptr<const bool> alive = std::make_shared<const bool>(true);
};
