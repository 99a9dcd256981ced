#pragma once
// Builds the menu's reward screens: the two opener buttons (the rewarded-video offer's and the
// inventory's, in the home screen's top corners), the inventory
// pop-up with one PowerUpRow per power-up, the offer (RewardAdPopUp), the reward panel with
// RewardResultIcon and the rows' result pop-up (RewardResultPanel). All pop-ups are hidden at
// start; each has a PopupTransform. The opener buttons already open their pop-ups.
#include <array>

#include "powerups/PowerUpData.h"

class Button;
class GameObject;
class Image;
class PopupTransform;
class PowerUpRow;
class RewardAdPopUp;
class RewardResultPanel;

struct MenuRewardUi {
    Button* RewardPopUpBTN = nullptr;  // opens the offer; usable only while a video is ready
    Button* InventoryBTN = nullptr;    // opens the inventory
    GameObject* PW_Inventory = nullptr;
    PopupTransform* inventory = nullptr;  // PW_Inventory's transition
    GameObject* RewardAdPop = nullptr;
    RewardAdPopUp* offer = nullptr;
    Image* RewardResultIcon = nullptr;
    GameObject* rewardPanel = nullptr;  // the panel two levels above RewardResultIcon
    RewardResultPanel* RewardResult = nullptr;
    GameObject* rewardResultPopup = nullptr;  // RewardResult's pop-up object
    std::array<PowerUpRow*, PowerUpData::TOTAL_PW> rows{};

    // The entries the menu controller's OpenRewardAdPopUp and OpenInventory call.
    void OpenRewardAdPopUp() const;
    void OpenInventory() const;
};

// How many finished videos of the video-ad service each row needs before it grants five of its
// power-up: three for the gold grade and the two specials, two for silver, one for iron.
int AdsNeededFor(PowerUpData::PW_ID pwid);

// The pop-ups go under MENUROOT, in the pop-up layer over the screens; the openers go
// under HOMESCREEN when given, so that they show with the home screen only.
MenuRewardUi BuildMenuRewardUi(GameObject* menuRoot, GameObject* homeScreen = nullptr);
