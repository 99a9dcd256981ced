#pragma once
// The rewarded-video offer of the menu: one watched video earns one random power-up, shown on the
// reward panel. Sits on the offer pop-up's root object, beside its PopupTransform.
#include <string>

#include "core/Component.h"
#include "core/Handle.h"
#include "ui/Widgets.h"

class PopupTransform;

class RewardAdPopUp : public Component {
public:
    // On the offer's own card.
    Text* TextContent = nullptr;
    Button* BtnShowAd = nullptr;  // the watch button
    // Elsewhere in the menu: the menu's opener button, hidden while the offer is open.
    Handle<GameObject> BtnShowPop;
    // The reward panel's picture of the earned power-up; the panel is the object two levels up.
    Handle<Image> RewardResultIcon;
    Handle<Text> RewardResultName;    // the earned power-up's name beside it (may be absent)
    Handle<Text> RewardResultEffect;  // and what it does, under the name (may be absent)

    // Shows the offer (its show transition runs); nothing if it is open already.
    void Open();
    // The close control: OnClose, then the pop-up's close transition.
    void Close();
    bool IsOpen() const;

    void OnShowAd();
    void OnClose();
    void SetContentString(const std::string& msg);

    // A rewarded video earned its power-up (the menu's RewardPowerUpReceived(true)): closes the
    // offer, draws one random power-up, adds it, and shows its icon on the reward panel. A video
    // the offer asked for but that finished after the offer was closed grants nothing.
    void GrantReward();

protected:
    void Enabled() override;
    // Hidden by other means than its close control (the back key): closed all the same.
    void Disabled() override;

private:
    PopupTransform* Transition() const;
    bool closing = false;
};
