#include "ads/AdMediationManager.h"

#include "ads/AdConfig.h"
#include "ads/AdHelper.h"
#include "ads/AdLog.h"
#include "ads/VideoAdIntegration.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Registry.h"
#include "core/Scene.h"
#include "game/ChallengeManager.h"

namespace {
constexpr const char* kService = "mediation";
using AdConfig::kUnitBanner;
using AdConfig::kUnitInterstitial;
using AdConfig::kUnitRewardedVideo;
}  // namespace

AdMediationManager* AdMediationManager::Instance() { return Registry::Instance<AdMediationManager>(); }

AdMediationManager& AdMediationManager::GetInstance() {
    if (auto* m = Instance()) return *m;
    GameObject* obj = SceneManager::GetInstance().Persistent().CreateObject("AdMediationManager");
    obj->AddComponent<AdMediationManager>();
    return *Instance();
}

bool AdMediationManager::IsInstance() const { return Registry::Instance<AdMediationManager>() == this; }

void AdMediationManager::Created() {
    if (!Registry::Claim(this, "AdMediationManager")) return;
    gameObject()->KeepAcrossScenes();
}

void AdMediationManager::Enabled() {
    // Enabled may come twice when the object moves to the kept scene as it is made.
    if (!IsInstance() || subscribed) return;
    AdServices::Mediation().Subscribe(this);
    subscribed = true;
}

void AdMediationManager::Disabled() {
    // Leaving the service's list keeps it from calling a hidden or dying manager twice later.
    if (!subscribed || Registry::Resetting()) return;
    AdServices::Mediation().Unsubscribe(this);
    subscribed = false;
}

void AdMediationManager::Destroyed() {
    if (Registry::Resetting()) return;  // the registry is being reset
    if (subscribed) AdServices::Mediation().Unsubscribe(this);
    subscribed = false;
    Registry::Release(this);
}

void AdMediationManager::Started() {
    if (!IsInstance()) return;
    auto& svc = AdServices::Mediation();
    svc.Init(AdConfig::AppKey(), {kUnitRewardedVideo, kUnitInterstitial, kUnitBanner});
    svc.ValidateIntegration();
    StartSequence(ConsentAfterDelay());
}

Sequence AdMediationManager::ConsentAfterDelay() {
    co_await WaitSeconds(consentDelaySeconds);
    CheckConsennt();
}

void AdMediationManager::Frame() {
    // One line when a reward has waited a whole frame: no menu runs to take it (a match, a
    // scene load); it stays until one does.
    if (!IsInstance() || heldRewardLogged || !HasPendingReward()) return;
    if (++heldFrames < 2) return;
    Log::Debug("ads: a reward waits for the menu");
    heldRewardLogged = true;
}

namespace {
// A retry reward is granted only while a lost tournament match waits for it on the challenge end
// screen: the active record is a tournament match with runs still to make (a match left from the
// pause screen counts as lost too).
bool LostChallengeWaits() {
    const auto record = ChallengeManager::GetInstance().CurrentChallenge();
    return record.challengeID == ChallengeManager::IPL && record.runsToMake > 0;
}
}  // namespace

std::optional<bool> AdMediationManager::TakePendingReward() {
    // Only the menu calls this, from its frame: a reward earned while none runs waits here.
    std::optional<bool> reward;
    const char* placement = kUnitRewardedVideo;
    const char* service = kService;
    if (videoAdRewardRewarded) {
        videoAdRewardRewarded = false;
        reward = true;
    } else if (auto* helper = AdHelper::Existing()) {
        reward = helper->TakePendingReward();
        placement = VideoAdIntegration::placementRewardId;
        service = "video";
    }
    if (!reward) return std::nullopt;
    heldRewardLogged = false;
    heldFrames = 0;
    if (!*reward && !LostChallengeWaits()) {
        Log::Info("ads: a retry reward with no lost challenge waiting for it; nothing granted");
        return std::nullopt;
    }
    Log::Debug(std::string("ads: the ") + (*reward ? "power-up" : "retry") + " reward goes to the menu");
    AdLog::Emit("ad_rewarded", *reward ? "powerup" : "retry", placement, service);
    return reward;
}

bool AdMediationManager::HasPendingReward() const {
    if (videoAdRewardRewarded) return true;
    auto* helper = AdHelper::Existing();
    return helper && helper->HasPendingReward();
}

void AdMediationManager::ShowInterstitialAd() {
    auto& svc = AdServices::Mediation();
    if (svc.IsInterstitialReady()) {
        Log::Debug("ads: showing the interstitial");
        AdLog::Emit("ad_shown", "interstitial", kUnitInterstitial, kService);
        svc.ShowInterstitial();
        return;
    }
    // Nothing to show now: ask for one, so that a later request finds it.
    Log::Debug("ads: no interstitial ready; loading one");
    AdLog::Emit("ad_requested", "interstitial", kUnitInterstitial, kService);
    svc.LoadInterstitial();
}

