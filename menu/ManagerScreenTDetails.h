#pragma once
// The tournament status screen: the standings and the play-off tables on two tabs, and either
// the next match with its play button or, once the tournament is over, its winner and how far
// the player's team got, with the reset button.
#include <array>
#include <string>
#include <vector>

#include "automation/EventLog.h"
#include "core/Component.h"
#include "game/IPLTournament.h"
#include "game/TeamData.h"

class GameObject;
class Image;
class Text;

class TeamStandingRow : public Component {
public:
    // The pictures, texts and buttons below are in this component's own subtree, made with it.
    Text* TeamName = nullptr;
    Text* MatchPlayed = nullptr;
    Text* MatchWon = nullptr;
    Text* MatchLost = nullptr;
    Text* TotalPoint = nullptr;
    Text* RunRate = nullptr;
    Image* TeamLogo = nullptr;  // a small badge before the name (optional)

    void SetData(const std::string& team, int played, int won, int lost, int point, float rr);
    TeamData::_TEAM_IDS TEAM_IDS() const { return team_id; }
    // RR cut toward zero to two decimals, in the shortest text of a float: 0.756 -> "0.75".
    static std::string RunRateText(float rr);

private:
    TeamData::_TEAM_IDS team_id = TeamData::NONE;
};

class TournamentStandingPanel : public Component {
public:
    // The pictures, texts and buttons below are in this component's own subtree, made with it.
    std::vector<TeamStandingRow*> pointRow;
    void SetPointTable(int forTeam);
};

class FinalsRow : public Component {
public:
    // The pictures, texts and buttons below are in this component's own subtree, made with it.
    Image* Team1Logo = nullptr;
    Text* Team1Name = nullptr;
    Image* Team2Logo = nullptr;
    Text* Team2Name = nullptr;
    void SetTeams(int t1, int t2);
    // Both logos hidden and both names "Not yet decided" (done when it is created; call again
    // once the fields are set if they were set after).
    void Clear();

protected:
    void Created() override { Clear(); }
};

class TournamentFinalsPanel : public Component {
public:
    // The pictures, texts and buttons below are in this component's own subtree, made with it.
    std::vector<FinalsRow*> DisplayRows;
    void SetFinalsData();
};

class ManagerScreenTDetails : public Component {
public:
    // The pictures, texts and buttons below are in this component's own subtree, made with it.
    TournamentStandingPanel* PointTable = nullptr;
    TournamentFinalsPanel* KnockOutTable = nullptr;
    GameObject* PointsActive = nullptr;
    GameObject* PointsBtn = nullptr;
    GameObject* KOStageActive = nullptr;
    GameObject* KOStageBtn = nullptr;
    GameObject* TournamentComplete = nullptr;
    Image* WinnerTeamLogo = nullptr;
    Text* WinnerTeamName = nullptr;
    Text* UserFinishState = nullptr;
    GameObject* NextMatchInfo = nullptr;
    Image* UserTeamLogo = nullptr;
    Text* UserTeamName = nullptr;
    Image* OppTeamLogo = nullptr;
    Text* OppTeamName = nullptr;
    Text* ChallengeString = nullptr;
    GameObject* BtnEnter = nullptr;
    GameObject* BtnReset = nullptr;
    GameObject* ResetConfirmation = nullptr;

    void SetNextChallenge();
    void OnPointTable();
    void OnKOState();
    void OnBack();
    void OnPlay();
    void OnReset();
    void OnResetConfirm();
    // The finish line of the player's team; empty for a state that has none.
    static std::string FinishText(int state, const std::string& shortName);
    // Tells the log what the screen shows (after the menu controller filled it).
    void LogStatus() const;

protected:
    void Created() override;

private:
    bool resetDone = false;
};
