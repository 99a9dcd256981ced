#include "ads/AdMediationManager.h"

#include "ads/AdConfig.h"
#include "ads/AdHelper.h"
#include "ads/AdLog.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Registry.h"
#include "core/Scene.h"
#include "core/SingleSlot.h"
#include "menu/MenuController.h"

namespace {
constexpr const char* kService = "mediation";
using AdConfig::kUnitBanner;
using AdConfig::kUnitInterstitial;
using AdConfig::kUnitRewardedVideo;
}  // namespace

using MediationSlot = SingleSlot<AdMediationManager>;
AdMediationManager* AdMediationManager::Instance() { return MediationSlot::Instance(); }

AdMediationManager& AdMediationManager::GetInstance() {
    if (auto* m = Instance()) return *m;
    GameObject* obj = SceneManager::GetInstance().Persistent().CreateObject("AdMediationManager");
    obj->AddComponent<AdMediationManager>();
    return *Instance();
}

bool AdMediationManager::IsInstance() const { return MediationSlot::Instance() == this; }

void AdMediationManager::Created() {
    if (!MediationSlot::Claim(this, "AdMediationManager")) return;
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
    if (!subscribed || !Registry::Has<MediationSlot>()) return;
    AdServices::Mediation().Unsubscribe(this);
    subscribed = false;
}

void AdMediationManager::Destroyed() {
    if (!Registry::Has<MediationSlot>()) return;  // the registry is being reset
    if (subscribed) AdServices::Mediation().Unsubscribe(this);
    subscribed = false;
    MediationSlot::Release(this);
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
    if (!IsInstance() || !videoAdRewardRewarded || heldRewardLogged) return;
    if (!MenuController::Instance()) {
        Log::Debug("ads: a reward waits for the menu");
        heldRewardLogged = true;
    }
}

std::optional<bool> AdMediationManager::TakePendingReward() {
    // Only the menu grants rewards: while none runs (a match, a scene loading) the reward waits.
    if (!MenuController::Instance()) return std::nullopt;
    if (videoAdRewardRewarded) {
        videoAdRewardRewarded = false;
        heldRewardLogged = false;
        Log::Debug("ads: the power-up reward goes to the menu");
        return true;
    }
    if (auto* helper = AdHelper::Existing())
        if (auto r = helper->TakePendingReward()) return r;
    return std::nullopt;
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
    viewRewarded = false;
    svc.ShowRewardedVideo();
}

bool AdMediationManager::HasRewardedVideo() const { return AdServices::Mediation().IsRewardedVideoAvailable(); }

void AdMediationManager::ShowBannerAd() {
    Log::Debug("ads: banner shown");
    AdServices::Mediation().DisplayBanner();
}

void AdMediationManager::HideBannerAd() {
    Log::Debug("ads: banner hidden");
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
    // One view earns one power-up, however often the service reports it.
    bool again = viewRewarded;
    if (again) Log::Info("ads: the same rewarded view was reported again; no second reward");
    else videoAdRewardRewarded = true;
    viewRewarded = true;
    Log::Debug("ads: rewarded video earned its reward (" + placement + ")");
    AdLog::Emit("ad_rewarded", "rewarded", placement, kService,
                {{"purpose", "powerup"}, {"alreadyHeld", again}, {"menu", MenuController::Instance() != nullptr}});
}

void AdMediationManager::OnRewardedVideoShowFailed(const std::string& error) {
    Log::Debug("ads: rewarded video show failed: " + error);
    AdLog::Emit("ad_failed", "rewarded", kUnitRewardedVideo, kService, {{"stage", "show"}, {"error", error}});
}

void AdMediationManager::OnBannerLoaded() {
    Log::Debug("ads: banner loaded");
    AdLog::Emit("ad_loaded", "banner", kUnitBanner, kService);
    // The banner belongs to the menu's screens, and not over the quick-challenge screen.
    GameObject* bg = QCScreenBG.empty() ? nullptr : SceneManager::GetInstance().Find(QCScreenBG);
    if ((bg && bg->IsShown()) || !MenuController::Instance()) {
        Log::Debug("ads: banner hidden as it loads");
        AdServices::Mediation().HideBanner();
        return;
    }
    AdLog::Emit("ad_shown", "banner", kUnitBanner, kService);
}

void AdMediationManager::OnBannerLoadFailed(const std::string& error) {
    Log::Debug("ads: banner load failed: " + error);
    AdLog::Emit("ad_failed", "banner", kUnitBanner, kService, {{"stage", "load"}, {"error", error}});
}

void AdMediationManager::OnBannerClicked() { Log::Debug("ads: banner clicked"); }
void AdMediationManager::OnBannerScreenPresented() { Log::Debug("ads: banner screen presented"); }
void AdMediationManager::OnBannerScreenDismissed() { Log::Debug("ads: banner screen dismissed"); }
void AdMediationManager::OnBannerLeftApplication() { Log::Debug("ads: banner left the application"); }
