/*
 * Plays both a mediation and a video ad service with the game's own promotions. A load request
 * starts a slot's timer; Advance moves the slots and the open page on and posts what happened, and
 * DeliverEvents then calls the listeners, so a request never calls them directly. Both services
 * share one page, so a show is refused while another ad is up. Init and Initialize each have to
 * succeed before their service's slots are stepped. What is visible is worked out from this state
 * in RefreshView, on objects that EnsureView builds when first needed.
 */
#include "ads/HouseAds.h"

#include <algorithm>
#include <cmath>

#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Registry.h"
#include "core/Scene.h"
#include "core/Time.h"
#include "ui/UiBuild.h"
#include "ui/Widgets.h"

namespace {
constexpr const char* kMissingError = "no fill: the house ads have nothing to show";
constexpr const char* kFailingError = "house ads: server error 520";
constexpr const char* kShowFailedError = "house ads: the ad could not be played";
constexpr const char* kBusyError = "house ads: another ad is on the screen";

// Our own promotions, shown in turn.
struct Creative {
    const char* art;
    const char* title;
    const char* tagline;
    const char* action;
};
constexpr Creative kPages[] = {
    {"Sprites/UI/Ads/InterstitialLeague", "Run Chase Cricket", "Play the League! 8 teams, 1 trophy.", "PLAY NOW"},
    {"Sprites/UI/Ads/InterstitialSuperShot", "Super Shot!", "Smash it out of the ground.", "TRY IT NOW"},
    {"Sprites/UI/Ads/InterstitialChase", "Quick Challenge", "Pick your team. Chase the target!", "PLAY NOW"},
};
constexpr Creative kBanners[] = {
    {"Sprites/UI/Ads/BannerLeague", "Run Chase Cricket", "Play the League! 8 teams, 1 trophy", ""},
};
constexpr int kPageCount = static_cast<int>(std::size(kPages));

constexpr float kBannerHeight = 90.0f;
// The page is 540 by 960 around its middle, so its lower edge is at -480. Adding half the banner's
// height, 45, puts the centre at -435 and the banner flush with that edge.
constexpr Vec2 kBannerPos{0, -480 + kBannerHeight / 2};
constexpr Vec2 kClosePos{222, 432};
// One ball of the video takes this long: bowled down the pitch, then struck away.
constexpr float kBallLoopSeconds = 1.6f;
// The share of a loop the delivery takes; the bat meets it there.
constexpr float kContact = 0.62f;
// The end points of the ball's two flights. Both share the point at the bat, so the ball does not
// jump when it is struck.
constexpr Vec2 kBallRelease{0, 150}, kBallAtBat{8, -122}, kBallAway{-210, 250};
const char* const kShotCalls[] = {"FOUR!", "SIX!", "SIX!", "FOUR!"};

// Ticks the house ads and draws them; lives on the kept object "HouseAds".
class HouseAdsView : public Component {
protected:
    // Time moves first, so the events Advance posts reach the listeners in the same frame.
    void Frame() override {
        auto& ads = HouseAds::GetInstance();
        ads.Advance(Time::DeltaTime());
        ads.DeliverEvents();
    }
    void Destroyed() override {
        // During a registry reset the provider may already be gone: never make a new one here.
        if (Registry::Has<HouseAds>()) HouseAds::GetInstance().ForgetView();
    }
};

// Draws a flat box in the fallback color when there is no sprite name or the sprite does not load,
// so a missing picture still leaves a usable button or panel. A loaded sprite gets white in place
// of that color.
Image* Picture(GameObject* parent, const std::string& name, const char* sprite, Vec2 pos, Vec2 size, Color fallback) {
    Image* img = ui::AddImage(parent, name, pos, size, fallback);
    if (sprite && *sprite) {
        if (auto s = Resources::LoadSprite(sprite)) {
            img->SetSprite(s, false);
            img->color = Color::White();
        }
    }
    return img;
}

// Keeps the picture already there when the object, its image or the new sprite is missing. The
// path is not checked for null here, unlike in Picture.
void SetSprite(GameObject* obj, const char* path) {
    if (!obj) return;
    auto* img = obj->GetComponent<Image>();
    if (!img) return;
    if (auto s = Resources::LoadSprite(path)) {
        img->SetSprite(s, false);
        img->color = Color::White();
    }
}

void SetText(GameObject* root, std::string_view path, const char* text) {
    if (!root) return;
    if (GameObject* o = root->Find(path))
        if (auto* t = o->GetComponent<Text>()) t->text = text;
}

template <class T>
void ForEachLive(const std::vector<T*>& list, const std::function<void(T&)>& fn) {
    // A listener may unsubscribe itself or another one: walk a copy, skip the ones that left.
    auto copy = list;
    // The live list is searched again before each call, so a listener removed by an earlier one is
    // not reached through a stale pointer. One added during the walk is not in the copy and hears
    // only later events.
    for (T* l : copy)
        if (std::find(list.begin(), list.end(), l) != list.end()) fn(*l);
}
}  // namespace

