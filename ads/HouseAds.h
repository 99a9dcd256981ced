#pragma once
// The game's own ad provider, the house ads, serving both ad services: a full-screen
// interstitial page (its close button comes after a short delay), a rewarded video that counts
// down and can be skipped (a skip earns nothing) and a bottom banner, all promoting Run Chase
// Cricket itself. They are drawn over the game by an object "HouseAds" kept across scenes.
//
// Whether an ad loads, how long it takes and whether it fails come from the application
// settings (ads/AdConfig.h), read when a load ends or a show begins, so tests and flows can make
// an ad ready, missing or failing at any time. Every event is queued and delivered in the view's
// frame, on the main thread.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "ads/AdConfig.h"
#include "ads/AdServices.h"

class GameObject;
class Image;
class Text;
struct Sprite;

class HouseAds : public AdMediationService, public VideoAdService {
public:
    static HouseAds& GetInstance();
    HouseAds();
    ~HouseAds() override;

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
    void Subscribe(AdMediationListener* listener) override;
    void Unsubscribe(AdMediationListener* listener) override;
    // Both services share the one page: an ad of either covers the game.
    bool IsShowingAd() const override { return page.kind != Page::NONE; }

    // VideoAdService
    void Initialize(const std::string& gameId) override;
    bool IsInitialized() const override { return videoInitialized; }
    bool IsReady(const std::string& placementId) const override;
    void Show(const std::string& placementId) override;
    void Show(const std::string& placementId, const ShowOptions& options) override;
    void AddListener(VideoAdListener* listener) override;
    void RemoveListener(VideoAdListener* listener) override;

    // What is on the screen now.
    enum class Page { NONE, INTERSTITIAL, REWARDED_VIDEO, PROMO };
    Page OpenPage() const { return page.kind; }
    bool MediationInitialized() const { return mediationInitialized; }
    bool BannerLoaded() const { return banner.state == Slot::READY; }
    bool BannerShown() const;
    bool CloseButtonShown() const;
    bool VideoCompleted() const { return page.completed; }
    float VideoSecondsLeft() const;

    // The player's actions on the pages (their buttons call these; flows tap the buttons).
    void ClosePage();   // the close button: interstitial, promo, or a video that has finished
    void SkipVideo();   // the skip button of the rewarded video: no reward
    void ClickBanner(); // opens the banner's promotion page
    // The phone's back key, wherever the game is: over an open page it closes an interstitial or
    // a promotion once its close button shows (a rewarded video only through its own buttons) and
    // answers true, the key being the ad's; with no page open it answers false.
    bool BackKey();

    // The view's frame: runs the timers, then hands the queued events to the listeners.
    void Advance(float seconds);
    void DeliverEvents();
    // Posts an event for the next delivery; safe from any thread.
    void Post(std::function<void()> event);

    // The view object, made on first need (null until then).
    GameObject* View() const { return view; }
    void ForgetView();  // the view object is going away

private:
    struct Slot {
        enum State { EMPTY, LOADING, READY, RETRY_WAIT };
        State state = EMPTY;
        float timer = 0;
    };
    enum class Service { MEDIATION, VIDEO };
    struct OpenAd {
        Page kind = Page::NONE;
        Service service = Service::MEDIATION;
        std::string placement;
        ShowOptions options;
        float elapsed = 0;
        float videoLength = 0;
        float closeDelay = 0;
        float autoClose = 0;
        float completedAt = 0;
        bool completed = false;
        int creative = 0;
    };

    void StartLoad(Slot& slot);
    // Moves a slot's timers on; returns the fill when a load ends this step (READY otherwise).
    bool StepSlot(Slot& slot, float seconds, AdConfig::Kind kind, AdConfig::Fill& outcome);
    Slot* VideoSlot(const std::string& placementId);
    const Slot* VideoSlot(const std::string& placementId) const;
    static AdConfig::Kind VideoKind(const std::string& placementId);
    void OpenPage(Page kind, Service service, const std::string& placement, const ShowOptions& options);
    void EndPage(VideoAdListener::ShowResult result);
    void ForEachMediation(const std::function<void(AdMediationListener&)>& fn);
    void ForEachVideo(const std::function<void(VideoAdListener&)>& fn);
    void PostMediation(std::function<void(AdMediationListener&)> fn);
    void PostVideo(std::function<void(VideoAdListener&)> fn);

    // The view: built once, kept across scenes.
    void EnsureView();
    void RefreshView();
    void BuildBanner(GameObject* root);
    void BuildPage(GameObject* root);

    bool mediationInitialized = false;
    bool rewardedUnit = false, interstitialUnit = false, bannerUnit = false;
    Slot interstitial, rewarded, banner;
    bool bannerWanted = true;  // hidden on request, even while it is still loading

    bool videoInitialized = false;
    std::string videoGameId;
    Slot videoInterstitial, videoRewarded, videoBanner;

    OpenAd page;
    int creativeCounter = 0;

    std::vector<AdMediationListener*> mediationListeners;
    std::vector<VideoAdListener*> videoListeners;
    std::mutex queueMutex;
    std::vector<std::function<void()>> queue;
    std::vector<std::function<void()>> spareBatch;  // storage a delivered batch hands back

    GameObject* view = nullptr;
    GameObject* bannerObj = nullptr;
    GameObject* pageObj = nullptr;
    GameObject* interstitialObj = nullptr;
    GameObject* videoObj = nullptr;
    GameObject* closeObj = nullptr;
    GameObject* videoBall = nullptr;
    Image* videoBatsman = nullptr;
    std::shared_ptr<const Sprite> batsmanReady, batsmanSwung;
    Text* videoCall = nullptr;
    GameObject* videoProgress = nullptr;
    Text* closeCountdown = nullptr;
    Text* videoCountdown = nullptr;
    Text* videoDone = nullptr;
    int lastCountdown = -1;
};
