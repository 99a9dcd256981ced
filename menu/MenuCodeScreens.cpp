// The challenge-code pop-ups: CHALLENGE A FRIEND with both results on the end screen, ENTER
// CODE with its keypad on the home screen.
#include <string>

#include "art/MenuPictures.h"
#include "core/GameObject.h"
#include "game/ChallengeCode.h"
#include "game/CodeChallenges.h"
#include "menu/CodePopups.h"
#include "menu/MenuParts.h"
#include "menu/MenuScreens.h"
#include "ui/UiBuild.h"
#include "ui/Widgets.h"

using namespace MenuParts;

namespace {
constexpr Color kKeyColour{0.16f, 0.24f, 0.48f, 1};
constexpr Color kBadText{1.00f, 0.42f, 0.40f, 1};

// A pop-up whose card is SIZE big, its title along the top edge.
Popup TallPopup(GameObject* parent, const std::string& name, const std::string& title, Vec2 size) {
    Popup p = MakePopup(parent, name, title);
    if (auto* card = p.card->GetComponent<Image>()) card->size = size;
    // Child positions count from the card's centre, so half the height less 44 keeps the title the
    // same distance below the top edge at any size: 191 for a card 470 high, 366 for one 820 high.
    if (GameObject* t = p.card->Find("Title")) t->localPosition = {0, size.y / 2 - 44};
    return p;
}

// A square key with a caption.
Button* Key(GameObject* parent, const std::string& name, const std::string& caption, Vec2 pos, Vec2 size,
            std::function<void()> fn) {
    Image* img = ui::AddImage(parent, name, pos, size, kKeyColour);
    ui::Label(img->gameObject(), "Caption", caption, {0, 0}, size, 26, Color::White(), true);
    // The tap handler goes on the image itself, and the returned Button lets a caller restyle the
    // key, as the close key does.
    return OnTap(img, std::move(fn));
}
}  // namespace

// Builds the end screen's sharing parts and hands their objects to one component. The component
// sits on the end screen object itself because the menu bot finds it there with GetComponent. The
// button callbacks hold it by plain pointer, so it has to live as long as they do.
ChallengeFriendPopup* BuildChallengeFriend(GameObject* endScreen) {
    auto* share = endScreen->AddComponent<ChallengeFriendPopup>();

    // Both results, after a chase from a friend's code.
    GameObject* versus = ui::AddChild(endScreen, "CodeVersus", {0, -186});
    ui::AddImage(versus, "Card", {0, 0}, {520, 70}, kCardColour)->raycastTarget = false;
    // The two results share a line: cells 258 wide centred at -130 and 130 leave a gap of 2 units
    // and stay inside the 520 card.
    share->MineText = Cell(versus, "Mine", "", {-130, 16}, 258, 18, Color::White());
    share->TheirsText = Cell(versus, "Theirs", "", {130, 16}, 258, 18, kPaleText);
    share->VerdictText = Cell(versus, "Verdict", "", {0, -16}, 480, 21, kGoldText, true);
    share->Versus = versus;

    Image* open = WideButton(endScreen, "BtnChallengeFriend", MenuPictures::kButtonBlue, "CHALLENGE A FRIEND", {0, -250},
                             [share] { share->OnOpen(); }, 0.62f);
    if (GameObject* caption = open->gameObject()->Find("Caption")) caption->GetComponent<Text>()->fontSize = 21;
    share->OpenButton = open->gameObject();

    Popup pop = TallPopup(endScreen, "ChallengeFriendBox", "CHALLENGE A FRIEND", {500, 470});
    ui::Label(pop.card, "Body", "Send your friend this code. They face the same deliveries, ball for ball.", {0, 110},
              {430, 70}, 20, Color::White());
    share->CodeText = ui::Label(pop.card, "CodeText", "", {0, 40}, {480, 60}, 33, kGoldText, true);
    share->BeatText = ui::Label(pop.card, "BeatText", "", {0, -10}, {440, 30}, 21, kPaleText, true);
    share->CopiedText = ui::Label(pop.card, "CopiedText", "", {0, -44}, {300, 26}, 18, kPaleText);
    // COPY everywhere; SHARE beside it only where the platform has a share sheet.
    const float copyX = ChallengeFriendPopup::CanShare() ? -110.0f : 0.0f;
    WideButton(pop.card, "BtnCopy", MenuPictures::kButtonGreen, "COPY", {copyX, -100}, [share] { share->OnCopy(); }, 0.6f);
    // SHARE is built on every platform and its object kept, so that it can be shown or hidden
    // apart from COPY.
    share->ShareButton = WideButton(pop.card, "BtnShare", MenuPictures::kButtonGold, "SHARE", {110, -100},
                                    [share] { share->OnShare(); }, 0.6f)->gameObject();
    WideButton(pop.card, "BtnClose", MenuPictures::kButtonRed, "CLOSE", {0, -175}, [share] { share->OnClose(); }, 0.6f);
    share->Popup = pop.root;
    return share;
}

