#pragma once
// Initialises the video-ad service when its scene starts and holds the service's identifiers.
// Kept across scene loads; a second copy from a later scene load removes itself.
#include <string>

#include "core/Component.h"

class GameObject;

class VideoAdIntegration : public Component {
public:
    // The identifier this component initialises the service with ("ads-android-id"; "" means
    // the game's own identifier, VideoAdGameId()).
    std::string androidID;
    std::string placementId = "Banner";

    static constexpr const char* placementRewardId = "rewardedVideo";
    static constexpr const char* placementInterestitialId = "video";
    // The game identifier issued by the video-ad service ("ads-video-game-id", 7 digits).
    static std::string VideoAdGameId();
    // Initialises the service with VideoAdGameId(), as the inventory rows do before a video.
    static void InitializeWithGameId();

    static VideoAdIntegration* Instance();
    // Places the integration in the scene of SCENEROOT (the menu scene's root object) on an
    // object "VideoAdIntegration" of its own, unless one is already kept from an earlier scene.
    // It initialises the service with the game identifier setting when it starts.
    static VideoAdIntegration* PlaceIn(GameObject* sceneRoot);

    // Waits, checking every 0.5 s, until the banner placement is ready, then ends without
    // showing it. Nothing in the game starts it.
    Sequence ShowBannerWhenReady();
    // Hides the service's banner. Nothing in the game calls it.
    void HideBanner();

    VideoAdIntegration();

protected:
    void Created() override;
    void Started() override;
    void Destroyed() override;
};
