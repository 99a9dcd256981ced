// The tournament status screen and the challenge end screen.
#include <string>

#include "art/MenuPictures.h"
#include "core/GameObject.h"
#include "menu/ManagerScreenChallengeEnd.h"
#include "menu/ManagerScreenTDetails.h"
#include "resources/Resources.h"
#include "menu/MenuParts.h"
#include "menu/MenuScreens.h"
#include "menu/WagonWheel.h"
#include "ui/UiBuild.h"
#include "ui/Widgets.h"

using namespace MenuParts;

namespace {
// Column x positions of the standings: team, played, won, lost, points, run rate.
constexpr float kCols[6] = {-118, 30, 80, 130, 180, 230};
// Indexed together with kCols. Each cell is centred on its x, so the team column covers -218 to
// -18 and the played column starts at 8.
constexpr float kColWidth[6] = {200, 44, 44, 44, 52, 70};

// Makes the heading line and eight empty rows once. Each row's component keeps pointers to its own
// texts and logo, and the panel keeps the rows from top to bottom, so a refresh can rewrite them
// in place without building anything.
TournamentStandingPanel* Standings(GameObject* screen) {
    GameObject* o = ui::AddChild(screen, "PointTable", {0, 0});
    // This order must match kCols, kColWidth and the cells array below, since one index c runs
    // through all four. Swapping two entries in one of them would put wins under L.
    const char* heads[6] = {"TEAM", "P", "W", "L", "PTS", "NRR"};
    for (int c = 0; c < 6; c++) Cell(o, std::string("Head") + heads[c], heads[c], {kCols[c], 288}, kColWidth[c], 18, kGoldText, true);
    auto* panel = o->AddComponent<TournamentStandingPanel>();
    for (int i = 0; i < 8; i++) {
        // Rows step down by 44 and their backs are 42 high, which leaves a gap of 2. The eighth
        // sits at 250 - 7 * 44 = -58 with its lower edge at -79, just inside the table card, which
        // ends at -85. A ninth row would fall outside it.
        GameObject* rowObj = ui::AddChild(o, "Row" + std::to_string(i), {0, 250.0f - i * 44.0f});
        // The tint goes by place in the table, not by team: the first four places stay green
        // whichever teams fill them.
        ui::AddImage(rowObj, "Back", {0, 0}, {520, 42}, i < 4 ? Color{0.12f, 0.26f, 0.20f, 0.9f} : kRowColour)->raycastTarget = false;
        auto* row = rowObj->AddComponent<TeamStandingRow>();
        // Addresses of the row's own fields, so the loop can store each new cell straight into the
        // component.
        Text** cells[6] = {&row->TeamName, &row->MatchPlayed, &row->MatchWon, &row->MatchLost, &row->TotalPoint, &row->RunRate};
        const char* names[6] = {"TeamName", "MatchPlayed", "MatchWon", "MatchLost", "TotalPoint", "RunRate"};
        for (int c = 0; c < 6; c++) {
            *cells[c] = Cell(rowObj, names[c], "", {kCols[c], 0}, kColWidth[c], c ? 19.0f : 18.0f, Color::White(), c == 0 || c == 4);
            // Left alignment starts every name at -218, right beside the logo, whose right edge is
            // at -219. Centred names would start at different places.
            if (c == 0) (*cells[c])->align = Text::Align::Left;
        }
        row->TeamLogo = ui::AddImage(rowObj, "TeamLogo", {-236, 0}, {34, 34});
        row->TeamLogo->raycastTarget = false;
        panel->pointRow.push_back(row);
    }
    return panel;
}

// Makes four fixed rows, one for each play-off match, in the order of the titles. DisplayRows
// keeps that order, so an index into it means the same match as an index into titles.
TournamentFinalsPanel* Playoffs(GameObject* screen) {
    GameObject* o = ui::AddChild(screen, "KnockOutTable", {0, 0});
    auto* panel = o->AddComponent<TournamentFinalsPanel>();
    const char* titles[4] = {"QUALIFIER 1", "ELIMINATOR", "QUALIFIER 2", "FINAL"};
    for (int i = 0; i < 4; i++) {
        // Rows are 90 apart: 250, 160, 70 and -20. The last back reaches down to -70, so the same
        // card holds this table and the standings.
        GameObject* rowObj = ui::AddChild(o, "Row" + std::to_string(i), {0, 250.0f - i * 90.0f});
        ui::AddImage(rowObj, "Back", {0, -8}, {520, 84}, i == 3 ? Color{0.30f, 0.22f, 0.05f, 0.9f} : kRowColour)->raycastTarget = false;
        Cell(rowObj, "Stage", titles[i], {0, 22}, 300, 17, kGoldText, true);
        Cell(rowObj, "Vs", "vs", {0, -12}, 40, 18, kPaleText, true);
        Image* logos[2];
        Text* names[2];
        // Both teams come from one pass each: s = 0 gives side -1, the left half and Team1, and s
        // = 1 mirrors the same distances to the right for Team2.
        for (int s = 0; s < 2; s++) {
            const float side = s ? 1.0f : -1.0f;
            logos[s] = ui::AddImage(rowObj, s ? "Team2Logo" : "Team1Logo", {side * 225, -8}, {56, 56});
            logos[s]->raycastTarget = false;
            names[s] = Cell(rowObj, s ? "Team2Name" : "Team1Name", "", {side * 100, -12}, 170, 18, Color::White(), true);
        }
        auto* row = rowObj->AddComponent<FinalsRow>();
        row->Team1Logo = logos[0];
        row->Team2Logo = logos[1];
        row->Team1Name = names[0];
        row->Team2Name = names[1];
        // Cleared only after its logos and names are set, so the row starts out with no teams and
        // with its parts within reach.
        row->Clear();
        panel->DisplayRows.push_back(row);
    }
    return panel;
}
}  // namespace

