/*
 * Runs a row's two video paths. Add more records a request with PowerUpRewardRequest and leaves
 * the reward to whoever takes that request. The watch control waits for a video, plays it, and
 * counts its end in OnVideoAdFinished until the row has earned its item. Both paths start
 * listening and write the row's ID into the shared current(), which is how the rows tell whose
 * video an end belongs to.
 */
#include "powerups/PowerUpRow.h"

#include "ads/AdMediationManager.h"
#include "ads/VideoAdIntegration.h"
#include "animation/PopupTransform.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Registry.h"
#include "powerups/RewardGrant.h"
#include "powerups/RewardResultPanel.h"
#include "ui/Widgets.h"

namespace {
struct AskingRow {
    std::string name;
};
}  // namespace

// Rows are told apart by object name alone, so two rows with the same name would both accept one
// video's end.
std::string& PowerUpRow::current() { return Registry::Get<AskingRow>().name; }

PowerUpRow::PowerUpRow(const Setup& s)
    : CountText(s.CountText),
      PowerId(s.PowerId),
      PowerUpIcon(s.PowerUpIcon),
      AdsNeededToShow(s.AdsNeededToShow),
      CounterLabel(s.CounterLabel),
      RewardItem(s.RewardItem),
      Inventory(s.Inventory),
      RewardResult(s.RewardResult) {}

void PowerUpRow::Created() {
    Log::Debug("powerups: inventory row " + gameObject()->Name());
    // The icon is registered here because the reward panels fetch it from PowerUpData, not from
    // the row.
    if (PowerUpIcon) PowerUpData::GetInstance().ConnectPowerUpSprite(PowerId, PowerUpIcon->sprite);
    ID = gameObject()->Name();
}

void PowerUpRow::Enabled() {
    if (CountText) CountText->text = std::to_string(PowerUpData::GetInstance().GetPowerUpCount(PowerId));
    Log::Debug("powerups: row " + gameObject()->Name() + " shows its count");
    ShowCounter();
    ID = gameObject()->Name();
}

void PowerUpRow::Disabled() { StopListening(); }

void PowerUpRow::Destroyed() {
    if (listening) AdServices::LeaveVideo(this);
    listening = false;
}

void PowerUpRow::Listen() {
    AdServices::Video().AddListener(this);
    listening = true;
}

// Does nothing when not listening, so it can follow a grant and run again when the pop-up hides
// the row.
void PowerUpRow::StopListening() {
    if (!listening) return;
    AdServices::LeaveVideo(this);
    listening = false;
}

void PowerUpRow::ShowCounter() {
    if (CounterLabel) CounterLabel->text = std::to_string(AdsNeededToShow - AdViewed);
}

void PowerUpRow::OnAddMore() {
    Listen();
    Log::Debug("powerups: add more on " + gameObject()->Name());
    current() = ID;
    ShowRewardBasedVideo();
}

void PowerUpRow::ShowRewardBasedVideo() {
    auto& ads = AdMediationManager::GetInstance();
    // Recorded before the video starts, so that the reward finds its source. Without a video ready
    // nothing is recorded, and an earlier request stands.
    if (ads.HasRewardedVideo()) PowerUpRewardRequest::GetInstance().Asked(PowerUpRewardRequest::Source::ROW);
    ads.ShowRewardBasedVideo();
}

void PowerUpRow::OnWatchForItem() {
    Listen();
    Log::Debug("powerups: " + gameObject()->Name() + " asks for a video towards its item");
    current() = ID;
    ShowAd();
}

void PowerUpRow::ShowAd() {
    StopAllSequences();  // one wait at a time: a second tap does not queue a second video
    StartSequence(WaitForAd());
}

// Polls twice a second until the placement is ready; a video that is ready at once plays without
// any wait. Setting current() before the sequence starts matters, since the wait gives up when it
// finds another row's ID there.
Sequence PowerUpRow::WaitForAd() {
    VideoAdIntegration::InitializeWithGameId();
    while (!AdServices::Video().IsReady(VideoAdIntegration::placementRewardId)) {
        co_await WaitSeconds(0.5f);
        // Another row asked since: its video, not this row's, is the one to play.
        if (current() != ID) co_return;
    }
    // Set before Show, so that an end reported during that call would still count.
    videoPlaying = true;
    AdServices::Video().Show(VideoAdIntegration::placementRewardId);
}

void PowerUpRow::OnVideoAdReady(const std::string& placementId) {
    Log::Debug("powerups: " + gameObject()->Name() + " hears that " + placementId + " is ready");
}

void PowerUpRow::OnVideoAdFinished(const std::string&, ShowResult showResult) {
    if (current() != ID) return;  // another row asked for this video, or none did
    // The flag is read and cleared whatever the result, so a second report of the same end finds
    // it false, and a skipped video uses it up without adding to AdViewed.
    const bool counts = videoPlaying;
    videoPlaying = false;
    if (showResult == ShowResult::FINISHED && !counts)
        Log::Info("powerups: " + gameObject()->Name() + " heard the end of a video it is not playing; not counted");
    if (showResult == ShowResult::FINISHED && counts) {
        AdViewed += 1;
        Log::Debug("powerups: " + gameObject()->Name() + " counts a finished video (" + std::to_string(AdViewed) +
                   " of " + std::to_string(AdsNeededToShow) + ")");
        ShowCounter();
        // With three videos needed the label goes 3, 2, 1, 0 and the third one grants. The count
        // then restarts from zero for the next round.
        if (AdViewed == AdsNeededToShow) {
            if (Inventory) {
                Inventory->isPopupHidden = true;
                Inventory->OnClosePopUp();
            }
            if (RewardResultPanel* result = RewardResult.Get()) {
                if (result->RewardPopup) result->RewardPopup->gameObject()->SetShown(true);
                result->ShowRewardResult(RewardItem);
            } else {
                Log::Warn("powerups: " + gameObject()->Name() + " has no result panel to grant on");
            }
            AdViewed = 0;
            StopListening();
        }
    }
    // Read after the grant above, so the text already includes the five added items.
    if (CountText) CountText->text = std::to_string(PowerUpData::GetInstance().GetPowerUpCount(PowerId));
}