const char* ToString(VideoAdListener::ShowResult result) {
    switch (result) {
        case VideoAdListener::ShowResult::FAILED: return "failed";
        case VideoAdListener::ShowResult::SKIPPED: return "skipped";
        case VideoAdListener::ShowResult::FINISHED: return "finished";
    }
    // Reached only by a value outside the enum; it counts as a failure, so it cannot pass for a
    // watched ad.
    return "failed";
}

// ---------------------------------------------------------------------------------------------
// The provider plug

namespace {
struct ServiceSlots {
    AdMediationService* mediation = nullptr;
    VideoAdService* video = nullptr;
};
}  // namespace

// Without a plugged-in provider the house ads answer. The choice is made at each call, so callers
// that keep the reference do not follow a later SetMediation, and setting null brings the house
// ads back.
AdMediationService& AdServices::Mediation() {
    auto& s = Registry::Get<ServiceSlots>();
    return s.mediation ? *s.mediation : HouseAds::GetInstance();
}
VideoAdService& AdServices::Video() {
    auto& s = Registry::Get<ServiceSlots>();
    return s.video ? *s.video : HouseAds::GetInstance();
}
void AdServices::SetMediation(AdMediationService* service) { Registry::Get<ServiceSlots>().mediation = service; }
void AdServices::SetVideo(VideoAdService* service) { Registry::Get<ServiceSlots>().video = service; }
// Meant to work during teardown too: it asks whether the registry holds each object before getting
// it, so leaving does not bring a service back to life. A listener is taken off the service in use
// now, the plugged-in one if there is one.
void AdServices::LeaveVideo(VideoAdListener* listener) {
    if (Registry::Has<ServiceSlots>() && Registry::Get<ServiceSlots>().video)
        Registry::Get<ServiceSlots>().video->RemoveListener(listener);
    else if (Registry::Has<HouseAds>())
        HouseAds::GetInstance().RemoveListener(listener);
}

// ---------------------------------------------------------------------------------------------

HouseAds& HouseAds::GetInstance() { return Registry::Get<HouseAds>(); }

HouseAds::HouseAds() = default;

HouseAds::~HouseAds() {
    // The view belongs to the kept scene; leave it to its scene, but make sure its frame no longer
    // reaches this provider (the registry is being reset or the run is ending).
    view = nullptr;
}

// The queue is touched only under the mutex, here and in DeliverEvents. The event itself runs
// later, in a frame, and needs a view to be delivered; PostMediation and PostVideo see to that, a
// direct caller must do so itself.
void HouseAds::Post(std::function<void()> event) {
    std::lock_guard<std::mutex> lock(queueMutex);
    queue.push_back(std::move(event));
}

void HouseAds::DeliverEvents() {
    // The batch takes the spare storage, so the queue keeps room from one batch to the next.
    std::vector<std::function<void()>> batch = std::move(spareBatch);
    {
        std::lock_guard<std::mutex> lock(queueMutex);
        if (queue.empty()) {
            // Puts the storage back on the early way out too, or an idle frame would throw away
            // the room kept for the next batch.
            spareBatch = std::move(batch);
            return;
        }
        // The swap empties the queue while the lock is held, and the handlers run after it is
        // released. A handler that posts would otherwise lock the same mutex again and hang.
        batch.swap(queue);
    }
    // Events posted by the handlers wait for the next frame.
    for (auto& e : batch)
        if (e) e();
    // Clearing destroys the handlers and what they captured but keeps the vector's capacity for
    // reuse.
    batch.clear();
    spareBatch = std::move(batch);
}

// Both run on the main thread: they make sure a frame hook exists to deliver what they post.
void HouseAds::PostMediation(std::function<void(AdMediationListener&)> fn) {
    EnsureView();
    // Listeners are looked up at delivery, not at posting, so one that subscribes in between still
    // gets the event and one that left does not.
    Post([this, fn = std::move(fn)] { ForEachMediation(fn); });
}
void HouseAds::PostVideo(std::function<void(VideoAdListener&)> fn) {
    EnsureView();
    Post([this, fn = std::move(fn)] { ForEachVideo(fn); });
}
void HouseAds::ForEachMediation(const std::function<void(AdMediationListener&)>& fn) {
    ForEachLive<AdMediationListener>(mediationListeners, fn);
}
void HouseAds::ForEachVideo(const std::function<void(VideoAdListener&)>& fn) {
    ForEachLive<VideoAdListener>(videoListeners, fn);
}

// Null and repeated listeners are ignored, so each one hears an event once. Only the pointer is
// kept: a listener has to unsubscribe before it is destroyed.
void HouseAds::Subscribe(AdMediationListener* l) {
    if (l && std::find(mediationListeners.begin(), mediationListeners.end(), l) == mediationListeners.end())
        mediationListeners.push_back(l);
}
void HouseAds::Unsubscribe(AdMediationListener* l) { std::erase(mediationListeners, l); }
void HouseAds::AddListener(VideoAdListener* l) {
    if (l && std::find(videoListeners.begin(), videoListeners.end(), l) == videoListeners.end())
        videoListeners.push_back(l);
}
void HouseAds::RemoveListener(VideoAdListener* l) { std::erase(videoListeners, l); }

