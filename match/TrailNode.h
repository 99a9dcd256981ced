#pragma once
// One fading mark of the hit ball's trail: fades in over a quarter of its stay time, out over
// the whole of it, then removes itself.
#include "core/Component.h"

class Image;

class TrailNode : public Component {
public:
    Image* effectImage = nullptr;
    float StayTime = 0.2f;
    float fadeSpeed = 0;
    bool isPopped = false;
    float Alpha() const { return alpha; }

protected:
    void Started() override;
    void FixedStep() override;

private:
    float alpha = 0;  // kept apart from the image, which may be shared or missing
};
