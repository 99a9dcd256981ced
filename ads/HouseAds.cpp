/*
 * Runs two ad services over a shared page, a shared banner view and one event queue. Init and
 * Initialize switch the services on separately, and each keeps its own load timers. A show call
 * checks its service, the page and the timer, then opens the page or posts a failure. Tick, called
 * from the view's frame, moves the loads and the page's clock and then drains the queue, so a view
 * must exist before a timer can run or a listener can hear anything. Ending a page clears the
 * shared state first and then posts the result to the service that opened it.
 */
#include "ads/HouseAds.h"

#include <cstdio>

#include "core/Log.h"
#include "core/Registry.h"

namespace {
// These texts are literals that last for the whole run, so a queued event may hold the bare
// pointer until it is delivered.
constexpr const char* kMissingError = "no fill: the house ads have nothing to show";
constexpr const char* kFailingError = "house ads: server error 520";
constexpr const char* kShowFailedError = "house ads: the ad could not be played";
constexpr const char* kBusyError = "house ads: another ad is on the screen";

// Meant for a load that did not succeed: every fill except MISSING gets the server error text, so
// callers test for READY first.
const char* ErrorOf(AdConfig::Fill fill) { return fill == AdConfig::Fill::MISSING ? kMissingError : kFailingError; }
}  // namespace

HouseAds& HouseAds::GetInstance() { return Registry::Get<HouseAds>(); }

// ---------------------------------------------------------------------------------------------
// Events

// Both make sure a view exists, whose frame delivers what they post.
void HouseAds::PostMediation(std::function<void(AdMediationListener&)> fn) {
    EnsureView();
    // The listeners are walked when the event is drained, not when it is posted, so the list as it
    // stands at delivery decides who is told.
    events.Post([this, fn = std::move(fn)] { mediationListeners.ForEach(fn); });
}
void HouseAds::PostVideo(std::function<void(VideoAdListener&)> fn) {
    EnsureView();
    events.Post([this, fn = std::move(fn)] { videoListeners.ForEach(fn); });
}

void HouseAds::Tick(float seconds) {
    // The timers run before the queue is drained, so what they post goes out in the same frame.
    // The other way round it would wait for the next one.
    Advance(seconds);
    events.Drain();
}

// ---------------------------------------------------------------------------------------------
// The ad-mediation service

void HouseAds::Init(const std::string& appKey, const std::vector<std::string>& adUnits) {
    // Only the first accepted call counts. Ad units named in a later call are not added.
    if (mediationInitialized) {
        Log::Debug("house ads: the mediation service is already initialised");
        return;
    }
    // A refused key leaves the service uninitialised, so a later call with a well-formed key can
    // still start it.
    if (!AdConfig::IsAppKey(appKey)) {
        Log::Error("house ads: '" + appKey + "' is not an application key (9 lower-case hex characters); no ads");
        return;
    }
    mediationInitialized = true;
    for (const auto& u : adUnits) {
        if (u == AdConfig::kUnitRewardedVideo) rewardedUnit = true;
        else if (u == AdConfig::kUnitInterstitial) interstitialUnit = true;
        else if (u == AdConfig::kUnitBanner) bannerUnit = true;
        else Log::Warn("house ads: unknown ad unit '" + u + "' ignored");
    }
    // Rewarded videos are fetched by the service itself; the game only asks whether one is there.
    if (rewardedUnit) rewarded.StartLoad();
    // Nothing is posted on this path, so the view has to be asked for here. Without its frame the
    // rewarded load just started would never move on.
    EnsureView();
    Log::Debug("house ads: mediation initialised");
}

void HouseAds::ValidateIntegration() {
    Log::Debug(std::string("house ads: integration ") + (mediationInitialized ? "initialised" : "NOT initialised") +
               ", units:" + (rewardedUnit ? " rewardedvideo" : "") + (interstitialUnit ? " interstitial" : "") +
               (bannerUnit ? " banner" : ""));
}

void HouseAds::LoadBanner(BannerSize, BannerPosition position) {
    if (!mediationInitialized || !bannerUnit) {
        PostMediation([](AdMediationListener& l) { l.OnBannerLoadFailed("house ads: banner unit not initialised"); });
        return;
    }
    if (position != BannerPosition::BOTTOM) Log::Warn("house ads: only a bottom banner is drawn");
    // A banner already loading or loaded is left alone, so a repeated call brings no second load
    // and no second event.
    if (!banner.Busy()) banner.StartLoad();
}

