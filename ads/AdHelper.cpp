/*
 * Polls the video-ad service each frame for two placements, shows them on request and turns a
 * finished rewarded video into a reward that waits to be taken. Frame sets the availability flags,
 * the show methods need them and clear them, and the next Frame polls again. ShowRewardAd notes
 * the purpose and starts listening; OnVideoAdFinished later matches the report to that show and
 * fills pendingReward, which TakePendingReward empties.
 */
#include "ads/AdHelper.h"

#include "ads/AdLog.h"
#include "ads/VideoAdIntegration.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Registry.h"
#include "core/Scene.h"

namespace {
constexpr const char* kService = "video";
}  // namespace

AdHelper* AdHelper::Existing() { return Registry::Instance<AdHelper>(); }

// AddComponent is relied on to lead to Created, where the new helper claims the single place in
// the registry that Existing looks up.
AdHelper& AdHelper::GetInstance() {
    if (auto* h = Existing()) return *h;
    GameObject* obj = SceneManager::GetInstance().Persistent().CreateObject("AdHelper");
    auto* helper = obj->AddComponent<AdHelper>();
    helper->interstitialShowOptions = VideoAdService::ShowOptions{};  // no callback attached
    return *helper;
}

bool AdHelper::IsInstance() const { return Existing() == this; }

void AdHelper::Created() {
    // The claim comes first, so that only the helper that won it is kept across scenes.
    if (!Registry::Claim(this, "AdHelper")) {
        gameObject()->Destroy();  // a second helper takes its object along
        return;
    }
    gameObject()->KeepAcrossScenes();
}

void AdHelper::Destroyed() {
    // While the registry is being reset, nothing may be looked up through it, and
    // AdServices::Video() does just that.
    if (Registry::Resetting()) return;
    if (listening) AdServices::Video().RemoveListener(this);
    listening = false;
    Registry::Release(this);
}

void AdHelper::Frame() {
    // A helper that lost the claim must not poll, or each load would be logged twice.
    if (!IsInstance() || !videoAdActive) return;
    auto& svc = AdServices::Video();
    // Latched: once reported ready a placement counts as available until it is shown.
    if (!interstitialAvailable && svc.IsReady(VideoAdIntegration::placementInterestitialId)) {
        interstitialAvailable = true;
        Log::Debug("ads: video interstitial ready");
        AdLog::Emit("ad_loaded", "interstitial", VideoAdIntegration::placementInterestitialId, kService);
    }
    if (!rewardAvailable && svc.IsReady(VideoAdIntegration::placementRewardId)) {
        rewardAvailable = true;
        Log::Debug("ads: video reward ready");
        AdLog::Emit("ad_loaded", "rewarded", VideoAdIntegration::placementRewardId, kService);
    }
}

// Answers from the latched flag, not from the service, so it can be true only after a Frame has
// seen the placement ready.
bool AdHelper::CheckRewardAvailable() const { return videoAdActive && rewardAvailable; }

void AdHelper::ShowRewardAd(bool isPowerUp) {
    if (!videoAdActive || !rewardAvailable) {
        Log::Debug("ads: no rewarded video to show");
        return;
    }
    // The finish report carries only a placement and a result, so the purpose has to be remembered
    // here until then.
    isRewardedPowerUp = isPowerUp;
    awaitingReward = true;
    auto& svc = AdServices::Video();
    // Listening and awaitingReward are both set before Show, so that no report of this video can
    // be missed or taken for a stranger's. The helper stays on the list after the video; adding it
    // again on the next show is harmless, as a listener is listed at most once.
    svc.AddListener(this);
    listening = true;
    Log::Debug(std::string("ads: showing the rewarded video for a ") + (isPowerUp ? "power-up" : "retry"));
    AdLog::Emit("ad_shown", "rewarded", VideoAdIntegration::placementRewardId, kService,
                {{"purpose", isPowerUp ? "powerup" : "retry"}});
    svc.Show(VideoAdIntegration::placementRewardId);
    // Dropping the latch makes Frame ask the service again before another show is allowed.
    rewardAvailable = false;
}

void AdHelper::ShowInterstitialAd() {
    if (!videoAdActive || !interstitialAvailable) {
        Log::Debug("ads: no video interstitial to show");
        return;
    }
    Log::Debug("ads: showing the video interstitial");
    AdLog::Emit("ad_shown", "interstitial", VideoAdIntegration::placementInterestitialId, kService);
    AdServices::Video().Show(VideoAdIntegration::placementInterestitialId, interstitialShowOptions);
    interstitialAvailable = false;
}

std::optional<bool> AdHelper::TakePendingReward() {
    // The optional's state says whether a reward waits and its value says which kind. A finished
    // retry video stores false, so the first call returns an optional holding false and the second
    // an empty one; callers must test for presence, not truth.
    auto r = pendingReward;
    pendingReward.reset();
    return r;
}

// Only logs: availability comes from the polling in Frame, as the helper is not a listener before
// its first rewarded show.
void AdHelper::OnVideoAdReady(const std::string& placementId) { Log::Debug("ads: video placement ready: " + placementId); }

void AdHelper::OnVideoAdError(const std::string& message) {
    Log::Debug("ads: video service error: " + message);
    // The report names no placement, so the waiting flag is what ties the error to the rewarded
    // video.
    if (awaitingReward)
        AdLog::Emit("ad_failed", "rewarded", VideoAdIntegration::placementRewardId, kService,
                    {{"stage", "show"}, {"error", message}});
}

void AdHelper::OnVideoAdStart(const std::string& placementId) { Log::Debug("ads: video started: " + placementId); }

void AdHelper::OnVideoAdFinished(const std::string& placementId, ShowResult result) {
    Log::Debug("ads: video finished: " + placementId + " " + ToString(result));
    // Once listening, the helper can also hear of other placements, such as its own interstitial,
    // and those earn nothing.
    if (placementId != VideoAdIntegration::placementRewardId) return;
    // Only the video this helper showed counts, once: a second report of it, or a video an
    // inventory row played on the same placement, earns no retry.
    if (!awaitingReward) {
        if (result == ShowResult::FINISHED)
            Log::Info("ads: a finished rewarded video the helper is not waiting for; no retry reward");
        return;
    }
    // Cleared for every result, so a skipped or failed video also ends the wait and a later report
    // cannot earn its reward.
    awaitingReward = false;
    AdLog::Emit("ad_closed", "rewarded", placementId, kService, {{"result", ToString(result)}});
    if (result != ShowResult::FINISHED) return;  // a skip or a failure earns nothing
    pendingReward = isRewardedPowerUp;
    Log::Debug(std::string("ads: the rewarded video earned a ") + (isRewardedPowerUp ? "power-up" : "retry"));
}
