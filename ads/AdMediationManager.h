#pragma once
// Drives the ad-mediation service: the bottom banner of the menu, the interstitials of the match
// and the rewarded videos that earn a power-up. One instance for the whole run, on an object of
// its own kept across scene loads (a second copy from a later scene load removes itself).
//
// The reward hand-off: the service's reward event only sets `videoAdRewardRewarded`. The reward
// is held, across frames and scene loads if need be, until the menu controller takes it with
// TakePendingReward() from its own frame step and grants it (RewardPowerUpReceived). One view
// earns one reward: a second report of a view is dropped with a log line.
#include <optional>
#include <string>

#include "ads/AdServices.h"
#include "core/Component.h"

class GameObject;

class AdMediationManager : public Component, public AdMediationListener {
public:
    // The single instance, or null when none has been made.
    static AdMediationManager* Instance();
    // The single instance; makes it on an object "AdMediationManager" of its own if there is none.
    static AdMediationManager& GetInstance();

    // Set by the service's reward event, cleared when the reward is taken.
    bool videoAdRewardRewarded = false;
    // The quick-challenge screen's background (scene data), as a path looked up in the running
    // scene when the banner loads: a pointer would outlive the menu scene that owns the object.
    std::string QCScreenBG;

    void ShowInterstitialAd();
    void ShowRewardBasedVideo();
    bool HasRewardedVideo() const;
    // True while an ad of either service covers the game: the screens below leave the back key
    // and their other controls alone, so that closing a pop-up under a video cannot cost its reward.
    static bool IsAdOnScreen();
    void ShowBannerAd();
    void HideBannerAd();
    void LoadBannerAd();
    void CheckConsennt();

    // The reward waiting for the menu: true for a power-up (this manager's rewarded video), false
    // for a challenge retry (AdHelper's video); empty when none waits. Taking it clears it, so
    // each watched video is granted once, and logs "ad_rewarded" {"kind": "powerup" | "retry"}.
    // Called by the menu controller every frame. A retry reward with no lost tournament match
    // waiting for it (the active record is not an unwon tournament match) is dropped with a log
    // line.
    std::optional<bool> TakePendingReward();
    bool HasPendingReward() const;

    // The banner load runs this long after the manager starts.
    float consentDelaySeconds = 4.0f;

    // AdMediationListener: the service's events, on the main thread.
    void OnInterstitialReady() override;
    void OnInterstitialLoadFailed(const std::string& error) override;
    void OnInterstitialShowFailed(const std::string& error) override;
    void OnInterstitialClosed() override;
    void OnRewardedVideoClosed() override;
    void OnRewardedVideoRewarded(const std::string& placement) override;
    void OnRewardedVideoShowFailed(const std::string& error) override;
    void OnBannerLoaded() override;
    void OnBannerLoadFailed(const std::string& error) override;
    void OnBannerClicked() override;
    void OnBannerScreenPresented() override;
    void OnBannerScreenDismissed() override;
    void OnBannerLeftApplication() override;

protected:
    void Created() override;
    void Enabled() override;
    void Started() override;
    void Frame() override;
    void Disabled() override;
    void Destroyed() override;

private:
    Sequence ConsentAfterDelay();
    bool IsInstance() const;
    bool subscribed = false;
    bool interstitialRequested = false;  // a load is on its way
    bool bannerRequested = false;        // loaded once per run
    bool bannerHidden = false;           // the menu asked for it hidden
    bool heldRewardLogged = false;
    int heldFrames = 0;
    bool rewardedViewOpen = false;  // a rewarded video this manager showed has not yet rewarded
};