void HouseAds::DisplayBanner() {
    // The wish is kept even when no banner is loaded yet. BannerShown needs both, so the banner
    // appears in the step in which its load succeeds.
    bannerWanted = true;
    RefreshView();
}

void HouseAds::HideBanner() {
    // Only the wish changes. The loaded banner is kept, and DisplayBanner can bring it back
    // without a new load.
    bannerWanted = false;
    RefreshView();
}

bool HouseAds::IsInterstitialReady() const { return mediationInitialized && interstitial.Ready(); }

void HouseAds::LoadInterstitial() {
    if (!mediationInitialized || !interstitialUnit) {
        PostMediation([](AdMediationListener& l) { l.OnInterstitialLoadFailed("house ads: interstitial unit not initialised"); });
        return;
    }
    if (!interstitial.Busy()) interstitial.StartLoad();
}

void HouseAds::ShowInterstitial() {
    auto fail = [this](const char* why) {
        PostMediation([why](AdMediationListener& l) { l.OnInterstitialShowFailed(why); });
    };
    // This is tested before the ad is used up, so a call made while another page is open does not
    // cost the loaded interstitial.
    if (page.clock.IsOpen()) return fail(kBusyError);
    if (!IsInterstitialReady()) return fail("house ads: no interstitial loaded");
    // Used up before the failure test, so an ad that fails to play is gone too. Nothing here
    // fetches another: the game has to call LoadInterstitial again.
    interstitial.Use();
    if (AdConfig::FillOf(AdConfig::Kind::INTERSTITIAL) == AdConfig::Fill::FAILING) return fail(kShowFailedError);
    OpenPage(Page::INTERSTITIAL, Service::MEDIATION, AdConfig::kUnitInterstitial, {});
}

bool HouseAds::IsRewardedVideoAvailable() const { return mediationInitialized && rewarded.Ready(); }

void HouseAds::ShowRewardedVideo() {
    auto fail = [this](const char* why) {
        PostMediation([why](AdMediationListener& l) { l.OnRewardedVideoShowFailed(why); });
    };
    if (page.clock.IsOpen()) return fail(kBusyError);
    if (!IsRewardedVideoAvailable()) return fail("house ads: no rewarded video available");
    if (AdConfig::FillOf(AdConfig::Kind::REWARDED) == AdConfig::Fill::FAILING) {
        // The next fetch normally starts in EndPage, but no page opens on this path, so it has to
        // start here.
        rewarded.StartLoad();
        return fail(kShowFailedError);
    }
    rewarded.Use();
    OpenPage(Page::REWARDED_VIDEO, Service::MEDIATION, AdConfig::kUnitRewardedVideo, {});
}

// ---------------------------------------------------------------------------------------------
// The video-ad service

AdConfig::Kind HouseAds::VideoKind(const std::string& p) {
    // Any other name counts as an interstitial. Show turns unknown names away before it asks.
    if (p == "rewardedVideo") return AdConfig::Kind::REWARDED;
    if (p == "Banner") return AdConfig::Kind::BANNER;
    return AdConfig::Kind::INTERSTITIAL;
}

AdLoadTimer* HouseAds::VideoLoad(const std::string& p) {
    if (p == "video") return &videoInterstitial;
    if (p == "rewardedVideo") return &videoRewarded;
    if (p == "Banner") return &videoBanner;
    return nullptr;
}
// Borrows the lookup above, which changes nothing itself, and hands the timer back as const.
const AdLoadTimer* HouseAds::VideoLoad(const std::string& p) const { return const_cast<HouseAds*>(this)->VideoLoad(p); }

void HouseAds::Initialize(const std::string& gameId) {
    if (videoInitialized) {
        if (gameId != videoGameId) Log::Debug("house ads: video service already initialised with " + videoGameId);
        return;
    }
    if (!AdConfig::IsVideoGameId(gameId)) {
        Log::Error("house ads: '" + gameId + "' is not a video game id (7 digits); the video service stays off");
        PostVideo([](VideoAdListener& l) { l.OnVideoAdError("house ads: invalid game id"); });
        return;
    }
    videoInitialized = true;
    videoGameId = gameId;
    // All three placements are fetched without being asked for, unlike the mediation service,
    // which fetches only rewarded videos by itself.
    videoInterstitial.StartLoad();
    videoRewarded.StartLoad();
    videoBanner.StartLoad();
    EnsureView();
    Log::Debug("house ads: video service initialised with " + gameId);
}

bool HouseAds::IsReady(const std::string& p) const {
    const AdLoadTimer* s = VideoLoad(p);
    // This can be true for "Banner" as well, although Show refuses that placement.
    return videoInitialized && s && s->Ready();
}

