#include "ads/VideoAdIntegration.h"

#include "ads/AdConfig.h"
#include "ads/AdServices.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Registry.h"

namespace {
struct IntegrationSlot {
    VideoAdIntegration* instance = nullptr;
};
}  // namespace

VideoAdIntegration::VideoAdIntegration() : androidID(AdConfig::AndroidId()) {}

std::string VideoAdIntegration::VideoAdGameId() { return AdConfig::VideoAdGameId(); }

void VideoAdIntegration::InitializeWithGameId() { AdServices::Video().Initialize(VideoAdGameId()); }

VideoAdIntegration* VideoAdIntegration::Instance() { return Registry::Get<IntegrationSlot>().instance; }

void VideoAdIntegration::Created() {
    auto& slot = Registry::Get<IntegrationSlot>();
    if (slot.instance && slot.instance != this) {
        // Kept across loads, a copy from every later load would pile up.
        Log::Debug("ads: a second VideoAdIntegration removes itself");
        gameObject()->DestroyComponent(this);
        return;
    }
    slot.instance = this;
    gameObject()->KeepAcrossScenes();
}

void VideoAdIntegration::Destroyed() {
    if (!Registry::Has<IntegrationSlot>()) return;
    auto& slot = Registry::Get<IntegrationSlot>();
    if (slot.instance == this) slot.instance = nullptr;
}

void VideoAdIntegration::Started() {
    if (Instance() != this) return;
    // An empty identifier can initialise nothing: the game's own identifier stands in for it.
    const std::string& id = androidID.empty() ? VideoAdGameId() : androidID;
    Log::Debug("ads: initialising the video service with " + id);
    AdServices::Video().Initialize(id);
}

Sequence VideoAdIntegration::ShowBannerWhenReady() {
    while (!AdServices::Video().IsReady(placementId)) co_await WaitSeconds(0.5f);
    Log::Debug("ads: video banner placement ready (not shown)");
}

void VideoAdIntegration::HideBanner() { AdServices::Video().HideBanner(); }