// Adds the component to the home screen object, where both the bot and the end screen's back key
// look it up, then builds the pop-up from the top down in the card's own coordinates.
EnterCodePopup* BuildEnterCode(GameObject* homeScreen) {
    auto* enter = homeScreen->AddComponent<EnterCodePopup>();
    // Clear of the bottom banner's band, which may show over the home screen.
    Popup pop = TallPopup(homeScreen, "EnterCodeBox", "ENTER CODE", {520, 820});
    // Raised by 30, the 820 card spans -380 to 440; its children move with it.
    pop.card->localPosition = {0, 30};
    GameObject* card = pop.card;
    // At y 366 the close key is level with the title.
    Key(card, "BtnClose", "X", {212, 366}, {56, 56}, [enter] { enter->OnClose(); })->gameObject()->GetComponent<Image>()->color =
        {0.80f, 0.18f, 0.16f, 1};
    enter->Typed = ui::Label(card, "Typed", "", {0, 300}, {480, 50}, 34, kGoldText, true);
    enter->Message = ui::Label(card, "Message", "", {0, 264}, {480, 26}, 20, kBadText, true);

    // The chase's card, once a whole good code is in.
    GameObject* chase = ui::AddChild(card, "ChaseCard", {0, 192});
    ui::AddImage(chase, "Back", {0, 0}, {480, 100}, kRowColour)->raycastTarget = false;
    enter->CardTeams = ui::Label(chase, "Teams", "", {0, 30}, {460, 26}, 19, Color::White(), true);
    enter->CardTask = ui::Label(chase, "Task", "", {0, 0}, {460, 28}, 22, kGoldText, true);
    enter->CardBeat = ui::Label(chase, "Beat", "", {0, -30}, {460, 26}, 19, kPaleText, true);
    // The group is kept as one object, so its back and three lines can show or hide together.
    enter->Card = chase;

    // The keypad: the code's 32 characters, backspace and play.
    GameObject* pad = ui::AddChild(card, "Keypad", {0, 0});
    for (int i = 0; i < 32; i++) {
        const char c = ChallengeCode::kAlphabet[i];
        // Eight keys to a row, four rows; the integer division picks the row. Key 13 is column 5,
        // row 1, at (92, 48), and key 31 ends the grid at (214, -76).
        const Vec2 pos{-213.0f + 61.0f * static_cast<float>(i % 8), 110.0f - 62.0f * static_cast<float>(i / 8)};
        // The bot looks for "Card/Keypad/Key_" plus the character, so these names matter. Each
        // callback copies its own character.
        Key(pad, std::string("Key_") + c, std::string(1, c), pos, {54, 54}, [enter, c] { enter->OnKey(c); });
    }
    Key(pad, "KeyBack", "DEL", {-190, -146}, {100, 56}, [enter] { enter->OnBackspace(); });
    Key(pad, "KeyPaste", "PASTE", {-82, -146}, {104, 56}, [enter] { enter->OnPaste(); });
    // The Button itself is kept here, not its object, which gives direct access to its
    // interactable flag.
    enter->PlayButton = WideButton(pad, "BtnPlay", MenuPictures::kButtonGold, "PLAY", {110, -146},
                                   [enter] { enter->OnPlay(); }, 0.62f)->gameObject()->GetComponent<Button>();

    Cell(card, "HistoryTitle", "LAST CODES PLAYED", {0, -205}, 400, 17, kPaleText, true);
    // Ten rows of 17 units under the title, each a tap that keys its code in again.
    GameObject* rows = ui::AddChild(card, "History", {0, -231});
    for (int i = 0; i < CodeChallenges::kHistoryCount; i++) {
        // Row 9 is centred at -231 - 153 = -384, so its lower edge is 18 above the card's bottom
        // at -410. There is room for one more row at this spacing, not two.
        Image* back = ui::AddImage(rows, "Row" + std::to_string(i), {0, -17.0f * static_cast<float>(i)}, {470, 16},
                                   i % 2 ? Color{1, 1, 1, 0.04f} : Color{1, 1, 1, 0.09f});
        // Labels are added in row order, so an index into HistoryRows is the same i that the row's
        // tap passes on.
        enter->HistoryRows.push_back(ui::Label(back->gameObject(), "Text", "", {0, 0}, {460, 17}, 14, Color::White()));
        OnTap(back, [enter, i] { enter->OnHistoryRow(i); });
    }
    // The root is stored, not the card, since the bot's key paths start with "Card/".
    enter->Popup = pop.root;
    return enter;
}