// ---------------------------------------------------------------------------------------------
// Loading

void HouseAds::StartLoad(Slot& slot) {
    slot.state = Slot::LOADING;
    slot.timer = AdConfig::LoadSeconds();
}

// Returns true in the one step where a load ends, and only then writes OUTCOME. With a load time
// of 1 s and steps of 0.4 s, the timer goes 0.6, 0.2, -0.2, and the third step reports the end.
// EMPTY and READY slots are left as they are.
bool HouseAds::StepSlot(Slot& slot, float seconds, AdConfig::Kind kind, AdConfig::Fill& outcome) {
    if (slot.state == Slot::RETRY_WAIT) {
        slot.timer -= seconds;
        // The new load starts from its full time; what the wait overran is not taken off, and even
        // a zero load time ends no sooner than the next step.
        if (slot.timer <= 0) StartLoad(slot);
        return false;
    }
    if (slot.state != Slot::LOADING) return false;
    slot.timer -= seconds;
    if (slot.timer > 0) return false;
    // The fill is asked for at the end of the load, so a setting changed while it ran still
    // counts.
    outcome = AdConfig::FillOf(kind);
    slot.state = outcome == AdConfig::Fill::READY ? Slot::READY : Slot::EMPTY;
    return true;
}

// Only the first good call counts: the units of a later one are not added. A bad key leaves the
// service uninitialised, so a later call with a proper key can still succeed.
void HouseAds::Init(const std::string& appKey, const std::vector<std::string>& adUnits) {
    if (mediationInitialized) {
        Log::Debug("house ads: the mediation service is already initialised");
        return;
    }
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
    if (rewardedUnit) StartLoad(rewarded);
    EnsureView();
    Log::Debug("house ads: mediation initialised");
}

void HouseAds::ValidateIntegration() {
    Log::Debug(std::string("house ads: integration ") + (mediationInitialized ? "initialised" : "NOT initialised") +
               ", units:" + (rewardedUnit ? " rewardedvideo" : "") + (interstitialUnit ? " interstitial" : "") +
               (bannerUnit ? " banner" : ""));
}

// A failure is posted like any other event, so the caller has returned before its listener hears
// of it. A position other than the bottom is only warned about and the load goes on.
void HouseAds::LoadBanner(BannerSize, BannerPosition position) {
    if (!mediationInitialized || !bannerUnit) {
        PostMediation([](AdMediationListener& l) { l.OnBannerLoadFailed("house ads: banner unit not initialised"); });
        return;
    }
    if (position != BannerPosition::BOTTOM) Log::Warn("house ads: only a bottom banner is drawn");
    // A load under way is not started over, which would push its end back, and a loaded banner
    // stays loaded.
    if (banner.state == Slot::LOADING || banner.state == Slot::READY) return;
    StartLoad(banner);
}

// May come before the banner is loaded. The wish is remembered, and the RefreshView at the end of
// Advance shows the banner once its slot is READY.
void HouseAds::DisplayBanner() {
    bannerWanted = true;
    RefreshView();
}

// The slot stays READY, so a later DisplayBanner shows the same banner without another load.
void HouseAds::HideBanner() {
    bannerWanted = false;
    RefreshView();
}

bool HouseAds::BannerShown() const { return banner.state == Slot::READY && bannerWanted; }

bool HouseAds::IsInterstitialReady() const { return mediationInitialized && interstitial.state == Slot::READY; }

// After a failed load or a show the slot is EMPTY, and nothing here refills it by itself: the game
// has to call this again for the next interstitial.
void HouseAds::LoadInterstitial() {
    if (!mediationInitialized || !interstitialUnit) {
        PostMediation([](AdMediationListener& l) { l.OnInterstitialLoadFailed("house ads: interstitial unit not initialised"); });
        return;
    }
    if (interstitial.state == Slot::LOADING || interstitial.state == Slot::READY) return;
    StartLoad(interstitial);
}

// Each refusal is posted as a show failure. The busy and not-ready checks come before the slot is
// emptied, so an ad refused because another is up stays loaded.
void HouseAds::ShowInterstitial() {
    auto fail = [this](const char* why) {
        PostMediation([why](AdMediationListener& l) { l.OnInterstitialShowFailed(why); });
    };
    if (page.kind != Page::NONE) return fail(kBusyError);
    if (!IsInterstitialReady()) return fail("house ads: no interstitial loaded");
    interstitial.state = Slot::EMPTY;  // one load, one show
    // The fill is asked again at show time, so an ad that loaded well can still fail to play. The
    // load is spent by then.
    if (AdConfig::FillOf(AdConfig::Kind::INTERSTITIAL) == AdConfig::Fill::FAILING) return fail(kShowFailedError);
    OpenPage(Page::INTERSTITIAL, Service::MEDIATION, AdConfig::kUnitInterstitial, {});
}

