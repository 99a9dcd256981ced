#include "powerups/RewardAdPopUp.h"

#include "ads/AdMediationManager.h"
#include "animation/PopupTransform.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "powerups/PowerUpData.h"
#include "powerups/RewardGrant.h"
#include "ui/Widgets.h"

using Source = PowerUpRewardRequest::Source;

PopupTransform* RewardAdPopUp::Transition() const { return gameObject()->GetComponent<PopupTransform>(); }

void RewardAdPopUp::Enabled() {
    closing = false;
    if (GameObject* opener = BtnShowPop.Get()) opener->SetShown(false);
    // Decided once per opening: a video that comes ready later needs the offer opened again.
    if (BtnShowAd) BtnShowAd->interactable = AdMediationManager::GetInstance().HasRewardedVideo();
}

void RewardAdPopUp::Disabled() {
    // Only a hide of the offer itself: a scene being thrown away leaves the request standing.
    if (!gameObject()->IsShownSelf() && !closing) OnClose();
}

bool RewardAdPopUp::IsOpen() const { return gameObject()->IsShownSelf() && !closing; }

void RewardAdPopUp::Open() {
    if (IsOpen()) return;
    if (gameObject()->IsShownSelf()) {
        // Reopened while it was still falling away: rise again from the bottom.
        Enabled();
        if (auto* t = Transition()) t->ShowPopup();
        return;
    }
    gameObject()->SetShown(true);
}

void RewardAdPopUp::Close() {
    OnClose();
    if (auto* t = Transition()) t->OnClosePopUp();
    else gameObject()->SetShown(false);
}

void RewardAdPopUp::OnShowAd() {
    Log::Debug("powerups: the offer asks for a rewarded video");
    auto& ads = AdMediationManager::GetInstance();
    if (ads.HasRewardedVideo()) PowerUpRewardRequest::GetInstance().Asked(Source::OFFER);
    ads.ShowRewardBasedVideo();
}

void RewardAdPopUp::OnClose() {
    closing = true;
    PowerUpRewardRequest::GetInstance().OfferClosed();
    if (GameObject* opener = BtnShowPop.Get()) opener->SetShown(true);
}

void RewardAdPopUp::SetContentString(const std::string& msg) {
    if (TextContent) TextContent->text = msg;
}

void RewardAdPopUp::GrantReward() {
    const auto request = PowerUpRewardRequest::GetInstance().Take();
    if (request.withdrawn) {
        Log::Info("powerups: a rewarded video finished after its offer was closed; nothing granted");
        return;
    }
    // 1. The offer closes and its opener comes back.
    closing = false;
    gameObject()->SetShown(false);
    if (GameObject* opener = BtnShowPop.Get()) opener->SetShown(true);
    // 2, 3. One random power-up, saved at once.
    auto& inventory = PowerUpData::GetInstance();
    const PowerUpData::PW_ID pwid = inventory.GetRewardPowerUp();
    if (!PowerUpData::IsValid(pwid)) {
        Log::Warn("powerups: the reward draw gave no power-up");
        return;
    }
    PowerUpReward::Grant(pwid, 1, PowerUpReward::SourceName(request.source));
    // 4, 5. Its icon on the reward panel, which opens.
    Image* resultIcon = RewardResultIcon.Get();
    if (!resultIcon) {
        Log::Warn("powerups: no reward panel to show the power-up on");
        return;
    }
    resultIcon->SetSprite(inventory.GetIconSprite(pwid), false);
    if (Text* name = RewardResultName.Get()) name->text = std::string("+1 ") + PowerUpReward::DisplayName(pwid);
    if (Text* effect = RewardResultEffect.Get()) effect->text = PowerUpReward::Effect(pwid);
    GameObject* icon = resultIcon->gameObject();
    GameObject* panel = icon->Parent() ? icon->Parent()->Parent() : nullptr;
    if (panel) panel->SetShown(true);
    Log::Debug(std::string("powerups: the reward panel shows ") + PowerUpReward::DisplayName(pwid));
}
