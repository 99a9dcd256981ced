#pragma once
// The tournament selection screen: two tabs of team icons (national sides, franchises), the
// chosen team's logo, name and strength bars; play starts or resumes that team's tournament.
// The team last played with is remembered ("lastSelectedTeam") and selected on the next visit.
#include <vector>

#include "core/Component.h"
#include "game/TeamData.h"

class GameObject;
class Image;
class Text;
class LogoIconSelection;

class TournamentTeamSelect : public Component {
public:
    explicit TournamentTeamSelect(GameObject* list) : userList(list) {}
    // The pictures, texts and buttons below are in this component's own subtree, made with it.
    GameObject* userList = nullptr;
    std::vector<LogoIconSelection*> UserTeamList;
    TeamData::_TEAM_IDS SelectedUser = TeamData::NONE;
    int32_t UserTeamIndex = 0;

    void OnUserTeamSelect(int id);
    LogoIconSelection* GetUserSelection() const;

protected:
    void Created() override;
    void Started() override;

private:
    void MakeDefaultSelection();
    bool selectionMade = false;
};

class ManagerScreenTSelect : public Component {
public:
    // The pictures, texts and buttons below are in this component's own subtree, made with it.
    TournamentTeamSelect* InternationalPanel = nullptr;
    TournamentTeamSelect* IPLPanel = nullptr;
    GameObject* InternationalHeadActive = nullptr;
    GameObject* InternationalHeadBtn = nullptr;
    GameObject* IPLHeadActive = nullptr;
    GameObject* IPLHeadBtn = nullptr;
    Image* SelectedUserLogo = nullptr;
    Text* SelectedUserName = nullptr;
    Image* BarBat = nullptr;
    Image* BarBowl = nullptr;
    TeamData::_TEAM_IDS lastSelectedTeam = TeamData::NONE;

    void SelectTeamData();
    void OnIPLHead();
    void OnInternationalHead();
    void OnBack();
    void OnPlay();
    TournamentTeamSelect* PanelInUse() const;

protected:
    void Started() override;
};