bool HouseAds::IsRewardedVideoAvailable() const { return mediationInitialized && rewarded.state == Slot::READY; }

void HouseAds::ShowRewardedVideo() {
    auto fail = [this](const char* why) {
        PostMediation([why](AdMediationListener& l) { l.OnRewardedVideoShowFailed(why); });
    };
    if (page.kind != Page::NONE) return fail(kBusyError);
    if (!IsRewardedVideoAvailable()) return fail("house ads: no rewarded video available");
    // A video that fails to play is replaced at once: StartLoad moves the slot from READY to
    // LOADING, and it is unavailable until that load ends well.
    if (AdConfig::FillOf(AdConfig::Kind::REWARDED) == AdConfig::Fill::FAILING) {
        StartLoad(rewarded);
        return fail(kShowFailedError);
    }
    rewarded.state = Slot::EMPTY;
    OpenPage(Page::REWARDED_VIDEO, Service::MEDIATION, AdConfig::kUnitRewardedVideo, {});
}

// ---------------------------------------------------------------------------------------------
// The video-ad service

AdConfig::Kind HouseAds::VideoKind(const std::string& p) {
    if (p == "rewardedVideo") return AdConfig::Kind::REWARDED;
    if (p == "Banner") return AdConfig::Kind::BANNER;
    return AdConfig::Kind::INTERSTITIAL;
}

// Names are matched exactly, with their upper and lower case. Null means no such placement, and
// callers check it before using the slot.
HouseAds::Slot* HouseAds::VideoSlot(const std::string& p) {
    if (p == "video") return &videoInterstitial;
    if (p == "rewardedVideo") return &videoRewarded;
    if (p == "Banner") return &videoBanner;
    return nullptr;
}
const HouseAds::Slot* HouseAds::VideoSlot(const std::string& p) const {
    return const_cast<HouseAds*>(this)->VideoSlot(p);
}

// A second call changes nothing, even with another id. After a refused id the service stays off
// and can be initialised again. A good id starts all three loads at once, with no request from the
// game.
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
    StartLoad(videoInterstitial);
    StartLoad(videoRewarded);
    StartLoad(videoBanner);
    EnsureView();
    Log::Debug("house ads: video service initialised with " + gameId);
}

// An unknown placement is simply not ready. The banner can be ready here too, although Show does
// not play it.
bool HouseAds::IsReady(const std::string& p) const {
    const Slot* s = VideoSlot(p);
    return videoInitialized && s && s->state == Slot::READY;
}

void HouseAds::Show(const std::string& p) { Show(p, ShowOptions{}); }

void HouseAds::Show(const std::string& p, const ShowOptions& options) {
    // A failed show is told in a fixed order: the error, then the FAILED finish, then the caller's
    // own callback. The placement and options are captured by value because these events run after
    // Show has returned.
    auto fail = [this, p, options](std::string why) {
        PostVideo([why](VideoAdListener& l) { l.OnVideoAdError(why); });
        PostVideo([p](VideoAdListener& l) { l.OnVideoAdFinished(p, VideoAdListener::ShowResult::FAILED); });
        if (options.resultCallback) {
            auto cb = options.resultCallback;
            Post([cb] { cb(VideoAdListener::ShowResult::FAILED); });
        }
    };
    Slot* slot = VideoSlot(p);
    if (!videoInitialized) return fail("house ads: video service not initialised");
    // The null test has to come before the slot's state is read below.
    if (!slot || p == "Banner") return fail("house ads: '" + p + "' is not a video placement");
    if (page.kind != Page::NONE) return fail(kBusyError);
    if (slot->state != Slot::READY) return fail("house ads: placement '" + p + "' is not ready");
    if (AdConfig::FillOf(VideoKind(p)) == AdConfig::Fill::FAILING) {
        // Replaces the ad that could not play, so the placement becomes ready again without a
        // request.
        StartLoad(*slot);
        return fail(kShowFailedError);
    }
    // One load serves one show; EndPage starts the next load for this placement.
    slot->state = Slot::EMPTY;
    OpenPage(p == "rewardedVideo" ? Page::REWARDED_VIDEO : Page::INTERSTITIAL, Service::VIDEO, p, options);
    // Posted after the page has opened; the finish is posted later, by EndPage, so listeners hear
    // the start first.
    PostVideo([p](VideoAdListener& l) { l.OnVideoAdStart(p); });
}

// ---------------------------------------------------------------------------------------------
// Pages

