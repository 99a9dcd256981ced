/*
 * Lets the player pick two different teams and rolls a challenge for the pair. A tap goes to the
 * panel's Select(), which updates that row's state; if the choice changed, the panel calls
 * SelectChallengeUser() on the screen, reached through the menu controller. That method reads both
 * selections back from the open panel, refreshes the logos and names, and stores a new challenge.
 * OnPlay() hands that stored challenge to the manager and starts loading.
 */
#include "menu/ManagerScreenQcSelect.h"

#include "audio/SoundHelper.h"
#include "core/GameObject.h"
#include "menu/LogoIconSelection.h"
#include "menu/MenuController.h"
#include "menu/MenuUi.h"
#include "ui/Widgets.h"

void QC_SelectionTeams::Created() {
    UserTeamList = CollectIcons(userList);
    OppTeamList = CollectIcons(oppList);
    for (auto* icon : UserTeamList)
        if (icon->LogoBtn) TeamData::SetLogoRef(icon->ThisTeam, icon->LogoBtn->sprite);
    // The opening pair is the first icon of each row, set directly and not through Select(), so
    // the order of the icons decides it.
    for (auto* row : {&UserTeamList, &OppTeamList})
        for (size_t i = 0; i < row->size(); i++) (*row)[i]->SetSelected(i == 0);
    UserTeamIndex = OppTeamIndex = 0;
    SelectedUser = UserTeamList.empty() ? TeamData::NONE : UserTeamList[0]->ThisTeam;
    SelectedOpp = OppTeamList.empty() ? TeamData::NONE : OppTeamList[0]->ThisTeam;
    // Both panels start hidden; the screen's Started() then opens one tab.
    gameObject()->SetShown(false);
}

// INDEX and TEAM are the caller's own fields and change only on success. With index 0 and id 2,
// icon 0 is deselected, icon 2 selected and index becomes 2.
bool QC_SelectionTeams::Select(std::vector<LogoIconSelection*>& row, int id, int32_t& index,
                               TeamData::_TEAM_IDS& team, TeamData::_TEAM_IDS other) {
    if (id < 0 || id >= static_cast<int>(row.size())) return false;
    LogoIconSelection* icon = row[static_cast<size_t>(id)];
    // Tested before the click sound, so a refused tap is silent and changes nothing.
    if (icon->isSelected() || icon->ThisTeam == other) return false;
    SoundHelper::GetInstance().PlaySFX(SoundHelper::SFX_BUTTON_CLICK);
    if (index >= 0 && index < static_cast<int>(row.size())) row[static_cast<size_t>(index)]->SetSelected(false);
    index = id;
    icon->SetSelected(true);
    team = icon->ThisTeam;
    return true;
}

void QC_SelectionTeams::OnUserTeamSelect(int id) {
    // The other row's team goes in as OTHER, so a tap can never make both sides the same team.
    if (!Select(UserTeamList, id, UserTeamIndex, SelectedUser, SelectedOpp)) return;
    if (auto* menu = MenuController::Instance(); menu && menu->Parts().QuickChallenge) menu->Parts().QuickChallenge->SelectChallengeUser();
}

void QC_SelectionTeams::OnOppTeamSelect(int id) {
    if (!Select(OppTeamList, id, OppTeamIndex, SelectedOpp, SelectedUser)) return;
    if (auto* menu = MenuController::Instance(); menu && menu->Parts().QuickChallenge) menu->Parts().QuickChallenge->SelectChallengeUser();
}

LogoIconSelection* QC_SelectionTeams::GetUserSelection() const {
    // The bounds test also covers an empty row, where index 0 is already out of range and the
    // result is null.
    return UserTeamIndex >= 0 && UserTeamIndex < static_cast<int>(UserTeamList.size()) ? UserTeamList[UserTeamIndex]
                                                                                        : nullptr;
}

LogoIconSelection* QC_SelectionTeams::GetOppSelection() const {
    return OppTeamIndex >= 0 && OppTeamIndex < static_cast<int>(OppTeamList.size()) ? OppTeamList[OppTeamIndex]
                                                                                     : nullptr;
}

QC_SelectionTeams* ManagerScreenQcSelect::PanelInUse() const {
    // The open tab is not stored anywhere: it is read from the international panel's own shown
    // flag, with the franchise panel as the fallback, which may be null.
    bool national = InternationalPanel && InternationalPanel->gameObject()->IsShownSelf();
    return national ? InternationalPanel : IPLPanel;
}

void ManagerScreenQcSelect::SelectChallengeUser() {
    QC_SelectionTeams* panel = PanelInUse();
    if (!panel) return;
    LogoIconSelection* user = panel->GetUserSelection();
    LogoIconSelection* opp = panel->GetOppSelection();
    // Without a full pair the earlier challenge and its texts stay.
    if (!user || !opp) return;
    MenuUi::ShowLogo(SelectedUserLogo, user->ThisTeam);
    MenuUi::ShowLogo(SelectedOppLogo, opp->ThisTeam);
    if (SelectedUserName) SelectedUserName->text = TeamData::FullName(user->ThisTeam);
    if (SelectedOppName) SelectedOppName->text = TeamData::FullName(opp->ThisTeam);
    // Runs on each call, so going back to a tab gives a new challenge even for an unchanged pair.
    quickChallenge = ChallengeManager::GetInstance().CreateNewChallenge(0.5f, user->ThisTeam, opp->ThisTeam,
                                                                        ChallengeManager::QUICK_CHALLENGE, user->ThisTeam);
    if (ChallengeText) ChallengeText->text = ChallengeManager::GetChallengeString(quickChallenge);
}

void ManagerScreenQcSelect::OnIPLHead() {
    // The panels must be switched first, because SelectChallengeUser() finds its panel by which
    // one is shown.
    MenuUi::Open({IPLPanel ? IPLPanel->gameObject() : nullptr, IPLHeadActive, InternationalHeadBtn},
                   {IPLHeadBtn, InternationalHeadActive, InternationalPanel ? InternationalPanel->gameObject() : nullptr});
    SelectChallengeUser();
}

void ManagerScreenQcSelect::OnInternationalHead() {
    MenuUi::Open({InternationalPanel ? InternationalPanel->gameObject() : nullptr, InternationalHeadActive, IPLHeadBtn},
                   {InternationalHeadBtn, IPLHeadActive, IPLPanel ? IPLPanel->gameObject() : nullptr});
    SelectChallengeUser();
}

void ManagerScreenQcSelect::Started() { OnIPLHead(); }

void ManagerScreenQcSelect::OnBack() {
    if (auto* menu = MenuController::Instance()) menu->ChangeScreen(MenuController::HOME);
}

void ManagerScreenQcSelect::OnPlay() {
    auto* menu = MenuController::Instance();
    if (!menu || menu->LoadingStarted()) return;  // a second tap while the match loads
    auto& challenges = ChallengeManager::GetInstance();
    // The challenge whose task line is on screen is the one passed on; nothing is rolled again
    // here. All three hand-overs come before loading begins.
    challenges.quickChallenge = quickChallenge;
    challenges.SetChallengeData(quickChallenge);
    challenges.SetCurActiveChallenge(quickChallenge);
    menu->InitiateLoadingGame();
    gameObject()->SetShown(false);
}