void HouseAds::Show(const std::string& p) { Show(p, ShowOptions{}); }

void HouseAds::Show(const std::string& p, const ShowOptions& options) {
    // The reason is a string, not a pointer as in the mediation calls, because some reasons are
    // built from the placement name and must outlive this call. A failure posts the error, then
    // the FAILED finish, then the caller's own callback if there is one.
    auto fail = [this, p, options](std::string why) {
        PostVideo([why](VideoAdListener& l) { l.OnVideoAdError(why); });
        PostVideo([p](VideoAdListener& l) { l.OnVideoAdFinished(p, VideoAdListener::ShowResult::FAILED); });
        if (options.resultCallback) {
            auto cb = options.resultCallback;
            events.Post([cb] { cb(VideoAdListener::ShowResult::FAILED); });
        }
    };
    AdLoadTimer* load = VideoLoad(p);
    if (!videoInitialized) return fail("house ads: video service not initialised");
    // The null test alone is not enough: "Banner" has a load timer but no page to show.
    if (!load || p == "Banner") return fail("house ads: '" + p + "' is not a video placement");
    if (page.clock.IsOpen()) return fail(kBusyError);
    if (!load->Ready()) return fail("house ads: placement '" + p + "' is not ready");
    if (AdConfig::FillOf(VideoKind(p)) == AdConfig::Fill::FAILING) {
        load->StartLoad();
        return fail(kShowFailedError);
    }
    load->Use();
    OpenPage(p == "rewardedVideo" ? Page::REWARDED_VIDEO : Page::INTERSTITIAL, Service::VIDEO, p, options);
    PostVideo([p](VideoAdListener& l) { l.OnVideoAdStart(p); });
}

// ---------------------------------------------------------------------------------------------
// Pages

void HouseAds::OpenPage(Page kind, Service service, const std::string& placement, const ShowOptions& options) {
    // Starts from an empty record so nothing of the previous ad remains. PLACEMENT and OPTIONS
    // must therefore not refer to the fields of the page itself.
    page = OpenAd{};
    page.service = service;
    page.placement = placement;
    page.options = options;
    page.clock.Open(kind);
    // One counter serves every kind of page, so promotions follow each other across both services.
    // With three creatives, counts 0, 1, 2, 3 give 0, 1, 2, 0.
    page.creative = creativeCounter++ % HouseAdsView::PageCreatives();
    EnsureView()->ShowCreative(page.creative, kind == Page::PROMO);
    RefreshView();
    Log::Debug("house ads: showing " + placement);
}

void HouseAds::EndPage(VideoAdListener::ShowResult result) {
    // The ad is copied and the page emptied before anything is posted. The refresh then hides the
    // page, and a listener told of the end finds no ad open and can show the next one.
    OpenAd ended = page;
    page = OpenAd{};
    RefreshView();
    // RESULT is not passed on to this service: a skipped and a finished video both post the same
    // closing event. The reward has its own event, posted in Advance.
    if (ended.service == Service::MEDIATION) {
        if (ended.clock.Kind() == Page::INTERSTITIAL) PostMediation([](AdMediationListener& l) { l.OnInterstitialClosed(); });
        else if (ended.clock.Kind() == Page::PROMO) PostMediation([](AdMediationListener& l) { l.OnBannerScreenDismissed(); });
        else {
            PostMediation([](AdMediationListener& l) { l.OnRewardedVideoClosed(); });
            rewarded.StartLoad();  // the service fetches the next video by itself
        }
    } else {
        std::string p = ended.placement;
        PostVideo([p, result](VideoAdListener& l) { l.OnVideoAdFinished(p, result); });
        if (ended.options.resultCallback) {
            auto cb = ended.options.resultCallback;
            events.Post([cb, result] { cb(result); });
        }
        // Both page placements are fetched again here. A mediation interstitial is not.
        if (AdLoadTimer* s = VideoLoad(p)) s->StartLoad();
    }
}

void HouseAds::ClosePage() {
    // The button, the back key and the automatic close all pass through this test, so none of them
    // can end a page before its close button is due.
    if (!CloseButtonShown()) return;
    EndPage(VideoAdListener::ShowResult::FINISHED);
}

bool HouseAds::BackKey() {
    if (!page.clock.IsOpen()) return false;
    if (OpenPage() != Page::REWARDED_VIDEO) ClosePage();
    return true;
}