void HouseAds::OpenPage(Page kind, Service service, const std::string& placement, const ShowOptions& options) {
    page = OpenAd{};
    page.kind = kind;
    page.service = service;
    page.placement = placement;
    page.options = options;
    page.closeDelay = kind == Page::PROMO ? 0.0f : AdConfig::CloseDelay();
    page.videoLength = AdConfig::VideoSeconds();
    // Takes the promotions in turn: a count of 4 gives 4 % 3 = 1, the Super Shot page. Each opened
    // page uses up a turn, rewarded videos included.
    page.creative = creativeCounter++ % kPageCount;
    page.autoClose = AdConfig::AutoClose();
    EnsureView();
    // The texts and art belong to this page and are set once here; RefreshView handles what
    // changes while it is up.
    if (pageObj) {
        const Creative& c = kPages[page.creative];
        SetSprite(pageObj->Find("Interstitial/Art"), c.art);
        SetText(pageObj, "Interstitial/Title", c.title);
        SetText(pageObj, "Interstitial/Tagline", c.tagline);
        SetText(pageObj, "Interstitial/BtnAction/Label", c.action);
        if (kind == Page::PROMO) SetText(pageObj, "Interstitial/AdTag", "Sponsored");
        else SetText(pageObj, "Interstitial/AdTag", "Ad");
    }
    // Counts on the screen are never below 0, so -1 differs from each of them and makes the first
    // refresh write the text, even if the last page ended on the same number.
    lastCountdown = -1;
    RefreshView();
    Log::Debug("house ads: showing " + placement);
}

// The one way a page closes. The result reaches only the video service's listeners and callback;
// mediation is told of the closing alone, as its reward was posted when the video was completed.
void HouseAds::EndPage(VideoAdListener::ShowResult result) {
    OpenAd ended = page;
    // Clearing the page after taking a copy hides it in the refresh below and lets a handler of
    // the closing events show another ad.
    page = OpenAd{};
    RefreshView();
    if (ended.service == Service::MEDIATION) {
        if (ended.kind == Page::INTERSTITIAL) PostMediation([](AdMediationListener& l) { l.OnInterstitialClosed(); });
        else if (ended.kind == Page::PROMO) PostMediation([](AdMediationListener& l) { l.OnBannerScreenDismissed(); });
        else {
            PostMediation([](AdMediationListener& l) { l.OnRewardedVideoClosed(); });
            StartLoad(rewarded);  // the service fetches the next video by itself
        }
    } else {
        std::string p = ended.placement;
        PostVideo([p, result](VideoAdListener& l) { l.OnVideoAdFinished(p, result); });
        if (ended.options.resultCallback) {
            auto cb = ended.options.resultCallback;
            Post([cb, result] { cb(result); });
        }
        // The placement refills itself after a finished and after a skipped ad alike.
        if (Slot* s = VideoSlot(p)) StartLoad(*s);
    }
}

// A rewarded video has no close button until it is completed, whatever the close delay says;
// leaving early goes through SkipVideo.
bool HouseAds::CloseButtonShown() const {
    switch (page.kind) {
        case Page::INTERSTITIAL:
        case Page::PROMO: return page.elapsed >= page.closeDelay;
        case Page::REWARDED_VIDEO: return page.completed;
        case Page::NONE: return false;
    }
    return false;
}

float HouseAds::VideoSecondsLeft() const {
    if (page.kind != Page::REWARDED_VIDEO) return 0;
    return std::max(0.0f, page.videoLength - page.elapsed);
}

// Shared by the close button, the action button and the automatic closing. Before the close button
// is due it does nothing, so pressing the action button early has no effect.
void HouseAds::ClosePage() {
    if (!CloseButtonShown()) return;
    EndPage(VideoAdListener::ShowResult::FINISHED);
}

// True means the key was used up. That holds for each open page, even when it cannot close yet, so
// the key does not also act on the game underneath. A rewarded video ignores it.
bool HouseAds::BackKey() {
    if (page.kind == Page::NONE) return false;
    if (page.kind != Page::REWARDED_VIDEO) ClosePage();
    return true;
}

void HouseAds::SkipVideo() {
    if (page.kind != Page::REWARDED_VIDEO) return;
    // Once the video has been completed a skip counts as a normal close, so the result is FINISHED
    // and not SKIPPED.
    if (page.completed) return ClosePage();
    Log::Debug("house ads: rewarded video skipped, no reward");
    EndPage(VideoAdListener::ShowResult::SKIPPED);
}

// The click and the opened screen are posted here, and the dismissal follows from EndPage when the
// promotion closes, so listeners hear them in that order.
void HouseAds::ClickBanner() {
    if (!BannerShown() || page.kind != Page::NONE) return;
    PostMediation([](AdMediationListener& l) { l.OnBannerClicked(); });
    PostMediation([](AdMediationListener& l) { l.OnBannerScreenPresented(); });
    OpenPage(Page::PROMO, Service::MEDIATION, AdConfig::kUnitBanner, {});
}

// ---------------------------------------------------------------------------------------------
// Time

