#pragma once
// The league tournament of the team the player picked: an eight-team double round robin, then
// Qualifier 1, the Eliminator, Qualifier 2 and the Final. Each pickable team keeps its own
// tournament in the preferences store, so up to 16 run side by side.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/TeamData.h"

class Registry;

class IPLTournament {
public:
    using TeamId = TeamData::_TEAM_IDS;

    enum _FINISH_STATE : int32_t { LEAGUE_STAGE = 0, E1_LOST = 1, Q2_LOST = 2, RUNNER_UP = 3, CHAMPION = 4 };

    static constexpr int LEAGUE_MATCH_COUNT = 56;
    static constexpr int Q1_INDEX = 56;
    static constexpr int E1_INDEX = 57;
    static constexpr int Q2_INDEX = 58;
    static constexpr int FINAL_INDEX = 59;
    static constexpr int NO_MATCH_INDEX = 60;
    static constexpr int PICKABLE_TEAM_COUNT = 16;

    static IPLTournament& GetInstance();

    bool TournamentComplete() const { return isCompletePlaying; }
    TeamId UserTeam() const { return teamId; }

    void InitTournament(TeamId team);
    bool UpdateResult(TeamId team, bool win);
    void SaveLeagueData(int tid);
    void SaveKoStageData(TeamId team);
    void ResetTournamentForTeam(TeamId team);
    std::vector<TeamId> GetLeagueTeamOrder() const;
    TeamId GetWinnerTeam() const;
    _FINISH_STATE GetUserFinishState() const;

    // The two teams of match `index` (a league row or a play-off pairing); NONE, NONE past 59.
    std::array<TeamId, 2> MatchTeams(int index) const;

    // The first stored key of team `tid`'s tournament that does not agree with the others (an
    // index out of range or at odds with another, standings that are not the rows played, a
    // play-off team that the league table and the play-offs before it do not give, a play-off
    // decided before it was due, a winner who was not in the Final, a finish without its stage),
    // or "" when it is sound. Missing keys read as a tournament's start.
    static std::string StoredDisagreement(int tid);

    TeamId LeagueMatchesIPL[LEAGUE_MATCH_COUNT][2];
    TeamId LeagueMatchesCountry[LEAGUE_MATCH_COUNT][2];
    const TeamId (*LeagueMatches)[2] = LeagueMatchesIPL;

    std::array<int32_t, 8> MatchPlayed{};
    std::array<int32_t, 8> MatchWon{};
    std::array<int32_t, 8> MatchLost{};
    std::array<int32_t, 8> TotalPoint{};
    std::array<float, 8> AvgRR{};

    std::array<TeamId, 2> Q1Teams{};
    std::array<TeamId, 2> E1Teams{};
    std::array<TeamId, 2> Q2Teams{};
    std::array<TeamId, 2> FinalTeams{};

    int32_t LastLeagueMatchIndex = -1;
    TeamId tournamentId = TeamData::NONE;
    TeamId teamId = TeamData::NONE;
    int32_t playingTeamCount = 8;
    bool isCompletePlaying = false;
    std::array<int32_t, PICKABLE_TEAM_COUNT> TournamentTeamStarted{};
    int32_t TournamentLastTeamSel = -1;

private:
    friend class Registry;
    IPLTournament();

    static bool IsPickable(int team) { return team >= 0 && team < PICKABLE_TEAM_COUNT; }
    bool InLeague(int team) const;
    // The id of the team in `slot` of the current league.
    TeamId SlotTeam(int slot) const;
    static int Slot(TeamId team) { return static_cast<int>(team) % 8; }
    int ReadUpdatedIndex(int tid) const;
    void LoadState(int tid);
    // The first league row after LastLeagueMatchIndex in which `team` plays, or -1.
    int NextLeagueRow(TeamId team) const;
    void PlayBackgroundMatch(int row);
    void ApplyLeagueResult(TeamId winner, TeamId loser, float m);
    void PlayBackgroundRange(int from, int to);
    void MakeNextMatch(int n);
    void SetInt(const std::string& key, int value);
    void MarkOver(int tid);
};