void HouseAds::SkipVideo() {
    if (OpenPage() != Page::REWARDED_VIDEO) return;
    // Once the video has completed, a skip counts as a close and reports FINISHED, not SKIPPED.
    if (page.clock.Completed()) return ClosePage();
    Log::Debug("house ads: rewarded video skipped, no reward");
    EndPage(VideoAdListener::ShowResult::SKIPPED);
}

void HouseAds::ClickBanner() {
    if (!BannerShown() || page.clock.IsOpen()) return;
    PostMediation([](AdMediationListener& l) { l.OnBannerClicked(); });
    PostMediation([](AdMediationListener& l) { l.OnBannerScreenPresented(); });
    // The banner's timer is not used up, so the banner is still loaded when the promotion closes.
    OpenPage(Page::PROMO, Service::MEDIATION, AdConfig::kUnitBanner, {});
}

// ---------------------------------------------------------------------------------------------
// Time

void HouseAds::StepMediationLoads(float seconds) {
    using AdConfig::Fill;
    using AdConfig::Kind;
    // One variable serves all three loads. It is read only after a Step has returned true, so an
    // earlier load's outcome is not mistaken for a later one's.
    Fill f = Fill::READY;
    if (interstitial.Step(seconds, Kind::INTERSTITIAL, f)) {
        if (f == Fill::READY) PostMediation([](AdMediationListener& l) { l.OnInterstitialReady(); });
        else PostMediation([e = ErrorOf(f)](AdMediationListener& l) { l.OnInterstitialLoadFailed(e); });
    }
    if (rewarded.Step(seconds, Kind::REWARDED, f) && f != Fill::READY) {
        // The service keeps trying by itself; the game sees only HasRewardedVideo.
        rewarded.WaitToRetry();
        char line[160];
        std::snprintf(line, sizeof line, "house ads: rewarded video not loaded: %s", ErrorOf(f));
        Log::Debug(line);
    }
    if (banner.Step(seconds, Kind::BANNER, f)) {
        if (f == Fill::READY) PostMediation([](AdMediationListener& l) { l.OnBannerLoaded(); });
        else PostMediation([e = ErrorOf(f)](AdMediationListener& l) { l.OnBannerLoadFailed(e); });
    }
}

void HouseAds::StepVideoLoads(float seconds) {
    using AdConfig::Fill;
    using AdConfig::Kind;
    struct Item {
        AdLoadTimer* load;
        const char* placement;
        Kind kind;  // VideoKind(placement), without making a string every frame
    };
    const Item items[] = {{&videoInterstitial, "video", Kind::INTERSTITIAL},
                          {&videoRewarded, "rewardedVideo", Kind::REWARDED},
                          {&videoBanner, "Banner", Kind::BANNER}};
    for (const auto& it : items) {
        Fill f = Fill::READY;
        if (!it.load->Step(seconds, it.kind, f)) continue;
        std::string p = it.placement;
        if (f == Fill::READY) {
            PostVideo([p](VideoAdListener& l) { l.OnVideoAdReady(p); });
            continue;
        }
        // Only a failing load is reported as an error. A missing one stays silent, and both wait
        // for the retry.
        if (f == Fill::FAILING) PostVideo([](VideoAdListener& l) { l.OnVideoAdError(kFailingError); });
        it.load->WaitToRetry();
    }
}

void HouseAds::Advance(float seconds) {
    if (mediationInitialized) StepMediationLoads(seconds);
    if (videoInitialized) StepVideoLoads(seconds);
    // Completion is handled before the automatic close. If both fall in one long step, the reward
    // is still posted ahead of the closing event.
    if (page.clock.Advance(seconds)) {
        Log::Debug("house ads: rewarded video watched to the end");
        // The video service has no reward event here; its listeners learn of it from the FINISHED
        // result. The placement is copied into the event because closing empties the page before
        // delivery.
        if (page.service == Service::MEDIATION)
            PostMediation([p = page.placement](AdMediationListener& l) { l.OnRewardedVideoRewarded(p); });
    }
    if (page.clock.AutoCloseDue()) ClosePage();
    RefreshView();
}

// ---------------------------------------------------------------------------------------------
// The view

HouseAdsView* HouseAds::EnsureView() {
    if (auto* v = view.Get()) return v;
    HouseAdsView* made = HouseAdsView::Make();
    // The handle is set before the refresh, which reads it; otherwise the new view would miss the
    // current banner and page state.
    view = made;
    RefreshView();
    return made;
}

void HouseAds::RefreshView() {
    // Does nothing without a view and does not make one. EnsureView refreshes a new view itself,
    // so the state is not lost.
    if (auto* v = view.Get()) v->Refresh(BannerShown(), page.clock);
}
