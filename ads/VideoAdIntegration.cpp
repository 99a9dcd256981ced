/*
 * Keeps one component across scenes that initialises the video-ad service when it starts. PlaceIn
 * returns the kept one or creates it, Created claims the registry's place, Started acts only for
 * the holder of that place, and Destroyed gives it up.
 */
#include "ads/VideoAdIntegration.h"

#include "ads/AdConfig.h"
#include "ads/AdServices.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Registry.h"
#include "core/Scene.h"


// Read once here, so a later change of the setting does not reach this component; VideoAdGameId
// asks the settings on each call.
VideoAdIntegration::VideoAdIntegration() : androidID(AdConfig::AndroidId()) {}

std::string VideoAdIntegration::VideoAdGameId() { return AdConfig::VideoAdGameId(); }

// Goes straight to the game identifier and ignores androidID, unlike Started.
void VideoAdIntegration::InitializeWithGameId() { AdServices::Video().Initialize(VideoAdGameId()); }

VideoAdIntegration* VideoAdIntegration::Instance() { return Registry::Instance<VideoAdIntegration>(); }

VideoAdIntegration* VideoAdIntegration::PlaceIn(GameObject* sceneRoot) {
    if (auto* kept = Instance()) return kept;
    if (!sceneRoot || !sceneRoot->GetScene()) {
        Log::Warn("ads: no scene to place the video-ad integration in");
        return nullptr;
    }
    return sceneRoot->GetScene()->CreateObject("VideoAdIntegration")->AddComponent<VideoAdIntegration>();
}

void VideoAdIntegration::Created() {
    // Kept across loads, a copy from every later load would pile up.
    if (!Registry::Claim(this, "VideoAdIntegration")) return;
    gameObject()->KeepAcrossScenes();
}

void VideoAdIntegration::Destroyed() {
    Registry::Release(this);
}

void VideoAdIntegration::Started() {
    // A copy whose claim failed must not initialise the service a second time.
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
