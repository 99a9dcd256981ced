#pragma once
// The result pop-up of an inventory row's grant: the power-up's picture and what it adds.
#include <array>

#include "core/Component.h"
#include "powerups/PowerUpData.h"

class Image;
class PopupTransform;
class Text;

class RewardResultPanel : public Component {
public:
    // The pictures, texts and buttons below are in this component's own subtree, made with it.
    PopupTransform* RewardPopup = nullptr;  // hidden when the panel is created
    Image* ItemImage = nullptr;
    Text* ItemInfo = nullptr;
    Text* ItemTag = nullptr;

    // Sets RewardPopup before Created hides it.
    explicit RewardResultPanel(PopupTransform* popup = nullptr) : RewardPopup(popup) {}

    // Shows the pop-up with ITEM's picture and texts and adds five of ITEM to the inventory.
    void ShowRewardResult(PowerUpData::PW_ID item);

    struct Texts {
        const char* ItemInfo;
        const char* ItemTag;
    };
    // The two texts shown for each power-up, indexed by PW_ID.
    static const std::array<Texts, PowerUpData::TOTAL_PW>& TextsTable();

protected:
    void Created() override;
};
