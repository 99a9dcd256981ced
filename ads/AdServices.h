#pragma once
// The two ad services the game calls, as interfaces: the ad-mediation service (banner,
// interstitials, rewarded videos) and the video-ad service (placements and listeners). The game
// ships one provider of its own for both, the house ads (ads/HouseAds.h); AdServices hands out
// whichever provider is plugged in.
//
// The game runs on one thread. A provider calls the game's listeners from a frame hook on the
// main loop (HouseAds queues every event and delivers it in its view's frame), never from inside
// the call that caused the event.
#include <functional>
#include <string>
#include <vector>

// Receives the ad-mediation service's events. Every handler is optional.
class AdMediationListener {
public:
    virtual ~AdMediationListener() = default;
    virtual void OnInterstitialReady() {}
    virtual void OnInterstitialLoadFailed(const std::string& error) { (void)error; }
    virtual void OnInterstitialShowFailed(const std::string& error) { (void)error; }
    virtual void OnInterstitialClosed() {}
    virtual void OnRewardedVideoClosed() {}
    virtual void OnRewardedVideoRewarded(const std::string& placement) { (void)placement; }
    virtual void OnRewardedVideoShowFailed(const std::string& error) { (void)error; }
    virtual void OnBannerLoaded() {}
    virtual void OnBannerLoadFailed(const std::string& error) { (void)error; }
    virtual void OnBannerClicked() {}
    virtual void OnBannerScreenPresented() {}
    virtual void OnBannerScreenDismissed() {}
    virtual void OnBannerLeftApplication() {}
};

class AdMediationService {
public:
    enum class BannerSize { STANDARD };  // 320 x 50 on a phone, the full width of our canvas
    enum class BannerPosition { BOTTOM, TOP };

    virtual ~AdMediationService() = default;
    virtual void Init(const std::string& appKey, const std::vector<std::string>& adUnits) = 0;
    virtual void ValidateIntegration() = 0;
    virtual void LoadBanner(BannerSize size, BannerPosition position) = 0;
    virtual void DisplayBanner() = 0;
    virtual void HideBanner() = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual void ShowInterstitial() = 0;
    virtual void LoadInterstitial() = 0;
    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual void ShowRewardedVideo() = 0;
    // True while one of this service's ads covers the game (the back key is then the ad's).
    virtual bool IsShowingAd() const { return false; }
    // A listener is subscribed at most once; it must unsubscribe before it dies.
    virtual void Subscribe(AdMediationListener* listener) = 0;
    virtual void Unsubscribe(AdMediationListener* listener) = 0;
};

// Receives the video-ad service's reports about its placements.
class VideoAdListener {
public:
    enum class ShowResult { FAILED, SKIPPED, FINISHED };
    virtual ~VideoAdListener() = default;
    virtual void OnVideoAdReady(const std::string& placementId) { (void)placementId; }
    virtual void OnVideoAdError(const std::string& message) { (void)message; }
    virtual void OnVideoAdStart(const std::string& placementId) { (void)placementId; }
    virtual void OnVideoAdFinished(const std::string& placementId, ShowResult result) {
        (void)placementId;
        (void)result;
    }
};

const char* ToString(VideoAdListener::ShowResult result);

class VideoAdService {
public:
    // What a show may carry along: a callback for the result of that one show (may be empty).
    struct ShowOptions {
        std::function<void(VideoAdListener::ShowResult)> resultCallback;
    };

    virtual ~VideoAdService() = default;
    virtual void Initialize(const std::string& gameId) = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool IsReady(const std::string& placementId) const = 0;
    virtual void Show(const std::string& placementId) = 0;
    virtual void Show(const std::string& placementId, const ShowOptions& options) = 0;
    // True while one of this service's videos covers the game.
    virtual bool IsShowingAd() const { return false; }
    // A listener is added at most once; it must remove itself before it dies.
    virtual void AddListener(VideoAdListener* listener) = 0;
    virtual void RemoveListener(VideoAdListener* listener) = 0;
    virtual void HideBanner() = 0;
};

// Which provider serves each kind of service: the house ads unless a test plugs in another.
class AdServices {
public:
    static AdMediationService& Mediation();
    static VideoAdService& Video();
    // Null puts the house ads back. The caller keeps the provider alive while it is plugged in.
    static void SetMediation(AdMediationService* service);
    static void SetVideo(VideoAdService* service);
    // Takes LISTENER off the video-ad service's list without making a provider: safe from a
    // component's Destroyed hook while the single instances are being thrown away.
    static void LeaveVideo(VideoAdListener* listener);
};
