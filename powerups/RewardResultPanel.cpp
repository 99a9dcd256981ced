/*
 * Presents a row's reward and also performs it: ShowRewardResult opens the pop-up, fills in the
 * picture and texts, then adds the items through PowerUpReward::Grant. Calling it is therefore not
 * a mere redraw, and a second call grants again.
 */
#include "powerups/RewardResultPanel.h"

#include "animation/PopupTransform.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "powerups/RewardGrant.h"
#include "ui/Widgets.h"

namespace {
// A row's grant: five of its power-up.
constexpr int kRowGrant = 5;
}  // namespace

// Entries follow the order of PW_ID. The texts spell out the 5, so they have to change together
// with kRowGrant. The table is static, which keeps the returned reference valid after the call.
const std::array<RewardResultPanel::Texts, PowerUpData::TOTAL_PW>& RewardResultPanel::TextsTable() {
    static constexpr std::array<Texts, PowerUpData::TOTAL_PW> table = {{
        {"You added 5 Golden Strength to your inventory", "+50% Hitting Strenth !!"},
        {"You added 5 Golden Accuracy to your inventory", "+50% Hit Accuracy !!"},
        {"You added 5 Golden Timing to your inventory", "+50% Hit Timing !!"},
        {"You added 5 Silver Strength to your inventory", "+20% Hitting Strength !!"},
        {"You added 5 Silver Accuracy to your inventory", "+20% Hit Accuracy !!"},
        {"You added 5 Silver Timing to your inventory", "+20% Hit Timing !!"},
        {"You added 5 Iron Strength to your inventory", "+10% Hitting Strength !!"},
        {"You added 5 Iron Accuracy to your inventory", "+10% Hit Accuracy !!"},
        {"You added 5 Iron Timing to your inventory", "+10% Hit Timing !!"},
        {"You added 5 Super Shots to your inventory", "Hit for a Super Shot"},
        {"You added 5 Ball Reverses to your inventory", "Undo last ball result !"},
    }};
    return table;
}

void RewardResultPanel::Created() {
    if (RewardPopup) RewardPopup->gameObject()->SetShown(false);
}

void RewardResultPanel::ShowRewardResult(PowerUpData::PW_ID item) {
    // Checked before anything else, since NONE is -1 and would index outside the table.
    if (!PowerUpData::IsValid(item)) {
        Log::Warn("powerups: no result to show for power-up " + std::to_string(static_cast<int>(item)));
        return;
    }
    // 1. The pop-up shows, which starts its show transition.
    if (RewardPopup) RewardPopup->gameObject()->SetShown(true);
    const Texts& t = TextsTable()[item];
    if (ItemImage) {
        ItemImage->gameObject()->localRotation = 0;
        ItemImage->SetSprite(PowerUpData::GetInstance().GetIconSprite(item), false);
    }
    if (ItemInfo) ItemInfo->text = t.ItemInfo;
    if (ItemTag) ItemTag->text = t.ItemTag;
    PowerUpReward::Grant(item, kRowGrant, "row");
    // Comes after SetSprite, as the native size is that of the sprite now assigned.
    if (ItemImage) ItemImage->SetNativeSize();
}
