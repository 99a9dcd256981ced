// The STATS screen: the career figures in two columns, the wagon wheel of the last ten chases,
// RESET STATS and its confirmation.
#include <string>

#include "art/MenuPictures.h"
#include "core/GameObject.h"
#include "menu/ManagerScreenStats.h"
#include "menu/MenuParts.h"
#include "menu/MenuScreens.h"
#include "menu/WagonWheel.h"
#include "ui/UiBuild.h"
#include "ui/Widgets.h"

using namespace MenuParts;

// Adds the component first so the handlers can capture it, then lays out one caption and value
// pair for each entry of ManagerScreenStats::Rows.
ManagerScreenStats* BuildStatsScreen(GameObject* root) {
    GameObject* screen = Screen(root, "StatsScreen");
    auto* stats = screen->AddComponent<ManagerScreenStats>();
    TitleBar(screen, "STATS", [stats] { stats->OnBack(); });

    ui::AddImage(screen, "FiguresCard", {0, 205}, {524, 330}, kCardColour)->raycastTarget = false;
    // Called with empty figures just for the captions and their number, so a row added there gets
    // its place here without a change to this loop.
    const auto rows = ManagerScreenStats::Rows({});
    // Rounds up, so the left column takes the odd row: 9 rows give 5 and 4. With no rows it is 0,
    // but then the loop with its % never runs.
    const int perColumn = static_cast<int>(rows.size() + 1) / 2;
    for (int i = 0; i < static_cast<int>(rows.size()); i++) {
        const float x = i < perColumn ? -130.0f : 130.0f;
        // The remainder starts the second column at the top again. At 30 a row from 350, the card,
        // which ends at y 40, holds 11 rows a column.
        const float y = 350.0f - 30.0f * static_cast<float>(i % perColumn);
        GameObject* row = ui::AddChild(screen, "Row" + std::to_string(i), {x, y});
        Text* caption = Cell(row, "Caption", rows[static_cast<size_t>(i)].caption, {-35, 0}, 180, 15, kPaleText, true);
        caption->align = Text::Align::Left;
        Text* value = Cell(row, "Value", "0", {90, 0}, 70, 20, Color::White(), true);
        value->align = Text::Align::Right;
        // Values has the order of Rows(), so entry i of one belongs to entry i of the other.
        stats->Values.push_back(value);
    }

    stats->WheelCaption = Cell(screen, "WheelCaption", "", {0, 24}, 400, 17, kGoldText, true);
    // 328 wide gives 2 units a metre and a height of 265.6, which fits between the caption and the
    // key.
    stats->Wheel = WagonWheel::Build(screen, "Wheel", {0, -122}, 328);
    // What the lines' colours mean.
    Cell(screen, "KeySingles", "1 - 3", {-80, -268}, 80, 16, WagonWheel::kSingles, true);
    Cell(screen, "KeyFour", "FOUR", {0, -268}, 80, 16, WagonWheel::kFour, true);
    Cell(screen, "KeySix", "SIX", {80, -268}, 80, 16, WagonWheel::kSix, true);

    WideButton(screen, "BtnResetStats", MenuPictures::kButtonRed, "RESET STATS", {0, -330}, [stats] { stats->OnReset(); },
               0.6f);
    Popup reset = MakePopup(screen, "ResetStatsConfirmation", "RESET STATS?");
    ui::Label(reset.card, "Body", "Your career figures and wagon wheel are cleared. Tournaments and power-ups stay.",
              {0, 60}, {400, 100}, 23, Color::White());
    // Only this button leads to OnResetConfirm; RESET STATS itself calls OnReset.
    WideButton(reset.card, "BtnResetConfirm", MenuPictures::kButtonRed, "RESET", {-110, -110},
               [stats] { stats->OnResetConfirm(); }, 0.66f);
    WideButton(reset.card, "BtnResetClose", MenuPictures::kButtonGreen, "KEEP", {110, -110},
               [stats] { stats->OnResetClose(); }, 0.66f);
    stats->ResetConfirmation = reset.root;
    screen->SetShown(false);
    return stats;
}
