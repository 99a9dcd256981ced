#pragma once
// The receiver of an animation's frame events and cycle ends (the batsman, the bowler, the
// fielders): a component, which an animation keeps by its handle, so a listener that has been
// destroyed is simply no longer called.
#include "core/Component.h"

class AnimationManager;
class FrameManager;

class AnimEventListener : public Component {
public:
    // ANIM reached the end of its frame list (every wrap of a looping play, or the end of a single one).
    virtual void OnAnimCycleEnd(AnimationManager* anim) = 0;
    // FRAME of ANIM, which carries a non-empty EventKey, has just become visible.
    virtual void OnFrameEventTrigger(AnimationManager* anim, FrameManager* frame) = 0;
};