// The component is added before the parts, so the button handlers can capture td directly. Several
// pairs of parts share one place (the two tables, the two lower panels, PLAY and RESET), and td
// holds both of each pair so that it can show one and hide the other.
ManagerScreenTDetails* BuildTournamentStatusScreen(GameObject* root) {
    GameObject* screen = Screen(root, "TournamentDetail");
    auto* td = screen->AddComponent<ManagerScreenTDetails>();
    TitleBar(screen, "TOURNAMENT", [td] { td->OnBack(); });
    // Tab() writes the open marker and the closed tab's button into these two fields by reference.
    // Both stand at the same place, so just one of them should be up at a time.
    Tab(screen, "PointsActive", "PointsBtn", "STANDINGS", {-125, 340}, [td] { td->OnPointTable(); }, td->PointsActive,
        td->PointsBtn);
    Tab(screen, "KOStageActive", "KOStageBtn", "PLAY-OFFS", {125, 340}, [td] { td->OnKOState(); }, td->KOStageActive,
        td->KOStageBtn);
    ui::AddImage(screen, "TableCard", {0, 112}, {530, 394}, kCardColour)->raycastTarget = false;
    // Both tables lie over the same card and would cover each other if shown together.
    td->PointTable = Standings(screen);
    td->KnockOutTable = Playoffs(screen);

    // The next match.
    GameObject* next = ui::AddChild(screen, "NextMatchInfo", {0, -195});
    // This card covers y -300 to -90, just under the table card's lower edge at -85.
    ui::AddImage(next, "Card", {0, 0}, {520, 210}, kCardColour)->raycastTarget = false;
    Cell(next, "Heading", "NEXT MATCH", {0, 86}, 300, 20, kGoldText, true);
    td->UserTeamLogo = ui::AddImage(next, "UserTeamLogo", {-160, 26}, {80, 80});
    td->OppTeamLogo = ui::AddImage(next, "OppTeamLogo", {160, 26}, {80, 80});
    Cell(next, "Versus", "VS", {0, 26}, 80, 32, kGoldText, true);
    td->UserTeamName = Cell(next, "UserTeamName", "", {-160, -30}, 230, 19, Color::White(), true);
    td->OppTeamName = Cell(next, "OppTeamName", "", {160, -30}, 230, 19, Color::White(), true);
    td->ChallengeString = ui::Label(next, "ChallengeString", "", {0, -74}, {480, 50}, 21, kGoldText, true);
    // The group's parent is kept, so one call shows or hides the whole panel. TournamentComplete
    // has the same position and size, and the two must not be up together.
    td->NextMatchInfo = next;

    // The tournament's outcome.
    GameObject* done = ui::AddChild(screen, "TournamentComplete", {0, -195});
    ui::AddImage(done, "Card", {0, 0}, {520, 210}, kCardColour)->raycastTarget = false;
    ui::Picture(done, "Trophy", MenuPictures::kTrophy, {-170, 10})->raycastTarget = false;
    Cell(done, "Heading", "CHAMPIONS", {60, 84}, 300, 22, kGoldText, true);
    td->WinnerTeamLogo = ui::AddImage(done, "WinnerTeamLogo", {60, 24}, {80, 80});
    td->WinnerTeamName = Cell(done, "WinnerTeamName", "", {60, -30}, 300, 22, Color::White(), true);
    td->UserFinishState = ui::Label(done, "UserFinishState", "", {0, -80}, {480, 44}, 21, kPaleText, true);
    td->TournamentComplete = done;

    // These pictures are only looked at, so they are taken out of touch handling.
    for (Image* i : {td->UserTeamLogo, td->OppTeamLogo, td->WinnerTeamLogo}) i->raycastTarget = false;
    // The play and reset buttons stay above the bottom banner's band: a banner that loads late
    // may show over this screen.
    td->BtnEnter = WideButton(screen, "BtnEnter", MenuPictures::kButtonGold, "PLAY", {0, -345}, [td] { td->OnPlay(); })->gameObject();
    // Has the same place as BtnEnter. The objects are kept, not the images, because what changes
    // later is which of the two is shown.
    td->BtnReset = WideButton(screen, "BtnReset", MenuPictures::kButtonRed, "RESET", {0, -345}, [td] { td->OnReset(); })->gameObject();

    // RESET on the screen calls OnReset; the clearing itself hangs on OnResetConfirm, which only
    // the pop-up's red button calls here.
    Popup reset = MakePopup(screen, "ResetConfirmation", "RESET TOURNAMENT?");
    ui::Label(reset.card, "Body", "Every result of this team's tournament is cleared and it starts anew.", {0, 60},
              {400, 100}, 24, Color::White());
    WideButton(reset.card, "BtnResetConfirm", MenuPictures::kButtonRed, "RESET", {-110, -110},
               [td] { td->OnResetConfirm(); }, 0.66f);
    // The handler runs long after this function has returned, so it captures a copy of the root
    // pointer and not the local Popup.
    GameObject* popup = reset.root;
    // Keeping the tournament needs nothing from td: the pop-up is hidden and no result is touched.
    WideButton(reset.card, "BtnResetClose", MenuPictures::kButtonGreen, "KEEP", {110, -110},
               [popup] { popup->SetShown(false); }, 0.66f);
    td->ResetConfirmation = reset.root;
    td->OnPointTable();  // the standings tab is open until the first refresh says otherwise
    // Built shown and hidden at the end; the menu controller brings it up when its state is
    // chosen.
    screen->SetShown(false);
    return td;
}

