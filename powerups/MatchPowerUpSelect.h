#pragma once
// The power-ups in use in the running match: the pre-match picks (one grade per kind), spent
// once when the match starts, the super shot ball by ball, their icons in the HUD's slots, and
// the question the batting code asks on every contact test: is this power-up active now?
#include <array>
#include <memory>
#include <vector>

#include "core/Component.h"
#include "powerups/PowerUpData.h"

class GameObject;
class Image;
class PowerUpSelectElement;
struct Sprite;

class MatchPowerUpSelect : public Component {
public:
    // Every PowerUpSelectElement below it (shown or hidden) is a tile of the pre-match list.
    GameObject* PwScrollContent = nullptr;
    // The lists point into the match scene's HUD and intro card, made by the same scene builder as
    // this component and unloaded with it.
    // The HUD's icon slots in display order; a slot is in use while its object is shown.
    std::vector<Image*> PwHudSlots;
    // Indexed by PW_ID: the icon a HUD slot shows (an empty entry falls back to our drawn icon).
    std::array<std::shared_ptr<const Sprite>, PowerUpData::TOTAL_PW> PW_Icons{};

    std::vector<PowerUpSelectElement*> PwElementList;
    // The active set in the order of picking (the super shot: of switching on); each id once.
    std::vector<PowerUpData::PW_ID> SelectedList;

    // Sets the scene references and does what creation does: collects the tiles under
    // SCROLLCONTENT, empties the active set and hides every HUD slot.
    void Bind(GameObject* scrollContent, std::vector<Image*> hudSlots);
    // Fills PW_Icons from our drawn icons (the inventory's registered icon wins where there is one).
    void LoadDefaultIcons();

    // A tile's click: picks or unpicks ID; a power-up with no count left cannot be picked.
    void OnPowerUpClick(PowerUpData::PW_ID id);
    // Before PWID joins the set: drops the other grades of its kind and deselects their tiles.
    void CheckGroupSelection(PowerUpData::PW_ID pwid);
    // Toggles the first tile of PWID (called on tiles known to be selected).
    void DeSelectElement(PowerUpData::PW_ID pwid);
    // At the tap that starts the match: spends one of each pick, in order, and shows its icon.
    // Spends only once per match, however often it is called.
    void UpdatePowerUpUsed();
    // Puts PWID's icon into the first free HUD slot (none free: no icon) and adds PWID to the set.
    void EnableHudShow(PowerUpData::PW_ID pwid);
    // Hides the super shot's HUD slot (the last one in use) and takes the super shot out of the set.
    void HudShowDisableLast();
    // True while PWID is in the set (with a debug line).
    bool CheckActive(PowerUpData::PW_ID pwid) const;

    bool PowerUpsSpent() const { return spent; }
    // The other two grades of PWID's kind; {NONE, NONE} for the super shot, the reverse ball and bad ids.
    static std::array<PowerUpData::PW_ID, 2> SameKindGrades(PowerUpData::PW_ID pwid);
    // The enumerator's name as written ("GOLD_STRENGTH"), "NONE" for anything else.
    static const char* PwName(PowerUpData::PW_ID pwid);

protected:
    void Created() override;

private:
    PowerUpSelectElement* FindElement(PowerUpData::PW_ID pwid) const;
    // PWID's icon: PW_Icons, else the inventory's, else our drawn one (kept in PW_Icons).
    std::shared_ptr<const Sprite> Icon(PowerUpData::PW_ID pwid);
    void RemoveSelected(PowerUpData::PW_ID pwid);
    // The shown HUD slot holding PWID's icon, or -1.
    int SlotOf(PowerUpData::PW_ID pwid);
    // Which id each HUD slot shows (parallel to PwHudSlots).
    std::vector<PowerUpData::PW_ID> slotIds;
    bool spent = false;
};