void HouseAds::Advance(float seconds) {
    using AdConfig::Fill;
    using AdConfig::Kind;
    Fill f = Fill::READY;
    // Both messages are string constants, so the events below can carry the bare pointer until
    // they are delivered.
    auto errorOf = [](Fill fill) { return fill == Fill::MISSING ? kMissingError : kFailingError; };
    if (mediationInitialized) {
        if (StepSlot(interstitial, seconds, Kind::INTERSTITIAL, f)) {
            if (f == Fill::READY) PostMediation([](AdMediationListener& l) { l.OnInterstitialReady(); });
            else {
                const char* e = errorOf(f);
                PostMediation([e](AdMediationListener& l) { l.OnInterstitialLoadFailed(e); });
            }
        }
        // StepSlot has already set the slot to EMPTY here; moving it to RETRY_WAIT makes later
        // steps wait and then load again. The interstitial and the banner stay EMPTY after a miss.
        if (StepSlot(rewarded, seconds, Kind::REWARDED, f) && f != Fill::READY) {
            // The service keeps trying by itself; the game sees only HasRewardedVideo.
            rewarded.state = Slot::RETRY_WAIT;
            rewarded.timer = AdConfig::RetrySeconds();
            char line[160];
            std::snprintf(line, sizeof line, "house ads: rewarded video not loaded: %s", errorOf(f));
            Log::Debug(line);
        }
        if (StepSlot(banner, seconds, Kind::BANNER, f)) {
            if (f == Fill::READY) PostMediation([](AdMediationListener& l) { l.OnBannerLoaded(); });
            else {
                const char* e = errorOf(f);
                PostMediation([e](AdMediationListener& l) { l.OnBannerLoadFailed(e); });
            }
        }
    }
    if (videoInitialized) {
        struct Item {
            Slot* slot;
            const char* placement;
        };
        Item items[] = {{&videoInterstitial, "video"}, {&videoRewarded, "rewardedVideo"}, {&videoBanner, "Banner"}};
        for (auto& it : items) {
            // The slots are handled in the order of the list, so when several loads end in one
            // step their events are queued in that order too.
            if (!StepSlot(*it.slot, seconds, VideoKind(it.placement), f)) continue;
            std::string p = it.placement;
            if (f == Fill::READY) {
                PostVideo([p](VideoAdListener& l) { l.OnVideoAdReady(p); });
                continue;
            }
            // Only a FAILING fill is reported as an error. A MISSING one is passed over in
            // silence, but both wait the retry time and load again.
            if (f == Fill::FAILING) PostVideo([](VideoAdListener& l) { l.OnVideoAdError(kFailingError); });
            it.slot->state = Slot::RETRY_WAIT;
            it.slot->timer = AdConfig::RetrySeconds();
        }
    }
    if (page.kind != Page::NONE) {
        page.elapsed += seconds;
        // The completed flag makes this happen once for each page, or the reward would be posted
        // again in every later frame.
        if (page.kind == Page::REWARDED_VIDEO && !page.completed && page.elapsed >= page.videoLength) {
            page.completed = true;
            page.completedAt = page.elapsed;
            Log::Debug("house ads: rewarded video watched to the end");
            // The video service gets no event at this moment; its listeners learn of the full
            // watch from the FINISHED result when the page closes.
            if (page.service == Service::MEDIATION) {
                std::string p = page.placement;
                PostMediation([p](AdMediationListener& l) { l.OnRewardedVideoRewarded(p); });
            }
        }
        if (page.autoClose > 0) {
            // A video waits autoClose after its end, another page counts from its opening but not
            // before its close button is due. With autoClose 3, a video completed at 15 s closes
            // at 18 s, and a page with a close delay of 5 s closes at 5 s.
            bool due = page.kind == Page::REWARDED_VIDEO
                           ? page.completed && page.elapsed - page.completedAt >= page.autoClose
                           : CloseButtonShown() && page.elapsed >= page.autoClose;
            if (due) ClosePage();
        }
    }
    // Runs each frame, even with no page open, so a banner that has just loaded appears without a
    // further call.
    RefreshView();
}

// ---------------------------------------------------------------------------------------------
// The view

void HouseAds::EnsureView() {
    if (view) return;
    auto& sm = SceneManager::GetInstance();
    view = sm.Persistent().CreateObject("HouseAds");
    view->SetDrawLayer(DrawLayer::Overlays);
    view->KeepAcrossScenes();
    view->AddComponent<HouseAdsView>();
    BuildBanner(view);
    BuildPage(view);
    RefreshView();
}

// All pointers into the tree go together, since they die with the view object. The slots,
// listeners and open page are kept, and the next EnsureView builds a new tree.
void HouseAds::ForgetView() {
    view = nullptr;
    bannerObj = nullptr;
    pageObj = nullptr;
    interstitialObj = nullptr;
    videoObj = nullptr;
    closeObj = nullptr;
    closeCountdown = nullptr;
    videoCountdown = nullptr;
    videoDone = nullptr;
    videoBall = nullptr;
    videoBatsman = nullptr;
    videoCall = nullptr;
    videoProgress = nullptr;
}