// Works the other way round from the status screen: the parts are made into locals, the component
// is added last, and the locals are then copied into its fields. There is no closing
// SetShown(false), because adding the component already hides the screen.
ManagerScreenChallengeEnd* BuildChallengeEndScreen(GameObject* root) {
    GameObject* screen = Screen(root, "ChallengeResult");
    ui::AddImage(screen, "Shade", {0, 0}, {540, 960}, {0.02f, 0.04f, 0.12f, 0.55f})->raycastTarget = false;
    // Its parts first: the component hides the screen when it is added.
    GameObject* self = screen;
    // The component does not exist yet when the buttons are made, so each handler looks it up at
    // the tap. If none is found, the tap does nothing.
    auto screenOf = [self] { return self->GetComponent<ManagerScreenChallengeEnd>(); };

    // Made without a picture; WinSprite and LoseSprite, loaded below, are the two it can carry.
    Image* head = ui::AddImage(screen, "ResultHead", {0, 365}, {440, 136});
    head->raycastTarget = false;

    // This match in figures.
    ui::AddImage(screen, "StatsCard", {0, 205}, {520, 130}, kCardColour)->raycastTarget = false;
    const char* labels[3] = {"RUNS", "BALLS", "WICKETS"};
    // The same order as labels. The copies into RunsMade, BallsFaced and Wickets at the end rely
    // on it by index.
    const char* names[3] = {"RunsMade", "BallsFaced", "Wickets"};
    Text* stats[3];
    for (int i = 0; i < 3; i++) {
        // Gives -170, 0 and 170: three equal columns around the middle.
        const float x = (i - 1) * 170.0f;
        stats[i] = Cell(screen, names[i], "0", {x, 220}, 160, 48, Color::White(), true);
        Cell(screen, std::string(labels[i]) + "Label", labels[i], {x, 168}, 160, 18, kPaleText, true);
    }

    // Winner and loser on the left, the chase's wagon wheel on the right.
    ui::AddImage(screen, "TeamsCard", {0, -20}, {520, 270}, kCardColour)->raycastTarget = false;
    Cell(screen, "WinnerLabel", "WINNER", {-130, 92}, 200, 18, kGoldText, true);
    Image* winnerLogo = ui::AddImage(screen, "WinnerLogo", {-130, 42}, {74, 74});
    Text* winnerName = Cell(screen, "WinnerName", "", {-130, -8}, 250, 19, Color::White(), true);
    Cell(screen, "LoserLabel", "LOSER", {-130, -40}, 200, 15, kPaleText, true);
    Image* loserLogo = ui::AddImage(screen, "LoserLogo", {-215, -74}, {40, 40});
    Text* loserName = Cell(screen, "LoserName", "", {-110, -74}, 200, 17, Color::White(), true);
    for (Image* i : {winnerLogo, loserLogo}) i->raycastTarget = false;
    Text* margin = Cell(screen, "MatchResult", "", {-130, -122}, 250, 22, kGoldText, true);
    // At 230 wide the wheel is 230 * 66.4 / 82, about 186 high, so it covers roughly y 101 to -85
    // and leaves room for its figures at -118.
    WagonWheel* wheel = WagonWheel::Build(screen, "Wheel", {130, 8}, 230);
    Text* wheelFigures = Cell(screen, "WheelFigures", "", {130, -118}, 250, 14, kPaleText, true);

    // Overlaps the retry set's buttons, which land at y -310, so CONTINUE and RetrySet are
    // alternatives.
    GameObject* cont = WideButton(screen, "ContinueButton", MenuPictures::kButtonGold, "CONTINUE", {0, -330}, [screenOf] {
                           if (auto* e = screenOf()) e->OnContinue();
                       })->gameObject();

    // The retry offer of a lost tournament match.
    GameObject* retry = ui::AddChild(screen, "RetrySet", {0, -300});
    Cell(retry, "Offer", "Replay this match from where it began?", {0, 70}, 480, 22, Color::White(), true);
    Image* retryBtn = WideButton(retry, "BtnRetry", MenuPictures::kButtonGreen, "RETRY", {-90, -10}, [screenOf] {
        if (auto* e = screenOf()) e->OnRetry();
    }, 0.8f);
    ui::Picture(retryBtn->gameObject(), "Video", MenuPictures::kIconVideo, {-110, 0})->gameObject()->localScale = {0.55f, 0.55f};
    // Declining the offer takes the same path as CONTINUE.
    WideButton(retry, "BtnNoThanks", MenuPictures::kButtonBlue, "NO THANKS", {150, -10}, [screenOf] {
        if (auto* e = screenOf()) e->OnContinue();
    }, 0.6f);

    // Watch a video to retry?
    Popup ask = MakePopup(screen, "RetryConfirmAdPopup", "RETRY THE MATCH?");
    ui::Picture(ask.card, "Video", MenuPictures::kIconVideo, {0, 70})->raycastTarget = false;
    ui::Label(ask.card, "Body", "Watch a short video to replay this match from where it began.", {0, -20}, {400, 80}, 23,
              Color::White());
    // The image is kept because the component needs this button's Button as well as its handler.
    Image* watch = WideButton(ask.card, "BtnConfirmAd", MenuPictures::kButtonGreen, "WATCH", {-110, -130}, [screenOf] {
        if (auto* e = screenOf()) e->OnRetryAdConfirm();
    }, 0.66f);
    GameObject* askRoot = ask.root;
    // Hides only the question; the retry offer under it stays as it was.
    WideButton(ask.card, "BtnCancel", MenuPictures::kButtonRed, "CANCEL", {110, -130}, [askRoot] { askRoot->SetShown(false); },
               0.66f);

    // Every field below is still unset while AddComponent runs, so nothing the component does on
    // being added may depend on them.
    auto* end = screen->AddComponent<ManagerScreenChallengeEnd>();
    // Both headings are loaded once here, so showing a result only has to swap the sprite.
    end->WinSprite = Resources::LoadSprite(MenuPictures::kWinHead);
    end->LoseSprite = Resources::LoadSprite(MenuPictures::kLoseHead);
    end->ResultHead = head;
    end->RunsMade = stats[0];
    end->BallsFaced = stats[1];
    end->Wickets = stats[2];
    end->WinnerLogo = winnerLogo;
    end->LoserLogo = loserLogo;
    end->WinnerName = winnerName;
    end->LoserName = loserName;
    end->MatchResult = margin;
    end->ContinueButton = cont;
    end->RetrySet = retry;
    end->RetryConfirmAdPopup = ask.root;
    // WideButton returns the Image; the Button sits on the same object and has to be fetched from
    // it.
    end->BtnConfirmAd = watch->gameObject()->GetComponent<Button>();
    end->Wheel = wheel;
    end->WheelFigures = wheelFigures;
    // Fills the strip between the heading's lower edge at 297 and the figures card's top at 270.
    // It starts empty, so nothing shows until a text is set.
    end->DailyLine = Cell(screen, "DailyLine", "", {0, 284}, 520, 15, kGoldText, true);
    return end;
}
