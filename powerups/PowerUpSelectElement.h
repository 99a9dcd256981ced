#pragma once
// One selectable power-up tile: a tick shown while it is picked and the count it holds ("x3").
// Serves the pre-match list's tiles and the match HUD's super-shot and reverse-ball buttons.
#include "core/Component.h"
#include "powerups/PowerUpData.h"

class Text;
class Image;

class PowerUpSelectElement : public Component {
public:
    Text* CountText = nullptr;
    Image* Tick = nullptr;
    PowerUpData::PW_ID PowerUpID = PowerUpData::NONE;

    // Sets the scene references and does what creation does: deselected, tick hidden, count text
    // read from the inventory. Call once after adding the component.
    void Bind(Text* countText, Image* tick, PowerUpData::PW_ID id);

    bool Selected() const { return isSelected; }
    // Writes "x" and the count into CountText.
    void SetElementData(int count);
    // Flips the selection; the tick shows exactly while selected, the count is green then, white otherwise.
    void ToggleSelecton();

protected:
    void Created() override;

private:
    void ShowSelection();
    bool isSelected = false;
};
