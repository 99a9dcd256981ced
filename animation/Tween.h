#pragma once
// A pulse: the object's local scale eases back and forth between two scales on the fixed step.
#include "core/Component.h"
#include "core/Math.h"

class AutoTween : public Component {
public:
    enum _TWEEN_TYPE { SIMPLE_SCALE = 0 };

    _TWEEN_TYPE CurTween = SIMPLE_SCALE;
    bool Continuous = true;         // bounce for ever; false: stop at the far end
    Vec3 TweenLimitMin{1, 1, 1};
    Vec3 TweenLimitMax{1.1f, 1.1f, 1};
    float TweenTime = 0.1f;         // share of the remaining way covered each fixed step
    Vec3 CurTarget;
    float checkRange = 0;
    bool isAnimating = false;

protected:
    void Enabled() override;
    void Started() override;
    void FixedStep() override;

private:
    Vec3 scale{1, 1, 1};  // the object's scale with its z, which the 2-D object does not keep
    bool begun = false;
};
