// The quick-challenge and the tournament selection screens.
#include "art/MenuPictures.h"
#include "core/GameObject.h"
#include "menu/LogoIconSelection.h"
#include "menu/ManagerScreenQcSelect.h"
#include "menu/ManagerScreenTSelect.h"
#include "menu/MenuParts.h"
#include "menu/MenuScreens.h"
#include "ui/UiBuild.h"
#include "ui/Widgets.h"

using namespace MenuParts;

namespace {
// Icons stand 118 apart centre to centre, so 64-wide icons leave gaps of 54 and a row of four
// spans 3 * 118 + 64 = 418, inside the 520-wide cards.
constexpr float kIconSize = 64;
constexpr float kIconStep = 118;

// The eight teams of a league (FIRST onwards, starting SHIFT places along) in rows of four under
// LIST, each icon calling PICK with its position.
template <class Pick>
void IconGrid(GameObject* list, int first, int shift, float rowStep, Pick pick) {
    // Subtracting 1.5 centres the four columns on the list, at x = -177, -59, 59 and 177. The
    // integer division i / 4 puts icons 0 to 3 at y = 0 and 4 to 7 one rowStep lower.
    for (int i = 0; i < 8; i++) {
        const float x = (i % 4 - 1.5f) * kIconStep;
        const float y = -(i / 4) * rowStep;
        // The ids from first to first + 7 must be one unbroken league. The modulo wraps a shifted
        // row: with shift 1, position 0 shows first + 1 and position 7 shows first again.
        const auto team = static_cast<TeamData::_TEAM_IDS>(first + (i + shift) % 8);
        // The callback gets the position, not the team id, so the receiver of a shifted row has to
        // apply the same shift. pick and i are captured by value because both are gone by the time
        // of a tap.
        TeamIcon(list, team, {x, y}, kIconSize, [pick, i] { pick(i); });
    }
}

// Builds one league's tab page: two grids on a shared card, the user's rows at y = 245 and 160 and
// the opponent's at 55 and -30.
QC_SelectionTeams* QcPanel(GameObject* screen, const std::string& name, int first) {
    GameObject* panelObj = ui::AddChild(screen, name, {0, 0});
    ui::AddImage(panelObj, "Card", {0, 113}, {520, 394}, kCardColour)->raycastTarget = false;
    Cell(panelObj, "YourTeam", "YOUR TEAM", {0, 292}, 300, 20, kGoldText, true);
    Cell(panelObj, "Opponent", "OPPONENT", {0, 100}, 300, 20, kGoldText, true);
    GameObject* user = ui::AddChild(panelObj, "UserList", {0, 245});
    GameObject* opp = ui::AddChild(panelObj, "OppList", {0, 55});
    // The panel is made after its icons, so that it finds them; the icons reach it at tap time.
    auto pickUser = [panelObj](int i) {
        if (auto* p = panelObj->GetComponent<QC_SelectionTeams>()) p->OnUserTeamSelect(i);
    };
    auto pickOpp = [panelObj](int i) {
        if (auto* p = panelObj->GetComponent<QC_SelectionTeams>()) p->OnOppTeamSelect(i);
    };
    // The opponent row starts one team along, so that the first icons of the two rows differ.
    IconGrid(user, first, 0, 85, pickUser);
    IconGrid(opp, first, 1, 85, pickOpp);
    return panelObj->AddComponent<QC_SelectionTeams>(user, opp);
}
}  // namespace

ManagerScreenQcSelect* BuildQuickChallengeScreen(GameObject* root) {
    GameObject* screen = Screen(root, "QuickChallenge");
    // The component comes before its widgets because the button callbacks capture its pointer and
    // the lines below store the widgets in its fields.
    auto* qc = screen->AddComponent<ManagerScreenQcSelect>();
    TitleBar(screen, "QUICK CHALLENGE", [qc] { qc->OnBack(); });
    Tab(screen, "IPLHeadActive", "IPLHeadBtn", "LEAGUE", {-125, 340}, [qc] { qc->OnIPLHead(); }, qc->IPLHeadActive,
        qc->IPLHeadBtn);
    Tab(screen, "InternationalHeadActive", "InternationalHeadBtn", "NATIONS", {125, 340},
        [qc] { qc->OnInternationalHead(); }, qc->InternationalHeadActive, qc->InternationalHeadBtn);
    // Both panels sit at the same place, so showing one calls for hiding the other. KKR and INDIA
    // are passed as the first id of their league's eight.
    qc->IPLPanel = QcPanel(screen, "IPLPanel", TeamData::KKR);
    qc->InternationalPanel = QcPanel(screen, "InternationalPanel", TeamData::INDIA);

    // The pair and the challenge they would face.
    ui::AddImage(screen, "MatchCard", {0, -238}, {520, 220}, kCardColour)->raycastTarget = false;
    qc->SelectedUserLogo = ui::AddImage(screen, "SelectedUserLogo", {-150, -182}, {90, 90});
    qc->SelectedOppLogo = ui::AddImage(screen, "SelectedOppLogo", {150, -182}, {90, 90});
    // The logos only display the choice, so they are kept from taking taps.
    for (Image* i : {qc->SelectedUserLogo, qc->SelectedOppLogo}) i->raycastTarget = false;
    Cell(screen, "Versus", "VS", {0, -182}, 80, 34, kGoldText, true);
    // Names and challenge text start empty, as no pair is chosen while the screen is being built.
    qc->SelectedUserName = Cell(screen, "SelectedUserName", "", {-150, -245}, 230, 20, Color::White(), true);
    qc->SelectedOppName = Cell(screen, "SelectedOppName", "", {150, -245}, 230, 20, Color::White(), true);
    qc->ChallengeText = ui::Label(screen, "ChallengeText", "", {0, -302}, {480, 60}, 22, kGoldText, true);
    WideButton(screen, "BtnPlay", MenuPictures::kButtonGold, "PLAY", {0, -408}, [qc] { qc->OnPlay(); });
    // Hidden only once all its parts are in place.
    screen->SetShown(false);
    return qc;
}

