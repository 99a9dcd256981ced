#include "powerups/MatchPowerUpSelect.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "art/PowerUpPictures.h"
#include "automation/EventLog.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "powerups/PowerUpSelectElement.h"
#include "resources/Resources.h"
#include "ui/Widgets.h"

using PW = PowerUpData::PW_ID;

namespace {
void CollectTiles(const GameObject& obj, std::vector<PowerUpSelectElement*>& out) {
    for (auto& c : obj.Components())
        if (auto* e = dynamic_cast<PowerUpSelectElement*>(c.get())) out.push_back(e);
    for (auto& child : obj.Children()) CollectTiles(*child, out);
}

bool SlotInUse(const Image* slot) { return slot && slot->gameObject() && slot->gameObject()->IsShownSelf(); }
}  // namespace

const char* MatchPowerUpSelect::PwName(PW pwid) {
    static constexpr std::array<const char*, PowerUpData::TOTAL_PW> names = {
        "GOLD_STRENGTH", "GOLD_ACCURACY", "GOLD_TIMING", "SILVER_STRENGTH", "SILVER_ACCURACY", "SILVER_TIMING",
        "IRON_STRENGTH", "IRON_ACCURACY", "IRON_TIMING", "SUPER_SHOT",      "REVERSE_BALL"};
    return PowerUpData::IsValid(pwid) ? names[pwid] : "NONE";
}

std::array<PW, 2> MatchPowerUpSelect::SameKindGrades(PW pwid) {
    // Ids run gold, silver, iron in blocks of three with the kind as the offset in the block.
    if (!PowerUpData::IsValid(pwid) || pwid >= PowerUpData::SUPER_SHOT) return {PowerUpData::NONE, PowerUpData::NONE};
    const int kind = pwid % 3;
    const int grade = pwid / 3;
    std::array<PW, 2> out{};
    int n = 0;
    for (int g = 0; g < 3; g++)
        if (g != grade) out[n++] = static_cast<PW>(g * 3 + kind);
    return out;
}

void MatchPowerUpSelect::Created() {
    PwElementList.clear();
    if (PwScrollContent) CollectTiles(*PwScrollContent, PwElementList);
    SelectedList.clear();
    SelectedList.reserve(PowerUpData::TOTAL_PW);  // picking then never allocates
    spent = false;
    for (Image* slot : PwHudSlots)
        if (slot && slot->gameObject()) slot->gameObject()->SetShown(false);
    slotIds.assign(PwHudSlots.size(), PowerUpData::NONE);
}

void MatchPowerUpSelect::Bind(GameObject* scrollContent, std::vector<Image*> hudSlots) {
    PwScrollContent = scrollContent;
    PwHudSlots = std::move(hudSlots);
    Created();
}

void MatchPowerUpSelect::LoadDefaultIcons() {
    auto& inventory = PowerUpData::GetInstance();
    for (int id = 0; id < PowerUpData::TOTAL_PW; id++) {
        auto icon = inventory.GetIconSprite(static_cast<PW>(id));
        PW_Icons[id] = icon ? icon : Resources::LoadSprite(PowerUpPictures::kIcons[id]);
    }
}

std::shared_ptr<const Sprite> MatchPowerUpSelect::Icon(PW pwid) {
    // A scene that set no icons still shows ours rather than a blank plate.
    if (!PW_Icons[pwid]) {
        auto registered = PowerUpData::GetInstance().GetIconSprite(pwid);
        PW_Icons[pwid] = registered ? registered : Resources::LoadSprite(PowerUpPictures::kIcons[pwid]);
    }
    return PW_Icons[pwid];
}

PowerUpSelectElement* MatchPowerUpSelect::FindElement(PW pwid) const {
    for (auto* e : PwElementList)
        if (e && e->PowerUpID == pwid) return e;
    return nullptr;
}

void MatchPowerUpSelect::RemoveSelected(PW pwid) {
    SelectedList.erase(std::remove(SelectedList.begin(), SelectedList.end(), pwid), SelectedList.end());
}

void MatchPowerUpSelect::OnPowerUpClick(PW id) {
    if (!PowerUpData::IsValid(id)) {
        Log::Debug("powerups: click on a tile with unknown id " + std::to_string(static_cast<int>(id)));
        return;
    }
    // Picks are spent when the match starts; after that the list is gone and the set is fixed.
    if (spent) return;
    if (PowerUpData::GetInstance().GetPowerUpCount(id) <= 0) return;
    PowerUpSelectElement* tile = FindElement(id);
    if (!tile) return;
    tile->ToggleSelecton();
    if (!tile->Selected()) {
        RemoveSelected(id);
        EventLog::GetInstance().Emit("powerup_picked", {{"id", static_cast<int>(id)}, {"name", PwName(id)}, {"picked", false}});
        return;
    }
    // The other grades of its kind that were in the set and go (one at most, as the set holds one
    // grade a kind).
    std::array<const char*, 2> replaced{};
    size_t count = 0;
    for (PW other : SameKindGrades(id))
        if (other != PowerUpData::NONE && std::find(SelectedList.begin(), SelectedList.end(), other) != SelectedList.end())
            replaced[count++] = PwName(other);
    CheckGroupSelection(id);
    if (std::find(SelectedList.begin(), SelectedList.end(), id) == SelectedList.end()) SelectedList.push_back(id);
    EventLog::GetInstance().Emit("powerup_picked", {{"id", static_cast<int>(id)},
                                                    {"name", PwName(id)},
                                                    {"picked", true},
                                                    {"replaced", EventLog::Texts{replaced.data(), count}}});
}

