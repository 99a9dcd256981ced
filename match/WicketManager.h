#pragma once
// The two sets of stumps: the striker's (standing, or broken when bowled) and the far ones, and
// the striker's stumps' target area that the delivery is tested against.
#include "core/Component.h"
#include "match/BallGeometry.h"

class AnimationManager;

class WicketManager : public Component {
public:
    // Scene values; animations left null are drawn as plain stumps when the scene starts.
    AnimationManager* WicketIdleStrike = nullptr;
    AnimationManager* WicketBreakStrike = nullptr;
    AnimationManager* WicketIdleNonStrike = nullptr;
    // The striker's stumps in ground units: x across, y = ground y plus the ball's height.
    GroundRect WicketRect{-12, -292, 24, 70};
    // Where the default stumps stand (local positions under this object), striker's and far.
    Vec2 StrikerStumpsPos{0, -280};
    Vec2 NonStrikerStumpsPos{0, 280};

    void ResetWickets();
    void StrikerWicketBreak();
    bool StrikerWicketBroken() const { return broken; }

protected:
    void Started() override;

private:
    bool broken = false;
};