ManagerScreenTSelect* BuildTournamentSelectScreen(GameObject* root) {
    GameObject* screen = Screen(root, "TournamentSelect");
    auto* ts = screen->AddComponent<ManagerScreenTSelect>();
    TitleBar(screen, "TOURNAMENT", [ts] { ts->OnBack(); });
    // The tabs stand the other way round from the quick-challenge screen: NATIONS on the left,
    // LEAGUE on the right.
    Tab(screen, "InternationalHeadActive", "InternationalHeadBtn", "NATIONS", {-125, 340},
        [ts] { ts->OnInternationalHead(); }, ts->InternationalHeadActive, ts->InternationalHeadBtn);
    Tab(screen, "IPLHeadActive", "IPLHeadBtn", "LEAGUE", {125, 340}, [ts] { ts->OnIPLHead(); }, ts->IPLHeadActive,
        ts->IPLHeadBtn);
    ui::AddImage(screen, "Card", {0, 200}, {520, 220}, kCardColour)->raycastTarget = false;
    Cell(screen, "PickTeam", "PICK YOUR TEAM", {0, 290}, 300, 20, kGoldText, true);
    // Pass 0 builds the nations page and pass 1 the league page, each at the same place with a
    // single grid, as no opponent is picked here.
    for (int tab = 0; tab < 2; tab++) {
        GameObject* panelObj = ui::AddChild(screen, tab ? "IPLPanel" : "InternationalPanel", {0, 0});
        GameObject* list = ui::AddChild(panelObj, "UserList", {0, 240});
        // With shift 0, position i is simply team first + i. The callback looks the component up
        // at tap time, since it is added only after the icons.
        IconGrid(list, tab ? TeamData::KKR : TeamData::INDIA, 0, 92, [panelObj](int i) {
            if (auto* p = panelObj->GetComponent<TournamentTeamSelect>()) p->OnUserTeamSelect(i);
        });
        auto* panel = panelObj->AddComponent<TournamentTeamSelect>(list);
        (tab ? ts->IPLPanel : ts->InternationalPanel) = panel;
    }
    // The chosen team.
    ui::AddImage(screen, "TeamCard", {0, -105}, {520, 370}, kCardColour)->raycastTarget = false;
    ts->SelectedUserLogo = ui::AddImage(screen, "SelectedUserLogo", {0, 0}, {140, 140});
    ts->SelectedUserLogo->raycastTarget = false;
    ts->SelectedUserName = Cell(screen, "SelectedUserName", "", {0, -100}, 460, 30, Color::White(), true);
    const char* labels[2] = {"BATTING", "BOWLING"};
    for (int i = 0; i < 2; i++) {
        // Batting lands at y = -165 and bowling at -220, both on the team card.
        const float y = -165.0f - i * 55.0f;
        Cell(screen, std::string(labels[i]) + "Label", labels[i], {-180, y}, 120, 19, kPaleText, true);
        ui::Picture(screen, std::string(labels[i]) + "Back", MenuPictures::kBarBack, {60, y})->raycastTarget = false;
        // The fill goes at the same position as its back plate and is made after it, so that it
        // draws on top.
        Image* bar = ui::Picture(screen, i ? "BarBowl" : "BarBat", MenuPictures::kBarFill, {60, y});
        bar->raycastTarget = false;
        // Horizontal filling lets a rating reveal part of the bar's width without squeezing the
        // picture.
        bar->fillMethod = Image::FillMethod::Horizontal;
        (i ? ts->BarBowl : ts->BarBat) = bar;
    }
    // Above the bottom banner's band: a banner that loads late may show over this screen.
    WideButton(screen, "BtnPlay", MenuPictures::kButtonGold, "PLAY", {0, -345}, [ts] { ts->OnPlay(); });
    screen->SetShown(false);
    return ts;
}
