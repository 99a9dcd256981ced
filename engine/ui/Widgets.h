#pragma once
// The drawable and touchable elements of the canvas: Image, Text, Button and DragHandler.
// Elements draw by layer (core/DrawLayer.h), then in hierarchy order (parents before children,
// siblings in order), so the last drawn is the topmost. Positions are canvas units relative to
// the parent.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Color.h"
#include "core/Component.h"
#include "core/DrawLayer.h"
#include "core/Handle.h"
#include "core/Math.h"
#include "resources/Resources.h"

// Something that takes up a rectangle of the canvas: what hit testing looks at.
class Graphic : public Component {
public:
    Vec2 size{100, 100};
    Vec2 pivot{0.5f, 0.5f};
    Color color = Color::White();
    bool raycastTarget = true;
    // True if the canvas point lies inside this element's (transformed) rectangle, or for an
    // image of a round picture inside the ellipse that fills the rectangle.
    bool Contains(Vec2 canvasPoint) const;
};

class Image : public Graphic {
public:
    enum class FillMethod { None, Horizontal, Vertical, Radial360 };
    std::shared_ptr<const Sprite> sprite;     // none: a plain rectangle of `color`
    std::shared_ptr<const Material> material; // kit shading of the sprite's kit mask
    Color kitColor = Color::White();          // what the kit is tinted with
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;
    bool flipX = false;

    void SetSprite(std::shared_ptr<const Sprite> s, bool nativeSize = true);
    void SetNativeSize();
};

class Text : public Graphic {
public:
    enum class Align { Left, Center, Right };
    std::string text;
    float fontSize = 28;
    bool bold = false;
    Align align = Align::Center;
    Text() { raycastTarget = false; color = Color::Black(); }
};

// A button that is not interactable ignores taps and looks so: its picture is drawn greyed and
// half clear (its colour times 0.78 grey, alpha times 0.5) until it can be used again. The look
// follows each change of `interactable` at once (and again whenever the button is shown), so a
// button costs no frame of its own.
class Button : public Component {
public:
    // Reads and assigns as a bool.
    class Interactable {
    public:
        explicit Interactable(Button& b) : button(b) {}
        Interactable(const Interactable&) = delete;
        Interactable& operator=(const Interactable&) = delete;
        Interactable& operator=(bool v) {
            if (v != value) {
                value = v;
                button.ShowState();
            }
            return *this;
        }
        operator bool() const { return value; }

    private:
        Button& button;
        bool value = true;
    };
    Interactable interactable{*this};
    std::vector<std::function<void()>> onClick;
    void AddListener(std::function<void()> fn) { onClick.push_back(std::move(fn)); }
    void Click();  // what a tap does; flows and the event system call it

protected:
    void Enabled() override { ShowState(); }

private:
    void ShowState();
    bool greyed = false;
    Color kept;  // the picture's own colour while it is drawn greyed
};

// Receives the drag events of the element it sits on (the element under the pointer when the
// drag began). Positions are window pixels.
class DragHandler : public Component {
public:
    std::function<void(Vec2)> onBeginDrag, onDrag, onEndDrag;
};

// Every shown Graphic of the active scene and then of the kept objects, in draw order, filled
// into OUT (reused frame to frame).
struct GraphicAt {
    const Graphic* graphic;
    Affine2 world;
    DrawLayer layer;
};
// SCRATCH is working room, kept by the caller with OUT.
void CollectShownGraphics(std::vector<GraphicAt>& out, std::vector<GraphicAt>& scratch);

// Hit testing and dispatch of touches to the canvas elements, once per frame.
class UiEvents {
public:
    static UiEvents& GetInstance();
    // The topmost shown raycast target under the canvas point, or null.
    Graphic* HitTest(Vec2 canvasPoint) const;
    void ProcessTouches();
    void Reset();

private:
    // By handle: a touch may outlive what it began on, and a new element in the same memory
    // must not take the press over.
    struct Press {
        int finger;
        Handle<Graphic> target;
        Handle<DragHandler> drag;
    };
    std::vector<Press> presses;
};
