/*
 * Lets the player choose a tournament team on one of two tabs and enters that team's tournament.
 * Each panel keeps its own selection; a changed selection calls SelectTeamData() on the screen,
 * which shows the team of whichever panel is open. Started() opens the national tab first and
 * then, if a valid team was remembered, selects it and opens its tab. OnPlay() enters the
 * tournament, remembers the team and moves to the status screen.
 */
#include "menu/ManagerScreenTSelect.h"

#include "core/GameObject.h"
#include "core/Log.h"
#include "game/IPLTournament.h"
#include "game/StoredKeys.h"
#include "menu/LogoIconSelection.h"
#include "menu/MenuController.h"
#include "menu/MenuUi.h"
#include "prefs/PlayerPrefs.h"
#include "ui/Widgets.h"

void TournamentTeamSelect::Created() {
    UserTeamList = CollectIcons(userList);
    for (auto* icon : UserTeamList)
        if (icon->LogoBtn) TeamData::SetLogoRef(icon->ThisTeam, icon->LogoBtn->sprite);
}

void TournamentTeamSelect::MakeDefaultSelection() {
    // Runs once, from Started() or the first selection, whichever comes first. If team 3 is
    // restored on a hidden panel, the default picks icon 0, then icon 3 is chosen; when Started()
    // comes later it returns here and leaves icon 3 selected.
    if (selectionMade) return;
    selectionMade = true;
    for (size_t i = 0; i < UserTeamList.size(); i++) UserTeamList[i]->SetSelected(i == 0);
    UserTeamIndex = 0;
    SelectedUser = UserTeamList.empty() ? TeamData::NONE : UserTeamList[0]->ThisTeam;
}

// The default selection is in place before the screen's own start picks the remembered team,
// even when this panel is hidden at that moment (and so not started yet).
void TournamentTeamSelect::Started() { MakeDefaultSelection(); }

void TournamentTeamSelect::OnUserTeamSelect(int id) {
    // Must come before the tests below, so that there is an old icon to deselect and a later
    // Started() cannot undo this choice.
    MakeDefaultSelection();
    if (id < 0 || id >= static_cast<int>(UserTeamList.size())) return;
    LogoIconSelection* icon = UserTeamList[static_cast<size_t>(id)];
    if (icon->isSelected()) return;
    // GetUserSelection() still uses the old index here, so the old icon is cleared before
    // UserTeamIndex changes.
    if (auto* old = GetUserSelection()) old->SetSelected(false);
    icon->SetSelected(true);
    UserTeamIndex = id;
    SelectedUser = icon->ThisTeam;
    if (auto* menu = MenuController::Instance(); menu && menu->Parts().TournamentSelect) menu->Parts().TournamentSelect->SelectTeamData();
}

LogoIconSelection* TournamentTeamSelect::GetUserSelection() const {
    return UserTeamIndex >= 0 && UserTeamIndex < static_cast<int>(UserTeamList.size()) ? UserTeamList[UserTeamIndex]
                                                                                        : nullptr;
}

// Whether the national panel is shown is the only record of the open tab, so the tab handlers
// switch panels before they call SelectTeamData().
TournamentTeamSelect* ManagerScreenTSelect::PanelInUse() const {
    bool national = InternationalPanel && InternationalPanel->gameObject()->IsShownSelf();
    return national ? InternationalPanel : IPLPanel;
}

void ManagerScreenTSelect::SelectTeamData() {
    TournamentTeamSelect* panel = PanelInUse();
    LogoIconSelection* icon = panel ? panel->GetUserSelection() : nullptr;
    if (!icon) return;
    const int team = icon->ThisTeam;
    if (SelectedUserLogo && icon->LogoBtn) {
        SelectedUserLogo->sprite = icon->LogoBtn->sprite;
        SelectedUserLogo->color = Color::White();
        // An icon with no sprite would leave the logo blank, so the team's logo is asked for by
        // its id instead.
        if (!icon->LogoBtn->sprite) MenuUi::ShowLogo(SelectedUserLogo, team);
    }
    if (SelectedUserName) SelectedUserName->text = TeamData::FullName(team);
    // Strengths are out of 100 and the bar's fill is a fraction: 85 gives 0.85. The team id
    // indexes the table directly, so each icon must carry a team that has a row there.
    if (BarBat) BarBat->fillAmount = TeamData::TeamStrengthList[team][0] / 100.0f;
    if (BarBowl) BarBowl->fillAmount = TeamData::TeamStrengthList[team][1] / 100.0f;
}

