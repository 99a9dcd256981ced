#pragma once
// The names under which the model keeps its values in the preferences store: one function per
// family of keys, the only place where their spelling is written. The players' saved stores hold
// these names, so a spelling never changes (tests/game/StoredKeysTest.cpp pins every family).
// `tid` is the player's team of a tournament (0..15): each pickable team keeps its own.
#include <string>

#include "game/TeamData.h"

namespace StoredKeys {

// --- the tournaments ---
// The last row (league row or play-off index) whose result is recorded: "updatedIndex4".
inline std::string UpdatedIndexKey(int tid) { return "updatedIndex" + std::to_string(tid); }
// The player's last match: "LastLeagueMatchIndex4".
inline std::string LastLeagueMatchIndexKey(int tid) { return "LastLeagueMatchIndex" + std::to_string(tid); }
// 1 once the tournament is over: "plTournamentWon4".
inline std::string TournamentWonKey(int tid) { return "plTournamentWon" + std::to_string(tid); }
// The team that won it: "plTournamentWonTeam4".
inline std::string TournamentWonTeamKey(int tid) { return "plTournamentWonTeam" + std::to_string(tid); }
// The stage the player's team went out at (or won): "plTournamentFinishState4".
inline std::string TournamentFinishStateKey(int tid) { return "plTournamentFinishState" + std::to_string(tid); }
// Set to 1 for every pickable team when the tournaments are first loaded: "TournamentTeamStarted4".
inline std::string TournamentTeamStartedKey(int team) { return "TournamentTeamStarted" + std::to_string(team); }
// The team of the tournament started last, as a saved store may hold it: read when the
// tournaments load, never written.
inline std::string TournamentStartedKey() { return "TournamentStarted"; }

// One column of one team's row in a tournament's table: the team's short name, the column, the
// tournament: "KKRMatchPlayed4".
enum class Standing { MatchPlayed, MatchWon, MatchLost, TotalPoint, AvgRR };
inline std::string StandingKey(int team, Standing column, int tid) {
    static constexpr const char* kColumns[] = {"MatchPlayed", "MatchWon", "MatchLost", "TotalPoint", "AvgRR"};
    return TeamData::ShortName(team) + kColumns[static_cast<int>(column)] + std::to_string(tid);
}

// One of the two teams (`k` 0 or 1) of a play-off of a tournament: "Q1Teams04".
enum class Pairing { Q1, E1, Q2, Final };
inline std::string PairingKey(Pairing pairing, int k, int tid) {
    static constexpr const char* kPairings[] = {"Q1Teams", "E1Teams", "Q2Teams", "FinalTeams"};
    return kPairings[static_cast<int>(pairing)] + std::to_string(k) + std::to_string(tid);
}

// The team the tournament team selection shows first.
inline std::string LastSelectedTeamKey() { return "lastSelectedTeam"; }

// --- the player's history ---
// Challenge result `i` of the last ten (0 oldest), 1 for a win: "data_4" to "data_13".
inline std::string MatchHistoryKey(int i) { return "data_" + std::to_string(i + 4); }
// Friend's-code chase `i` played (0 newest): "code_history_0".
inline std::string CodeHistoryKey(int i) { return "code_history_" + std::to_string(i); }

// --- the player's career figures ---
// One figure under "stats_" and its name: "stats_matches", "stats_best_streak", ...
inline std::string StatsKey(const char* figure) { return std::string("stats_") + figure; }
// The figures as they stood before the tournament match still open (a retry or a replay of it
// puts them back first): "stats_before_matches", ...
inline std::string StatsBeforeKey(const char* figure) { return std::string("stats_before_") + figure; }
// Which tournament match is open (team id x 100 + match index), -1 for none: "stats_open_match".
inline std::string StatsOpenMatchKey() { return "stats_open_match"; }
// The shots of chase `i` of the last ten (0 newest), for the career wagon wheel: "stats_wheel_0".
inline std::string StatsWheelKey(int i) { return "stats_wheel_" + std::to_string(i); }

// --- today's chase ---
// One of the days' figures, or the last counted day's date and result: "daily_date",
// "daily_days_played", "daily_best_run", "daily_runs", ...
inline std::string DailyKey(const char* name) { return std::string("daily_") + name; }

// --- the first-run lesson ---
// 1 once the lesson in the nets is done: it is not offered again.
inline std::string LessonDoneKey() { return "lesson_done"; }
// How often the offer was put off with LATER: after the second it is not made again.
inline std::string LessonLaterKey() { return "lesson_later"; }

}  // namespace StoredKeys