void HouseAds::BuildBanner(GameObject* root) {
    const Creative& c = kBanners[0];
    Image* img = Picture(root, "Banner", c.art, kBannerPos, {540, kBannerHeight}, {0.05f, 0.2f, 0.45f, 1});
    bannerObj = img->gameObject();
    // The listener looks the provider up at the click instead of capturing this, so it holds no
    // pointer to a particular one.
    bannerObj->AddComponent<Button>()->AddListener([] { HouseAds::GetInstance().ClickBanner(); });
    ui::Label(bannerObj, "Title", c.title, {10, 14}, {360, 34}, 24, Color::White(), true);
    ui::Label(bannerObj, "Tagline", c.tagline, {10, -18}, {360, 26}, 17, {1.0f, 0.86f, 0.3f, 1}, false);
    ui::Label(bannerObj, "AdTag", "Ad", {-250, 30}, {30, 20}, 13, {0.1f, 0.1f, 0.1f, 1}, true);
    bannerObj->SetShown(false);
}

void HouseAds::BuildPage(GameObject* root) {
    Image* shade = Picture(root, "Page", nullptr, {0, 0}, {540, 960}, {0.02f, 0.03f, 0.08f, 0.96f});
    pageObj = shade->gameObject();  // covers the game: touches under it go nowhere

    // The interstitial and the banner's promotion page.
    interstitialObj = pageObj->CreateChild("Interstitial");
    // The first promotion only fills the places; OpenPage puts in the one whose turn it is. The
    // child names here are the paths it looks for, so they have to change together.
    Picture(interstitialObj, "Art", kPages[0].art, {0, 0}, {540, 960}, {0.06f, 0.32f, 0.14f, 1});
    ui::Label(interstitialObj, "Title", kPages[0].title, {0, 300}, {520, 64}, 46, Color::White(), true);
    // Sized to hold its longest line at this size (a longer one wraps inside the box).
    ui::Label(interstitialObj, "Tagline", kPages[0].tagline, {0, 236}, {520, 64}, 23, {1.0f, 0.88f, 0.35f, 1}, true);
    Image* action = Picture(interstitialObj, "BtnAction", "Sprites/UI/Ads/ActionButton", {0, -330}, {300, 84},
                            {0.95f, 0.55f, 0.08f, 1});
    action->gameObject()->AddComponent<Button>()->AddListener([] { HouseAds::GetInstance().ClosePage(); });
    ui::Label(action->gameObject(), "Label", kPages[0].action, {0, 0}, {280, 60}, 32, Color::White(), true);
    ui::Label(interstitialObj, "AdTag", "Ad", {-236, 440}, {60, 30}, 18, {1, 1, 1, 0.8f}, true);

    // The rewarded video.
    videoObj = pageObj->CreateChild("Video");
    ui::Label(videoObj, "Title", "Run Chase Cricket", {0, 330}, {520, 56}, 40, Color::White(), true);
    ui::Label(videoObj, "Tagline", "Watch to the end to earn a free power-up", {0, 282}, {520, 32}, 21,
          {1.0f, 0.88f, 0.35f, 1}, false);
    Picture(videoObj, "Screen", "Sprites/UI/Ads/VideoPitch", {0, 20}, {520, 460}, {0.18f, 0.55f, 0.22f, 1});
    videoBatsman = Picture(videoObj, "Batsman", "Sprites/UI/Ads/VideoBatsman", {40, -130}, {120, 140},
                           {0.9f, 0.9f, 0.9f, 1});
    videoBatsman->raycastTarget = false;
    // Remembers the sprite the picture ended up with, so RefreshView can switch back to it after
    // the swing.
    batsmanReady = videoBatsman->sprite;
    batsmanSwung = Resources::LoadSprite("Sprites/UI/Ads/VideoBatsmanSwing");
    videoCall = ui::Label(videoObj, "ShotCall", "", {-150, 175}, {200, 70}, 54, {1.0f, 0.85f, 0.2f, 1}, true);
    videoBall = Picture(videoObj, "Ball", "Sprites/UI/Ads/VideoBall", kBallRelease, {28, 28}, {0.8f, 0.1f, 0.1f, 1})
                    ->gameObject();
    videoBall->GetComponent<Image>()->raycastTarget = false;
    Picture(videoObj, "ProgressBack", nullptr, {0, -232}, {520, 10}, {1, 1, 1, 0.25f});
    Image* bar = Picture(videoObj, "Progress", nullptr, {0, -232}, {520, 10}, {1.0f, 0.8f, 0.2f, 1});
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->fillAmount = 0;
    bar->raycastTarget = false;
    videoProgress = bar->gameObject();
    videoCountdown = ui::Label(videoObj, "Countdown", "", {0, -290}, {520, 44}, 30, Color::White(), true);
    // Shares its place with the countdown; RefreshView shows one or the other, depending on
    // whether the video is completed.
    videoDone = ui::Label(videoObj, "Done", "Reward earned!", {0, -290}, {520, 44}, 34, {1.0f, 0.85f, 0.2f, 1}, true);
    Image* skip = Picture(videoObj, "BtnSkip", "Sprites/UI/Ads/SkipButton", {0, -380}, {300, 64}, {0.3f, 0.3f, 0.35f, 1});
    skip->gameObject()->AddComponent<Button>()->AddListener([] { HouseAds::GetInstance().SkipVideo(); });
    ui::Label(skip->gameObject(), "Label", "Skip - no reward", {0, 0}, {280, 44}, 24, Color::White(), true);

    // The close button, over everything, once it is allowed.
    Image* close = Picture(pageObj, "BtnClose", "Sprites/UI/Ads/CloseButton", kClosePos, {64, 64}, {0.1f, 0.1f, 0.1f, 0.9f});
    close->gameObject()->AddComponent<Button>()->AddListener([] { HouseAds::GetInstance().ClosePage(); });
    closeObj = close->gameObject();
    // Sits just where the close button will appear, and is shown only until then.
    closeCountdown = ui::Label(pageObj, "CloseCountdown", "", kClosePos, {64, 64}, 26, Color::White(), true);
    pageObj->SetShown(false);
}

