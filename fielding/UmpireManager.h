#pragma once
// The umpire: stands through the ball and raises his finger when an out is shown.
#include "core/Component.h"
#include "core/Math.h"

class AnimationManager;

class UmpireManager : public Component {
public:
    // Scene values; animations left null are built from the figure catalogue when the scene starts.
    AnimationManager* UmPireStand = nullptr;
    AnimationManager* UmPireSignalOut = nullptr;
    Vec2 UmpirePos{-70, 300};  // where default animations stand, under this object
    bool showingOut = false;

    void ShowOut();
    void Reset();

protected:
    void Started() override;
};
