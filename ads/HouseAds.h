#pragma once
// The game's own ad provider, the house ads, serving both ad services: a full-screen
// interstitial page (its close button comes after a short delay), a rewarded video that counts
// down and can be skipped (a skip earns nothing) and a bottom banner, all promoting Run Chase
// Cricket itself. One per run, owned by the registry.
//
// Whether an ad loads, how long it takes and whether it fails come from the application
// settings (ads/AdConfig.h), read when a load ends or a show begins, so tests and flows can make
// an ad ready, missing or failing at any time. The clocks are in ads/HouseAdTimers.h, the look
// in ads/HouseAdsView.h, whose frame runs Tick; every event is queued and delivered there.
#include <string>
#include <vector>

#include "ads/AdEvents.h"
#include "ads/AdServices.h"
#include "ads/HouseAdTimers.h"
#include "ads/HouseAdsView.h"
#include "core/Handle.h"

class HouseAds : public AdMediationService, public VideoAdService {
public:
    static HouseAds& GetInstance();

    // AdMediationService
    void Init(const std::string& appKey, const std::vector<std::string>& adUnits) override;
    void ValidateIntegration() override;
    void LoadBanner(BannerSize size, BannerPosition position) override;
    void DisplayBanner() override;
    void HideBanner() override;  // both services share the one bottom banner
    bool IsInterstitialReady() const override;
    void ShowInterstitial() override;
    void LoadInterstitial() override;
    bool IsRewardedVideoAvailable() const override;
    void ShowRewardedVideo() override;
    void Subscribe(AdMediationListener* listener) override { mediationListeners.Add(listener); }
    void Unsubscribe(AdMediationListener* listener) override { mediationListeners.Remove(listener); }
    // Both services share the one page: an ad of either covers the game.
    bool IsShowingAd() const override { return page.clock.IsOpen(); }

    // VideoAdService
    void Initialize(const std::string& gameId) override;
    bool IsInitialized() const override { return videoInitialized; }
    bool IsReady(const std::string& placementId) const override;
    void Show(const std::string& placementId) override;
    void Show(const std::string& placementId, const ShowOptions& options) override;
    void AddListener(VideoAdListener* listener) override { videoListeners.Add(listener); }
    void RemoveListener(VideoAdListener* listener) override { videoListeners.Remove(listener); }

    // What is on the screen now.
    using Page = HousePage;
    Page OpenPage() const { return page.clock.Kind(); }
    bool BannerShown() const { return banner.Ready() && bannerWanted; }
    bool CloseButtonShown() const { return page.clock.CloseButtonShown(); }
    float VideoSecondsLeft() const { return page.clock.VideoSecondsLeft(); }

    // The player's actions on the pages (their buttons call these; flows tap the buttons).
    void ClosePage();   // the close button: interstitial, promo, or a video that has finished
    void SkipVideo();   // the skip button of the rewarded video: no reward
    void ClickBanner(); // opens the banner's promotion page
    // The phone's back key, wherever the game is: over an open page it closes an interstitial or
    // a promotion once its close button shows (a rewarded video only through its own buttons) and
    // answers true, the key being the ad's; with no page open it answers false.
    bool BackKey();

    // The main loop's step, from the view's frame: runs the timers, then hands the events queued
    // so far to the listeners.
    void Tick(float seconds);

private:
    enum class Service { MEDIATION, VIDEO };
    struct OpenAd {
        PageClock clock;
        Service service = Service::MEDIATION;
        std::string placement;
        ShowOptions options;
        int creative = 0;
    };

    void Advance(float seconds);
    void StepMediationLoads(float seconds);
    void StepVideoLoads(float seconds);
    AdLoadTimer* VideoLoad(const std::string& placementId);
    const AdLoadTimer* VideoLoad(const std::string& placementId) const;
    static AdConfig::Kind VideoKind(const std::string& placementId);
    void OpenPage(Page kind, Service service, const std::string& placement, const ShowOptions& options);
    void EndPage(VideoAdListener::ShowResult result);
    void PostMediation(std::function<void(AdMediationListener&)> fn);
    void PostVideo(std::function<void(VideoAdListener&)> fn);

    // The view: made on first need, kept across scenes, made anew if it is ever destroyed.
    HouseAdsView* EnsureView();
    void RefreshView();

    bool mediationInitialized = false;
    bool rewardedUnit = false, interstitialUnit = false, bannerUnit = false;
    AdLoadTimer interstitial, rewarded, banner;
    bool bannerWanted = true;  // hidden on request, even while it is still loading

    bool videoInitialized = false;
    std::string videoGameId;
    AdLoadTimer videoInterstitial, videoRewarded, videoBanner;

    OpenAd page;
    int creativeCounter = 0;

    AdListeners<AdMediationListener> mediationListeners;
    AdListeners<VideoAdListener> videoListeners;
    AdEventQueue events;

    Handle<HouseAdsView> view;
};