void MatchPowerUpSelect::CheckGroupSelection(PW pwid) {
    for (PW other : SameKindGrades(pwid)) {
        if (other == PowerUpData::NONE) continue;
        if (std::find(SelectedList.begin(), SelectedList.end(), other) == SelectedList.end()) continue;
        RemoveSelected(other);
        DeSelectElement(other);
    }
}

void MatchPowerUpSelect::DeSelectElement(PW pwid) {
    // Only a selected tile may be toggled here, or a replaced grade would come back ticked.
    PowerUpSelectElement* tile = FindElement(pwid);
    if (tile && tile->Selected()) tile->ToggleSelecton();
}

void MatchPowerUpSelect::UpdatePowerUpUsed() {
    if (spent) {
        Log::Debug("powerups: the match's picks were already spent");
        return;
    }
    spent = true;
    auto& inventory = PowerUpData::GetInstance();
    // EnableHudShow may only add ids already in the list, so a copy keeps the walk stable (each id
    // is in the list once, so it fits).
    std::array<PW, PowerUpData::TOTAL_PW> picks{};
    const size_t count = std::min(SelectedList.size(), picks.size());
    std::copy_n(SelectedList.begin(), count, picks.begin());
    for (size_t i = 0; i < count; i++) {
        const PW id = picks[i];
        const int before = inventory.GetPowerUpCount(id);
        inventory.UsedPowerUp(id);
        EventLog::GetInstance().Emit("powerup_spent", {{"id", static_cast<int>(id)},
                                                       {"name", PwName(id)},
                                                       {"count_before", before},
                                                       {"count", inventory.GetPowerUpCount(id)}});
        EnableHudShow(id);
    }
}

int MatchPowerUpSelect::SlotOf(PW pwid) {
    slotIds.resize(PwHudSlots.size(), PowerUpData::NONE);
    for (size_t i = 0; i < PwHudSlots.size(); i++)
        if (slotIds[i] == pwid && SlotInUse(PwHudSlots[i])) return static_cast<int>(i);
    return -1;
}

void MatchPowerUpSelect::EnableHudShow(PW pwid) {
    if (!PowerUpData::IsValid(pwid)) {
        Log::Debug("powerups: no HUD icon for unknown id " + std::to_string(static_cast<int>(pwid)));
        return;
    }
    // Switching the super shot on twice must not fill a second slot with the same icon.
    int slotIndex = SlotOf(pwid);
    for (size_t i = 0; slotIndex < 0 && i < PwHudSlots.size(); i++) {
        Image* slot = PwHudSlots[i];
        if (!slot || !slot->gameObject() || SlotInUse(slot)) continue;
        slot->SetSprite(Icon(pwid), true);
        slot->gameObject()->SetShown(true);
        slotIds[i] = pwid;
        slotIndex = static_cast<int>(i);
    }
    if (std::find(SelectedList.begin(), SelectedList.end(), pwid) == SelectedList.end()) SelectedList.push_back(pwid);
    EventLog::GetInstance().Emit(
        "powerup_active", {{"id", static_cast<int>(pwid)}, {"name", PwName(pwid)}, {"active", true}, {"slot", slotIndex}});
}

void MatchPowerUpSelect::HudShowDisableLast() {
    // The super shot's icon is the last one shown, so its own slot is the last in use. Going by
    // the slot it holds also keeps a match pick's icon when the super shot found no free slot.
    const int slot = SlotOf(PowerUpData::SUPER_SHOT);
    if (slot >= 0) {
        PwHudSlots[slot]->gameObject()->SetShown(false);
        slotIds[slot] = PowerUpData::NONE;
    }
    if (std::find(SelectedList.begin(), SelectedList.end(), PowerUpData::SUPER_SHOT) != SelectedList.end()) {
        RemoveSelected(PowerUpData::SUPER_SHOT);
        EventLog::GetInstance().Emit("powerup_active", {{"id", static_cast<int>(PowerUpData::SUPER_SHOT)},
                                                        {"name", PwName(PowerUpData::SUPER_SHOT)},
                                                        {"active", false}});
    }
}

bool MatchPowerUpSelect::CheckActive(PW pwid) const {
    const bool active = std::find(SelectedList.begin(), SelectedList.end(), pwid) != SelectedList.end();
    // Asked on every contact test: the line is formatted on the stack, not in a new string.
    char line[64];
    std::snprintf(line, sizeof line, "powerups: %s %s", PwName(pwid), active ? "active" : "not active");
    Log::Debug(line);
    return active;
}
