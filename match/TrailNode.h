#pragma once
// One fading mark of the hit ball's trail: fades in over a quarter of its stay time, out over
// the whole of it, then goes. A mark the ball keeps in its pool is hidden to be laid again
// (Lay); a mark on its own removes itself.
#include "core/Component.h"

class Image;

class TrailNode : public Component {
public:
    Image* effectImage = nullptr;
    float StayTime = 0.2f;
    float fadeSpeed = 0;
    bool isPopped = false;
    float Alpha() const { return alpha; }

    // Lays a pooled mark again with STAYTIME: shown, faded out, to fade in and out as a new one.
    void Lay(float stayTime);
    bool Laid() const;
    bool pooled = false;

protected:
    void Started() override;
    void FixedStep() override;

private:
    float alpha = 0;  // kept apart from the image, which may be shared or missing
};
