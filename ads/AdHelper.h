#pragma once
// Tracks the video-ad service's placements and shows them: the rewarded video that retries a
// lost challenge (the challenge-end screen) and an interstitial placement. One instance, on an
// object "AdHelper" of its own kept across scene loads.
//
// A finished retry video is held (HasPendingReward) until the menu takes it through
// AdMediationManager::TakePendingReward(), which hands it on as a reward for a retry.
#include <optional>
#include <string>

#include "ads/AdServices.h"
#include "core/Component.h"

class AdHelper : public Component, public VideoAdListener {
public:
    // The instance; makes a new object "AdHelper" with the component if there is none.
    static AdHelper& GetInstance();
    // The instance or null, without making one.
    static AdHelper* Existing();

    bool videoAdActive = true;
    bool interstitialAvailable = false;
    bool rewardAvailable = false;
    // The purpose given with the last rewarded video: true for a power-up, false for a retry.
    bool isRewardedPowerUp = false;
    // The interstitial's show options, made once with the instance (no callback attached).
    VideoAdService::ShowOptions interstitialShowOptions;

    bool CheckRewardAvailable() const;
    void ShowRewardAd(bool isPowerUp);
    void ShowInterstitialAd();

    // The watched rewarded video waiting for the menu (its purpose), taken once.
    std::optional<bool> TakePendingReward();
    bool HasPendingReward() const { return pendingReward.has_value(); }

    // VideoAdListener
    void OnVideoAdReady(const std::string& placementId) override;
    void OnVideoAdError(const std::string& message) override;
    void OnVideoAdStart(const std::string& placementId) override;
    void OnVideoAdFinished(const std::string& placementId, ShowResult result) override;

protected:
    void Created() override;
    void Frame() override;
    void Destroyed() override;

private:
    bool IsInstance() const;
    bool listening = false;
    bool awaitingReward = false;  // a video of ShowRewardAd is playing
    std::optional<bool> pendingReward;
};