void ManagerScreenTSelect::OnIPLHead() {
    MenuUi::Open({IPLPanel ? IPLPanel->gameObject() : nullptr, IPLHeadActive, InternationalHeadBtn},
                 {IPLHeadBtn, InternationalHeadActive, InternationalPanel ? InternationalPanel->gameObject() : nullptr});
    SelectTeamData();
}

void ManagerScreenTSelect::OnInternationalHead() {
    MenuUi::Open({InternationalPanel ? InternationalPanel->gameObject() : nullptr, InternationalHeadActive, IPLHeadBtn},
                 {InternationalHeadBtn, IPLHeadActive, IPLPanel ? IPLPanel->gameObject() : nullptr});
    SelectTeamData();
}

void ManagerScreenTSelect::Started() {
    OnInternationalHead();
    auto& prefs = PlayerPrefs::GetInstance();
    // -1 stands for no remembered team, and a stored -1 is treated the same way without a warning.
    const int stored = prefs.GetInt(StoredKeys::LastSelectedTeamKey(), -1);
    // Only a team that has a tournament of its own can be remembered; anything else is damage.
    if (prefs.HasKey(StoredKeys::LastSelectedTeamKey()) && !prefs.HoldsInt(StoredKeys::LastSelectedTeamKey())) {
        Log::Warn(StoredKeys::LastSelectedTeamKey() + " holds no integer; ignored");
    } else if (stored != -1 && (stored < 0 || stored >= IPLTournament::PICKABLE_TEAM_COUNT)) {
        Log::Warn(StoredKeys::LastSelectedTeamKey() + " " + std::to_string(stored) + " is no tournament team; ignored");
    } else if (stored != -1) {
        lastSelectedTeam = static_cast<TeamData::_TEAM_IDS>(stored);
        // Ids 0 to 7 are on the franchise tab, where the id is also the icon's index. From 8 on
        // they are on the national tab, and the low three bits give the index: 8 gives 0, 10 gives
        // 2. Both lists must therefore keep their icons in id order.
        if (stored < 8) {
            // The national tab is still open at this point, so the refresh this triggers shows a
            // national team; OnIPLHead() then opens the right tab and shows the remembered one.
            if (IPLPanel) IPLPanel->OnUserTeamSelect(stored);
            OnIPLHead();
        } else {
            if (InternationalPanel) InternationalPanel->OnUserTeamSelect(stored & 7);
            OnInternationalHead();
        }
    }
    // Also reached when nothing was remembered or the value was ignored; the national tab's own
    // selection is then shown.
    SelectTeamData();
}

void ManagerScreenTSelect::OnBack() {
    if (auto* menu = MenuController::Instance()) menu->ChangeScreen(MenuController::HOME);
}

void ManagerScreenTSelect::OnPlay() {
    TournamentTeamSelect* panel = PanelInUse();
    LogoIconSelection* icon = panel ? panel->GetUserSelection() : nullptr;
    auto* menu = MenuController::Instance();
    // Acts only while the menu is on this screen, so a late tap after the change does not enter
    // the tournament again.
    if (!icon || !menu || menu->CurrentState() != MenuController::TOURNAMENT_SELECT) return;
    // The tournament's catch-up and the team picked are one save.
    PlayerPrefs::Step step;
    // The step is already open here and lasts to the end of the function, so it also spans the
    // screen change. The tournament is set up before the status screen is opened.
    IPLTournament::GetInstance().InitTournament(icon->ThisTeam);
    lastSelectedTeam = icon->ThisTeam;
    auto& prefs = PlayerPrefs::GetInstance();
    prefs.SetInt(StoredKeys::LastSelectedTeamKey(), lastSelectedTeam);
    prefs.Save();
    menu->ChangeScreen(MenuController::TOURNAMENT_STATUS);
}
