#pragma once
// The pieces the menu screens are built from: wide and round buttons with their click sound,
// tabs, pop-up cards, team icons and table cells. Positions are canvas units from the parent.
#include <functional>
#include <string>

#include "core/Color.h"
#include "core/Math.h"
#include "game/TeamData.h"

class Button;
class GameObject;
class Image;
class Text;
class LogoIconSelection;

namespace MenuParts {
inline constexpr Color kGoldText{0.98f, 0.80f, 0.25f, 1};
inline constexpr Color kPaleText{0.85f, 0.90f, 1.0f, 1};
inline constexpr Color kCardColour{0.05f, 0.08f, 0.20f, 0.86f};
inline constexpr Color kRowColour{0.10f, 0.15f, 0.32f, 0.85f};

// A full-screen object of its own under the menu root, in the HUD layer.
GameObject* Screen(GameObject* root, const std::string& name);
// A screen's title bar: the title across the top and, when BACK is set, a back button at the left.
void TitleBar(GameObject* screen, const std::string& title, std::function<void()> back);
// Makes the Image on OBJ a button that runs FN after its click (or tab) sound.
Button* OnTap(Image* img, std::function<void()> fn, bool tabSound = false);
// A wide button (one of the MenuPictures button plates) with a caption.
Image* WideButton(GameObject* parent, const std::string& name, const char* sprite, const std::string& caption, Vec2 pos,
                  std::function<void()> fn, float scale = 1.0f);
// A round icon button with a small caption under it.
Image* RoundButton(GameObject* parent, const std::string& name, const char* sprite, const std::string& caption,
                   Vec2 pos, std::function<void()> fn);
// A tab pair: the open marker and the closed tab's button, both at POS; fills ACTIVE and BTN.
void Tab(GameObject* parent, const std::string& activeName, const std::string& btnName, const std::string& caption,
         Vec2 pos, std::function<void()> fn, GameObject*& active, GameObject*& btn);
// A pop-up (in the pop-up layer): a dimmed full screen that swallows taps and a card that springs
// up over it.
struct Popup {
    GameObject* root;
    GameObject* card;
};
Popup MakePopup(GameObject* parent, const std::string& name, const std::string& title);
// A team icon under PARENT at POS, SIZE across: logo, glow and the selection component.
LogoIconSelection* TeamIcon(GameObject* parent, TeamData::_TEAM_IDS team, Vec2 pos, float size,
                            std::function<void()> fn);
// The logo picture of TEAM (resources path).
std::string LogoPath(int team);
// A plain text cell.
Text* Cell(GameObject* parent, const std::string& name, const std::string& text, Vec2 pos, float width, float fontSize,
           Color colour, bool bold = false);
}  // namespace MenuParts