// Can be called at any time and as often as needed: it reads the state and writes only to the
// view. A closed page stops after being hidden, so its parts are not worked on.
void HouseAds::RefreshView() {
    if (!view) return;
    if (bannerObj) bannerObj->SetShown(BannerShown());
    if (!pageObj) return;
    bool open = page.kind != Page::NONE;
    pageObj->SetShown(open);
    if (!open) return;
    bool video = page.kind == Page::REWARDED_VIDEO;
    interstitialObj->SetShown(!video);
    videoObj->SetShown(video);
    bool canClose = CloseButtonShown();
    closeObj->SetShown(canClose);
    // The countdown texts change once a second; only then is a text written.
    int count = video ? static_cast<int>(std::ceil(VideoSecondsLeft()))
                      : static_cast<int>(std::ceil(std::max(0.0f, page.closeDelay - page.elapsed)));
    if (count != lastCountdown) {
        lastCountdown = count;
        if (video) videoCountdown->text = "Reward in " + std::to_string(count) + " s";
        else closeCountdown->text = std::to_string(count);
    }
    closeCountdown->gameObject()->SetShown(!video && !canClose);
    if (video) {
        videoCountdown->gameObject()->SetShown(!page.completed);
        videoDone->gameObject()->SetShown(page.completed);
        videoObj->Find("BtnSkip")->SetShown(!page.completed);
        // A length of zero or less would make the division useless, so the bar is simply full. The
        // share is capped at 1 because elapsed goes on after the end.
        if (auto* bar = videoProgress->GetComponent<Image>())
            bar->fillAmount = page.videoLength > 0 ? std::min(1.0f, page.elapsed / page.videoLength) : 1.0f;
        // A ball bowled down the pitch, growing as it comes nearer, then struck away into the
        // crowd with the call of the shot, again and again.
        const int loop = static_cast<int>(page.elapsed / kBallLoopSeconds);
        const float t = std::fmod(page.elapsed, kBallLoopSeconds) / kBallLoopSeconds;
        const bool struck = t >= kContact;
        Vec2 pos;
        float scale;
        if (!struck) {
            const float u = t / kContact;
            // A straight line plus an arch: 4u(1 - u) is 0 at both ends and 1 halfway, so the ball
            // rises up to 30 above the line and still arrives exactly at the bat.
            pos = kBallRelease + (kBallAtBat - kBallRelease) * u + Vec2{0, 30 * 4 * u * (1 - u)};
            scale = 0.6f + 0.8f * u;
        } else {
            // Stretches the rest of the loop to 0..1: t of 0.75 gives 0.13 / 0.38, about 0.34. The
            // scale starts at the 1.4 the delivery ended with, so the size does not jump, and
            // shrinks to 0.5.
            const float v = (t - kContact) / (1 - kContact);
            pos = kBallAtBat + (kBallAway - kBallAtBat) * v + Vec2{0, 120 * 4 * v * (1 - v)};
            scale = 1.4f - 0.9f * v;
        }
        videoBall->localPosition = pos;
        videoBall->localScale = {scale, scale};
        // The swing holds for the first part of the ball's flight away.
        const bool swung = struck && t < kContact + 0.22f;
        // Without a swing sprite the batsman keeps his first picture instead of vanishing.
        if (batsmanSwung && videoBatsman->sprite != (swung ? batsmanSwung : batsmanReady))
            videoBatsman->sprite = swung ? batsmanSwung : batsmanReady;
        // Empty during the delivery, so the call of the last shot disappears when the next ball is
        // bowled.
        const char* call = struck ? kShotCalls[loop % std::size(kShotCalls)] : "";
        if (videoCall->text != call) videoCall->text = call;
    }
}
