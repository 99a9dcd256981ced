#pragma once
// One row of the inventory pop-up: the player's count of one power-up, an add-more button that
// plays a rewarded video for a random power-up, and a watch control that plays the video-ad
// service's videos; after AdsNeededToShow finished ones the row grants five of its own item on
// the result panel. A skipped or failed video counts for nothing, and a video counts once
// however often its end is reported.
#include <string>

#include "ads/AdServices.h"
#include "core/Component.h"
#include "core/Handle.h"
#include "powerups/PowerUpData.h"
#include "powerups/RewardResultPanel.h"

class Image;
class PopupTransform;
class Text;

class PowerUpRow : public Component, public VideoAdListener {
public:
    // The scene data of a row, given when it is added (its Created hook reads it).
    struct Setup {
        PowerUpData::PW_ID PowerId = PowerUpData::NONE;
        Image* PowerUpIcon = nullptr;
        Text* CountText = nullptr;
        Text* CounterLabel = nullptr;  // may be absent
        int AdsNeededToShow = 1;
        PowerUpData::PW_ID RewardItem = PowerUpData::NONE;
        PopupTransform* Inventory = nullptr;        // the inventory pop-up the row lies in
        RewardResultPanel* RewardResult = nullptr;  // where a grant is shown
    };
    explicit PowerUpRow(const Setup& setup);

    Text* CountText = nullptr;
    PowerUpData::PW_ID PowerId = PowerUpData::NONE;
    Image* PowerUpIcon = nullptr;
    int AdsNeededToShow = 1;
    int AdViewed = 0;
    std::string ID;
    Text* CounterLabel = nullptr;
    PowerUpData::PW_ID RewardItem = PowerUpData::NONE;
    PopupTransform* Inventory = nullptr;  // an ancestor's: the row lies in the inventory pop-up
    Handle<RewardResultPanel> RewardResult;

    // The name of the row that asked for a video last, shared by every row: a finished video
    // counts only for the row whose ID it is.
    static std::string& current();

    // The add-more button: a rewarded video of the ad-mediation service for a random power-up.
    void OnAddMore();
    void ShowRewardBasedVideo();
    // The watch control: the row asks for a video of the video-ad service and plays it (ShowAd).
    void OnWatchForItem();
    void ShowAd();
    Sequence WaitForAd();

    // VideoAdListener
    void OnVideoAdReady(const std::string& placementId) override;
    void OnVideoAdFinished(const std::string& placementId, ShowResult showResult) override;

protected:
    void Created() override;
    void Enabled() override;
    void Disabled() override;
    void Destroyed() override;

private:
    void Listen();
    void StopListening();
    void ShowCounter();
    bool listening = false;
    bool videoPlaying = false;  // the row showed a video whose end has not been reported yet
};
