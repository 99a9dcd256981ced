#pragma once
// One frame of a flip-book animation: a component on the frame's own image object, with the
// time the frame stays visible and an optional event name. Playing an animation only switches
// which frame object is shown; the pictures are never swapped.
#include <memory>
#include <string>

#include "core/Color.h"
#include "core/Component.h"
#include "resources/Resources.h"

class Image;

class FrameManager : public Component {
public:
    static constexpr float DEFAULT_STAY_TIME = 0.15f;

    FrameManager() = default;
    // SPRITEPATH, when given and the object has no Image yet, is loaded through Resources when the
    // component is created; a missing picture leaves the frame without an image (it shows nothing).
    explicit FrameManager(float stayTime, std::string eventKey = {}, std::string spritePath = {});

    float StayTime = DEFAULT_STAY_TIME;  // seconds the frame stays visible
    Image* Frame = nullptr;              // the frame's picture, from the frame's own object
    std::string EventKey;                // empty: no event
    std::string SpritePath;

    // Applies a team's kit: with a material, the picture takes it and COLOR as its kit colour;
    // without one the frame is left as it is.
    void LoadFrameData(Color color, const std::shared_ptr<const Material>& targetMaterial);
    void SetEvent(std::string key) { EventKey = std::move(key); }
    bool HasEvent() const { return !EventKey.empty(); }

    // Finds the picture on the frame's object if it is not known yet; may still be null.
    Image* ResolveFrame();

protected:
    void Created() override;
};
