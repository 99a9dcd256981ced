#include "FrameManager.h"

#include "core/GameObject.h"
#include "ui/Widgets.h"

FrameManager::FrameManager(float stayTime, std::string eventKey, std::string spritePath)
    : StayTime(stayTime), EventKey(std::move(eventKey)), SpritePath(std::move(spritePath)) {}

void FrameManager::Created() {
    Frame = gameObject()->GetComponent<Image>();
    if (Frame || SpritePath.empty()) return;
    // A missing picture has already been logged by Resources; without an Image the frame draws
    // nothing rather than a blank rectangle.
    auto sprite = Resources::LoadSprite(SpritePath);
    if (!sprite) return;
    Frame = gameObject()->AddComponent<Image>();
    Frame->raycastTarget = false;  // figures never take the touches meant for the controls
    Frame->SetSprite(std::move(sprite), true);
}

Image* FrameManager::ResolveFrame() {
    if (!Frame && gameObject()) Frame = gameObject()->GetComponent<Image>();
    return Frame;
}

void FrameManager::LoadFrameData(Color color, const std::shared_ptr<const Material>& targetMaterial) {
    Image* image = ResolveFrame();
    if (!image || !targetMaterial) return;
    image->material = targetMaterial;
    image->kitColor = color;
}