void AdMediationManager::ShowRewardBasedVideo() {
    auto& svc = AdServices::Mediation();
    if (!svc.IsRewardedVideoAvailable()) {
        Log::Debug("ads: no rewarded video available");
        return;
    }
    Log::Debug("ads: showing a rewarded video");
    AdLog::Emit("ad_shown", "rewarded", kUnitRewardedVideo, kService);
    rewardedViewOpen = true;
    svc.ShowRewardedVideo();
}

bool AdMediationManager::IsAdOnScreen() {
    return AdServices::Mediation().IsShowingAd() || AdServices::Video().IsShowingAd();
}

bool AdMediationManager::HasRewardedVideo() const { return AdServices::Mediation().IsRewardedVideoAvailable(); }

void AdMediationManager::ShowBannerAd() {
    Log::Debug("ads: banner shown");
    bannerHidden = false;
    AdServices::Mediation().DisplayBanner();
}

void AdMediationManager::HideBannerAd() {
    Log::Debug("ads: banner hidden");
    bannerHidden = true;
    AdServices::Mediation().HideBanner();
}

void AdMediationManager::LoadBannerAd() {
    if (bannerRequested) {
        Log::Debug("ads: the banner is loaded once per run");
        return;
    }
    bannerRequested = true;
    Log::Debug("ads: loading the bottom banner");
    AdLog::Emit("ad_requested", "banner", kUnitBanner, kService);
    AdServices::Mediation().LoadBanner(AdMediationService::BannerSize::STANDARD,
                                       AdMediationService::BannerPosition::BOTTOM);
}

void AdMediationManager::CheckConsennt() { LoadBannerAd(); }

// ---------------------------------------------------------------------------------------------
// The service's events

void AdMediationManager::OnInterstitialReady() {
    Log::Debug("ads: interstitial ready");
    AdLog::Emit("ad_loaded", "interstitial", kUnitInterstitial, kService);
}

void AdMediationManager::OnInterstitialLoadFailed(const std::string& error) {
    Log::Debug("ads: interstitial load failed: " + error);
    AdLog::Emit("ad_failed", "interstitial", kUnitInterstitial, kService, {{"stage", "load"}, {"error", error}});
}

void AdMediationManager::OnInterstitialShowFailed(const std::string& error) {
    Log::Debug("ads: interstitial show failed: " + error);
    AdLog::Emit("ad_failed", "interstitial", kUnitInterstitial, kService, {{"stage", "show"}, {"error", error}});
}

void AdMediationManager::OnInterstitialClosed() {
    Log::Debug("ads: interstitial closed");
    AdLog::Emit("ad_closed", "interstitial", kUnitInterstitial, kService);
}

void AdMediationManager::OnRewardedVideoClosed() {
    Log::Debug("ads: rewarded video closed");
    AdLog::Emit("ad_closed", "rewarded", kUnitRewardedVideo, kService);
}

void AdMediationManager::OnRewardedVideoRewarded(const std::string& placement) {
    // One view, one reward: a report for a view that already earned (or for none this manager
    // showed) grants nothing. The flag is a single bool, taken once by the menu.
    if (!rewardedViewOpen) {
        Log::Info("ads: a second reward report for one rewarded view (" + placement + "); nothing granted");
        return;
    }
    rewardedViewOpen = false;
    videoAdRewardRewarded = true;
    Log::Debug("ads: rewarded video earned its reward (" + placement + ")");
}

void AdMediationManager::OnRewardedVideoShowFailed(const std::string& error) {
    Log::Debug("ads: rewarded video show failed: " + error);
    AdLog::Emit("ad_failed", "rewarded", kUnitRewardedVideo, kService, {{"stage", "show"}, {"error", error}});
}

void AdMediationManager::OnBannerLoaded() {
    Log::Debug("ads: banner loaded");
    AdLog::Emit("ad_loaded", "banner", kUnitBanner, kService);
    // Not over the quick-challenge screen: there a fresh banner hides at once.
    GameObject* bg = QCScreenBG.empty() ? nullptr : SceneManager::GetInstance().Find(QCScreenBG);
    if (bg && bg->IsShown()) {
        Log::Debug("ads: banner hidden as it loads over the quick-challenge screen");
        AdServices::Mediation().HideBanner();
        return;
    }
    // A banner the menu hid before it came stays hidden until the menu shows it.
    if (!bannerHidden) AdLog::Emit("ad_shown", "banner", kUnitBanner, kService);
}

void AdMediationManager::OnBannerLoadFailed(const std::string& error) {
    Log::Debug("ads: banner load failed: " + error);
    AdLog::Emit("ad_failed", "banner", kUnitBanner, kService, {{"stage", "load"}, {"error", error}});
}

void AdMediationManager::OnBannerClicked() { Log::Debug("ads: banner clicked"); }
void AdMediationManager::OnBannerScreenPresented() { Log::Debug("ads: banner screen presented"); }
void AdMediationManager::OnBannerScreenDismissed() { Log::Debug("ads: banner screen dismissed"); }
void AdMediationManager::OnBannerLeftApplication() { Log::Debug("ads: banner left the application"); }
