/*
 * Builds the shared menu widgets by stacking small helpers: the button makers create a picture,
 * scale it, add a caption and pass it to OnTap, which attaches the sound and the handler. Callers
 * get raw pointers to objects that live in the scene tree, and keep the ones they need to update
 * later. Tabs and pop-ups return both of their parts, because their screens switch those on and
 * off. No state is kept between calls.
 */
#include "menu/MenuParts.h"

#include "animation/PopupTransform.h"
#include "art/HudPictures.h"
#include "art/MenuPictures.h"
#include "audio/ButtonSound.h"
#include "core/GameObject.h"
#include "menu/LogoIconSelection.h"
#include "resources/Resources.h"
#include "ui/UiBuild.h"
#include "ui/Widgets.h"

namespace MenuParts {

// The screen sits at its parent's origin, so positions given to its children count from the same
// centre as the root's.
GameObject* Screen(GameObject* root, const std::string& name) {
    GameObject* screen = ui::AddChild(root, name, {0, 0});
    screen->SetDrawLayer(DrawLayer::Hud);
    return screen;
}

void TitleBar(GameObject* screen, const std::string& title, std::function<void()> back) {
    Image* bar = ui::AddImage(screen, "TitleBar", {0, 430}, {540, 100}, {0.03f, 0.06f, 0.18f, 0.88f});
    bar->raycastTarget = false;
    ui::AddImage(bar->gameObject(), "Rule", {0, -50}, {540, 4}, {0.96f, 0.76f, 0.22f, 1})->raycastTarget = false;
    // The title box runs from -160 to 180, which leaves the left end of the bar free for the back
    // button at -215.
    ui::Label(bar->gameObject(), "Title", title, {10, 0}, {340, 56}, 32, Color::White(), true);
    // An empty function means a screen without a way back. The test has to come before the
    // function is moved from.
    if (back) {
        Image* btn = ui::Picture(bar->gameObject(), "BtnBack", MenuPictures::kIconBack, {-215, 0});
        btn->gameObject()->localScale = {0.8f, 0.8f};
        OnTap(btn, std::move(back));
    }
}

Button* OnTap(Image* img, std::function<void()> fn, bool tabSound) {
    // Turned on here whatever the image had before, since a button that is no raycast target would
    // get no taps.
    img->raycastTarget = true;
    GameObject* o = img->gameObject();
    auto* sound = o->AddComponent<ButtonSound>();
    auto* b = o->AddComponent<Button>();
    // The sound comes first, so a handler that hides the screen or changes state runs after the
    // click has been asked for.
    b->AddListener([sound, tabSound, fn = std::move(fn)] {
        if (tabSound) sound->OnTabClick();
        else sound->OnButtonClick();
        // Calling an empty std::function throws, so a button without an action just clicks.
        if (fn) fn();
    });
    return b;
}

Image* WideButton(GameObject* parent, const std::string& name, const char* sprite, const std::string& caption, Vec2 pos,
                  std::function<void()> fn, float scale) {
    Image* img = ui::Picture(parent, name, sprite, pos);
    // The scale goes on the object that also carries the caption, so the plate and its text shrink
    // together.
    img->gameObject()->localScale = {scale, scale};
    ui::Label(img->gameObject(), "Caption", caption, {0, 4}, {310, 50}, 27, Color::White(), true);
    OnTap(img, std::move(fn));
    return img;
}

Image* RoundButton(GameObject* parent, const std::string& name, const char* sprite, const std::string& caption,
                   Vec2 pos, std::function<void()> fn) {
    Image* img = ui::Picture(parent, name, sprite, pos);
    img->gameObject()->localScale = {0.86f, 0.86f};
    ui::Label(img->gameObject(), "Caption", caption, {0, -70}, {140, 26}, 19, kPaleText, true);
    OnTap(img, std::move(fn));
    return img;
}

// Both halves are left shown at the same spot. The caller must hide one of them, as
// BuildTournamentStatusScreen does by opening its first tab at the end.
void Tab(GameObject* parent, const std::string& activeName, const std::string& btnName, const std::string& caption,
         Vec2 pos, std::function<void()> fn, GameObject*& active, GameObject*& btn) {
    Image* on = ui::Picture(parent, activeName, MenuPictures::kTabOn, pos);
    on->raycastTarget = true;  // the open tab swallows its own taps
    ui::Label(on->gameObject(), "Caption", caption, {0, 3}, {220, 36}, 24, {0.12f, 0.08f, 0.02f, 1}, true);
    Image* off = ui::Picture(parent, btnName, MenuPictures::kTabOff, pos);
    ui::Label(off->gameObject(), "Caption", caption, {0, 3}, {220, 36}, 24, kPaleText, true);
    OnTap(off, std::move(fn), true);
    active = on->gameObject();
    btn = off->gameObject();
}

// Content belongs under the card, whose origin is 40 units above the parent's: a button at y -110
// on the card lands at -70 on the screen.
Popup MakePopup(GameObject* parent, const std::string& name, const std::string& title) {
    GameObject* root = ui::AddChild(parent, name, {0, 0});
    root->SetDrawLayer(DrawLayer::Popups);
    Image* dim = ui::AddImage(root, "Dim", {0, 0}, {540, 960}, {0, 0, 0, 0.62f});
    GameObject* card = ui::Picture(root, "Card", HudPictures::kPanel, {0, 40})->gameObject();
    ui::Label(card, "Title", title, {0, 168}, {440, 50}, 30, Color::White(), true);
    auto* pop = root->AddComponent<PopupTransform>();
    pop->ContentPanel = card;
    pop->BgPatch = dim;
    // Pop-ups start hidden, and callers fill the card while it is out of sight.
    root->SetShown(false);
    return {root, card};
}

// The short name doubles as the file name, so changing a team's short name also needs a picture of
// that name.
std::string LogoPath(int team) { return "Sprites/Logos/" + TeamData::ShortName(team); }

// The button is added directly instead of through OnTap, so no click sound is attached here.
LogoIconSelection* TeamIcon(GameObject* parent, TeamData::_TEAM_IDS team, Vec2 pos, float size,
                            std::function<void()> fn) {
    GameObject* o = ui::AddChild(parent, "Icon_" + TeamData::ShortName(team), pos);
    Image* glow = ui::Picture(o, "Glow", MenuPictures::kGlow, {0, 0});
    glow->raycastTarget = false;
    // The glow reaches past the logo on every side: a size of 100 gives a glow of 130, or 15 units
    // beyond each edge.
    glow->size = {size * 1.3f, size * 1.3f};
    Image* logo = ui::AddImage(o, "Logo", {0, 0}, {size, size});
    logo->SetSprite(Resources::LoadSprite(LogoPath(team)), false);
    if (!logo->sprite) {  // no picture: a plain badge in the kit colour with the short name
        Color kit = TeamData::GetKitColor(team);
        logo->sprite = Resources::LoadSprite(HudPictures::kLogoBadge);
        // An alpha of 0 is taken as no kit colour and leaves the badge white. Otherwise the alpha
        // is forced to 1 so that the badge is opaque.
        logo->color = kit.a > 0 ? Color{kit.r, kit.g, kit.b, 1} : Color::White();
    }
    // The name hangs just below the logo: for a size of 100 its centre is at y -62.
    ui::Label(o, "Name", TeamData::ShortName(team), {0, -size * 0.5f - 12}, {size + 20, 22}, 16, kPaleText, true);
    auto* icon = o->AddComponent<LogoIconSelection>();
    icon->SelectionGlow = glow->gameObject();
    icon->LogoBtn = logo;
    icon->ThisTeam = team;
    auto* b = o->AddComponent<Button>();
    logo->raycastTarget = true;
    b->AddListener(std::move(fn));
    return icon;
}

Text* Cell(GameObject* parent, const std::string& name, const std::string& text, Vec2 pos, float width, float fontSize,
           Color colour, bool bold) {
    // The box height follows the font, so 19-point text gets a box 27 units high.
    return ui::Label(parent, name, text, pos, {width, fontSize + 8}, fontSize, colour, bold);
}
}  // namespace MenuParts
