#pragma once
// The quick-challenge screen: two tabs (franchises, national sides), each a panel with a row of
// icons for the player's side and one for the opponent; every change of pair or tab rolls a new
// challenge and shows its task line; play starts it.
#include <vector>

#include "core/Component.h"
#include "game/ChallengeManager.h"
#include "game/TeamData.h"

class GameObject;
class Image;
class Text;
class LogoIconSelection;

// One tab's two rows of icons.
class QC_SelectionTeams : public Component {
public:
    QC_SelectionTeams(GameObject* user, GameObject* opp) : userList(user), oppList(opp) {}
    // The pictures, texts and buttons below are in this component's own subtree, made with it.
    GameObject* userList = nullptr;
    GameObject* oppList = nullptr;
    std::vector<LogoIconSelection*> UserTeamList, OppTeamList;
    TeamData::_TEAM_IDS SelectedUser = TeamData::NONE;
    TeamData::_TEAM_IDS SelectedOpp = TeamData::NONE;
    int32_t UserTeamIndex = 0;
    int32_t OppTeamIndex = 0;

    void OnUserTeamSelect(int id);
    void OnOppTeamSelect(int id);
    LogoIconSelection* GetUserSelection() const;
    LogoIconSelection* GetOppSelection() const;

protected:
    // The icons under userList and oppList are collected here: build them first.
    void Created() override;

private:
    // Selects icon ID of ROW (its index and team in INDEX and TEAM) unless it is selected already
    // or its team is OTHER; true when the selection changed.
    static bool Select(std::vector<LogoIconSelection*>& row, int id, int32_t& index, TeamData::_TEAM_IDS& team,
                       TeamData::_TEAM_IDS other);
};

class ManagerScreenQcSelect : public Component {
public:
    // The pictures, texts and buttons below are in this component's own subtree, made with it.
    GameObject* InternationalHeadActive = nullptr;
    GameObject* IPLHeadActive = nullptr;
    GameObject* InternationalHeadBtn = nullptr;
    GameObject* IPLHeadBtn = nullptr;
    QC_SelectionTeams* InternationalPanel = nullptr;
    QC_SelectionTeams* IPLPanel = nullptr;
    Image* SelectedUserLogo = nullptr;
    Image* SelectedOppLogo = nullptr;
    Text* SelectedUserName = nullptr;
    Text* SelectedOppName = nullptr;
    Text* ChallengeText = nullptr;
    ChallengeManager::_ChallengeDataBundle quickChallenge;

    void SelectChallengeUser();
    void OnIPLHead();
    void OnInternationalHead();
    void OnBack();
    void OnPlay();
    // The panel of the open tab.
    QC_SelectionTeams* PanelInUse() const;

protected:
    void Started() override;
};
