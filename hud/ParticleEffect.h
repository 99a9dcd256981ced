#pragma once
// Celebration effects in canvas units: the ribbon burst of a boundary (from the bottom centre for
// a four, from both bottom corners for a six) and the pulsing rings of a display element.
#include <memory>
#include <vector>

#include "core/Color.h"
#include "core/GameObject.h"
#include "core/Handle.h"
#include "core/Math.h"

class Image;
struct Sprite;

// One flying paper ribbon: thrown up, turning, falling back under gravity; put away (hidden,
// for the next burst to throw again) below y -500.
class Ribbon : public Component {
public:
    static constexpr float GRAVITY = 10;
    Image* RibbonImage = nullptr;
    float spdX = 0, spdY = 0, spdR = 0;
    float timer = 0;

    // Throws it from AT with a colour, speeds, spin and size of its own.
    void Launch(Vec2 at);
    bool Flying() const { return gameObject()->IsShownSelf(); }

protected:
    void Created() override;
    void FixedStep() override;
};

class ParticleEffect : public Component {
public:
    // The ribbon template: makes an Image and a Ribbon on the object it is given. Empty: a plain one.
    GameObject::Template PF_Ribbon;
    std::vector<std::shared_ptr<const Sprite>> RibbonSprtes;
    int ParticlaCount = 24;  // ribbons per burst point

    // One burst; isDouble (a six) throws from both sides.
    void StartEfect(bool isDouble);

    // The default template and pictures.
    static void DefaultRibbon(GameObject& obj);
    static std::vector<std::shared_ptr<const Sprite>> DefaultRibbonSprites();

protected:
    void Started() override;

private:
    void Burst(Vec2 at);
    // A ribbon that is not flying, made (hidden) when every one is in the air.
    Ribbon* FreeRibbon();
    Ribbon* MakeRibbon();
    // The ribbons, made once and thrown again and again: a boundary makes no objects.
    std::vector<Handle<Ribbon>> pool;
};

// Two rings that take turns growing and fading on a display element while it is visible.
class BorderEmitter : public Component {
public:
    Image* R1 = nullptr;
    Image* R2 = nullptr;
    float MaxScale = 1.2f;
    Vec2 finalScale{1.2f, 1.2f};
    float fadeSpeed = 0.05f;

protected:
    void Created() override;
    void Enabled() override;
    void Frame() override;

private:
    void Pulse(Image* ring, Image* other, float factor);
};
