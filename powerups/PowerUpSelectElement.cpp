/*
 * Keeps a tile's tick and text colour in step with isSelected, which changes only through Created
 * and ToggleSelecton. The count is read from the inventory in Created and stays as written until
 * SetElementData is called again.
 */
#include "powerups/PowerUpSelectElement.h"

#include <cstdio>
#include <string>

#include "core/GameObject.h"
#include "ui/Widgets.h"

namespace {
constexpr Color kPickedGreen{0.2f, 0.85f, 0.3f, 1};
}

void PowerUpSelectElement::Created() {
    isSelected = false;
    ShowSelection();
    // PowerUpID is NONE until Bind sets it, so creation alone writes no count; Bind then runs this
    // again.
    if (PowerUpData::IsValid(PowerUpID)) SetElementData(PowerUpData::GetInstance().GetPowerUpCount(PowerUpID));
}

void PowerUpSelectElement::Bind(Text* countText, Image* tick, PowerUpData::PW_ID id) {
    CountText = countText;
    Tick = tick;
    PowerUpID = id;
    Created();
}

void PowerUpSelectElement::SetElementData(int count) {
    if (!CountText) return;
    // Formatted into a buffer: g++ 12 warns falsely (-Wrestrict) on "x" + std::to_string here.
    char buf[16];
    std::snprintf(buf, sizeof buf, "x%d", count);
    CountText->text = std::string(buf);
}

void PowerUpSelectElement::ToggleSelecton() {
    isSelected = !isSelected;
    ShowSelection();
}

void PowerUpSelectElement::ShowSelection() {
    if (Tick && Tick->gameObject()) Tick->gameObject()->SetShown(isSelected);
    if (CountText) CountText->color = isSelected ? kPickedGreen : Color::White();
}
