/*
 * Runs an eight-team tournament around the player's team: 56 league rows, then four play-offs.
 * InitTournament checks and loads the stored state, plays the background matches before the
 * player's next one and sets up that chase; UpdateResult records how it ended, settles whatever
 * other matches are due and sets up the next. The standings and pairings in memory belong to the
 * team loaded last, and their store keys carry that team's id. The stored updatedIndex marks the
 * last match settled, so both methods must move it in step with the tables.
 */
#include "game/IPLTournament.h"

#include <algorithm>
#include <cmath>

#include "core/Log.h"
#include "core/Random.h"
#include "core/Registry.h"
#include "game/ChallengeManager.h"
#include "game/StoredKeys.h"
#include "game/StoredValue.h"
#include "prefs/PlayerPrefs.h"

using namespace StoredKeys;

namespace {
// The franchise league's playing order; the national league plays the same rows with ids + 8.
constexpr int kSchedule[IPLTournament::LEAGUE_MATCH_COUNT][2] = {
    {1, 2}, {5, 4}, {0, 3}, {7, 6}, {2, 0}, {6, 4}, {7, 1}, {3, 5}, {1, 4}, {0, 7}, {3, 6}, {5, 2}, {0, 4}, {1, 3},
    {6, 0}, {5, 7}, {2, 6}, {0, 5}, {3, 4}, {7, 2}, {6, 1}, {4, 5}, {1, 7}, {3, 2}, {7, 5}, {4, 0}, {2, 1}, {6, 7},
    {3, 0}, {2, 4}, {3, 1}, {4, 6}, {0, 2}, {5, 1}, {2, 3}, {7, 4}, {1, 0}, {5, 6}, {7, 3}, {6, 5}, {0, 1}, {4, 7},
    {6, 2}, {5, 0}, {4, 3}, {2, 7}, {1, 6}, {5, 3}, {0, 6}, {1, 5}, {3, 7}, {4, 2}, {6, 3}, {7, 0}, {4, 1}, {2, 5}};

// A team meets each other team twice: 14 matches.
constexpr int kMaxLeagueMatches = 14;
// A margin is at most 1.5 and a rate is the average of the old rate and a margin, so a rate cannot
// leave this range.
constexpr float kMaxAvgRR = 1.5f;

bool Holds(const std::array<TeamData::_TEAM_IDS, 2>& pair, TeamData::_TEAM_IDS team) {
    return pair[0] == team || pair[1] == team;
}
// TEAM must be in the pair; for a team that is not, this gives the first slot.
TeamData::_TEAM_IDS Other(const std::array<TeamData::_TEAM_IDS, 2>& pair, TeamData::_TEAM_IDS team) {
    return pair[0] == team ? pair[1] : pair[0];
}
// Every pairing of the play-offs, in the order they are stored.
constexpr Pairing kPairings[] = {Pairing::Q1, Pairing::E1, Pairing::Q2, Pairing::Final};

// The eight slots in standings order, a selection in eight passes: each pass places the slot
// with the most wins, of equal wins the strictly higher run rate, of equal both the lower slot.
std::array<int, 8> StandingsOrder(const std::array<int32_t, 8>& won, const std::array<float, 8>& rate) {
    // StoredDisagreement repeats the draw of the first play-offs with this same function, so a
    // change to the tie rules would make stored tournaments already in their play-offs disagree
    // and start again.
    std::array<int, 8> order{};
    std::array<bool, 8> placed{};
    for (int pass = 0; pass < 8; pass++) {
        int cand = 0;
        while (placed[cand]) cand++;
        for (int j = 0; j < 8; j++) {
            if (placed[j] || j == cand) continue;
            // Strict comparisons leave a tie with the lower slot, since cand starts at the lowest
            // slot not yet placed. With nine wins each, a rate of 0.5 in slot 3 beats 0.2 in slot
            // 0, but 0.2 in both keeps slot 0.
            if (won[j] > won[cand] || (won[j] == won[cand] && rate[j] > rate[cand])) cand = j;
        }
        placed[cand] = true;
        order[pass] = cand;
    }
    return order;
}
}  // namespace

IPLTournament& IPLTournament::GetInstance() { return Registry::Get<IPLTournament>(); }

IPLTournament::IPLTournament() {
    for (int i = 0; i < LEAGUE_MATCH_COUNT; i++)
        for (int c = 0; c < 2; c++) {
            // The row {1, 2} becomes teams 1 and 2 in one league and 9 and 10 in the other.
            LeagueMatchesIPL[i][c] = static_cast<TeamId>(kSchedule[i][c]);
            LeagueMatchesCountry[i][c] = static_cast<TeamId>(kSchedule[i][c] + 8);
        }
    LeagueMatches = LeagueMatchesIPL;
    auto& prefs = PlayerPrefs::GetInstance();
    for (int i = 0; i < PICKABLE_TEAM_COUNT; i++) {
        const std::string key = TournamentTeamStartedKey(i);
        // A missing or zero flag is set to 1 and then read back, so the array shows what the store
        // now holds.
        if (StoredValue::ReadInt(key, 0) == 0) prefs.SetInt(key, 1);
        TournamentTeamStarted[i] = StoredValue::ReadInt(key, 0);
    }
    TournamentLastTeamSel = StoredValue::ReadIntOrDefault(TournamentStartedKey(), -1, -1, PICKABLE_TEAM_COUNT - 1);
    prefs.Save();
}

bool IPLTournament::InLeague(int team) const {
    // The table that LeagueMatches is set to is the sole record of which league is loaded.
    // SlotTeam relies on it too, so it must be set before slots are turned into teams.
    int base = LeagueMatches == LeagueMatchesIPL ? 0 : 8;
    return team >= base && team < base + 8;
}

IPLTournament::TeamId IPLTournament::SlotTeam(int slot) const {
    return static_cast<TeamId>(slot + (LeagueMatches == LeagueMatchesIPL ? 0 : 8));
}

void IPLTournament::SetInt(const std::string& key, int value) { PlayerPrefs::GetInstance().SetInt(key, value); }

int IPLTournament::ReadUpdatedIndex(int tid) const {
    // -1 means that no match has been settled yet.
    return StoredValue::ReadIntClamped(UpdatedIndexKey(tid), -1, -1, FINAL_INDEX);
}

// LeagueMatches must already be set for TID's league: the slot teams form the key names and the
// bounds for the pairings.
void IPLTournament::LoadState(int tid) {
    for (int s = 0; s < 8; s++) {
        const TeamId t = SlotTeam(s);
        auto key = [&](Standing column) { return StandingKey(t, column, tid); };
        MatchPlayed[s] = StoredValue::ReadIntClamped(key(Standing::MatchPlayed), 0, 0, kMaxLeagueMatches);
        MatchWon[s] = StoredValue::ReadIntClamped(key(Standing::MatchWon), 0, 0, kMaxLeagueMatches);
        MatchLost[s] = StoredValue::ReadIntClamped(key(Standing::MatchLost), 0, 0, kMaxLeagueMatches);
        TotalPoint[s] = StoredValue::ReadIntClamped(key(Standing::TotalPoint), 0, 0, 2 * kMaxLeagueMatches);
        AvgRR[s] = StoredValue::ReadFloatClamped(key(Standing::AvgRR), 0.0f, -kMaxAvgRR, kMaxAvgRR);
    }
    // A pairing slot holds a team of this league or -1 (not decided yet); anything else is damage.
    const int lo = SlotTeam(0), hi = SlotTeam(7);
    auto loadPair = [&](Pairing pairing, std::array<TeamId, 2>& pair) {
        for (int k = 0; k < 2; k++)
            pair[k] = static_cast<TeamId>(StoredValue::ReadIntOrDefault(PairingKey(pairing, k, tid), -1, lo, hi));
    };
    loadPair(Pairing::Q1, Q1Teams);
    loadPair(Pairing::E1, E1Teams);
    loadPair(Pairing::Q2, Q2Teams);
    loadPair(Pairing::Final, FinalTeams);
    LastLeagueMatchIndex = StoredValue::ReadIntClamped(LastLeagueMatchIndexKey(tid), -1, -1, FINAL_INDEX);
}

int IPLTournament::NextLeagueRow(TeamId team) const {
    // The search starts after the player's last match. Team 1 gets row 0 in a new tournament, and
    // row 6 once row 0 is recorded. When the last match is a play-off the loop does not run and
    // the answer is -1.
    for (int row = std::max(LastLeagueMatchIndex + 1, 0); row < LEAGUE_MATCH_COUNT; row++)
        if (LeagueMatches[row][0] == team || LeagueMatches[row][1] == team) return row;
    return -1;
}

void IPLTournament::ApplyLeagueResult(TeamId winner, TeamId loser, float m) {
    int w = Slot(winner), l = Slot(loser);
    MatchPlayed[w] += 1;
    MatchWon[w] += 1;
    TotalPoint[w] += 2;
    // The newest margin weighs as much as all earlier ones together: 0.4 with a margin of 1.0
    // becomes 0.7. The loser takes the same margin with its sign turned, so -0.2 becomes -0.6.
    AvgRR[w] = (AvgRR[w] + m) * 0.5f;
    MatchPlayed[l] += 1;
    MatchLost[l] += 1;
    AvgRR[l] = (AvgRR[l] - m) * 0.5f;
}

void IPLTournament::PlayBackgroundMatch(int row) {
    auto& rnd = Random::GetInstance();
    int r = rnd.Range(0, 100);
    float m = rnd.Range(0.01f, 1.5f);
    TeamId a = LeagueMatches[row][0], b = LeagueMatches[row][1];
    // The draw is 0 to 99, so both sides have an even chance whatever their standing.
    if (r < 50) ApplyLeagueResult(a, b, m);
    else ApplyLeagueResult(b, a, m);
}

void IPLTournament::PlayBackgroundRange(int from, int to) {
    // Both ends are cut to the league rows, so callers may pass an index in the play-offs, and a
    // range that ends before it starts plays nothing.
    for (int row = std::max(from, 0); row <= std::min(to, LEAGUE_MATCH_COUNT - 1); row++) PlayBackgroundMatch(row);
}

std::array<IPLTournament::TeamId, 2> IPLTournament::MatchTeams(int index) const {
    if (index >= 0 && index < LEAGUE_MATCH_COUNT) return {LeagueMatches[index][0], LeagueMatches[index][1]};
    switch (index) {
        case Q1_INDEX: return Q1Teams;
        case E1_INDEX: return E1Teams;
        case Q2_INDEX: return Q2Teams;
        case FINAL_INDEX: return FinalTeams;
        default: return {TeamData::NONE, TeamData::NONE};
    }
}

void IPLTournament::MakeNextMatch(int n) {
    auto& cm = ChallengeManager::GetInstance();
    // Past the Final no new match is made, and the tournament challenge made earlier becomes the
    // active one again.
    if (n <= FINAL_INDEX) {
        auto teams = MatchTeams(n);
        // Progress grows with the match index: 0 for the first row and about 0.93 for row 55.
        // teamId is passed as the user's team, so it must be set before this call.
        cm.tournamentChallenge = cm.CreateNewChallenge(static_cast<float>(n) / 59.0f, teams[0], teams[1],
                                                       ChallengeManager::IPL, teamId);
    }
    cm.SetCurActiveChallenge(cm.tournamentChallenge);
}

void IPLTournament::MarkOver(int tid) {
    // Nothing is saved here; callers save after their other writes.
    isCompletePlaying = true;
    SetInt(TournamentWonKey(tid), 1);
}

// Returns the first key that contradicts the rest of TID's stored tournament, or "" when they
// agree. It reads the store and not the loaded tables, so InitTournament can call it before
// switching teams. The checks go from single values to the standings, the player's position, the
// play-offs and the finish, and each group relies on the ones before it.
std::string IPLTournament::StoredDisagreement(int tid) {
    if (!IsPickable(tid)) return "";
    const auto& prefs = PlayerPrefs::GetInstance();
    const int base = tid < 8 ? 0 : 8;
    const auto team = static_cast<TeamId>(tid);
    std::string bad;
    // An int key, its default when missing; a key of another type or outside [lo, hi] is the
    // disagreement (the first one found is kept).
    auto readInt = [&](const std::string& key, int def, int lo, int hi) {
        if (!prefs.HasKey(key)) return def;
        // A key of another type is given a value just below the range, so the test below catches
        // it like a number out of bounds.
        const int v = prefs.HoldsInt(key) ? prefs.GetInt(key) : lo - 1;
        if (v < lo || v > hi) {
            if (bad.empty()) bad = key;
            return def;
        }
        return v;
    };
    auto flag = [&](const std::string& key) {
        if (bad.empty()) bad = key;
    };

    const int u = readInt(UpdatedIndexKey(tid), -1, -1, FINAL_INDEX);
    const int last = readInt(LastLeagueMatchIndexKey(tid), -1, -1, FINAL_INDEX);
    const int over = readInt(TournamentWonKey(tid), 0, 0, 1);
    std::array<std::array<int, 2>, 4> pairs{};
    for (int p = 0; p < 4; p++) {
        for (int k = 0; k < 2; k++) {
            const std::string key = PairingKey(kPairings[p], k, tid);
            pairs[p][k] = readInt(key, -1, -1, base + 7);
            // The range above starts at -1 to admit an undecided slot, which for the second league
            // would also let in teams 0 to 7; this catches them.
            if (pairs[p][k] != -1 && pairs[p][k] < base) flag(key);
        }
        if (pairs[p][0] != -1 && pairs[p][0] == pairs[p][1]) flag(PairingKey(kPairings[p], 1, tid));
    }
    // The reads that failed handed back defaults, so comparing them further would blame keys that
    // are in order.
    if (!bad.empty()) return bad;

    // The standings are exactly the league rows up to updatedIndex: the first key that says
    // otherwise.
    std::array<std::array<int, 4>, 8> table{};
    std::array<int32_t, 8> wins{};
    std::array<float, 8> rate{};
    for (int s = 0; s < 8; s++) {
        const auto t = static_cast<TeamId>(base + s);
        table[s] = {readInt(StandingKey(t, Standing::MatchPlayed, tid), 0, 0, kMaxLeagueMatches),
                    readInt(StandingKey(t, Standing::MatchWon, tid), 0, 0, kMaxLeagueMatches),
                    readInt(StandingKey(t, Standing::MatchLost, tid), 0, 0, kMaxLeagueMatches),
                    readInt(StandingKey(t, Standing::TotalPoint, tid), 0, 0, 2 * kMaxLeagueMatches)};
        wins[s] = table[s][1];
        // A run rate out of its range says nothing about the rows: it is read as the tournament
        // reads it (a number clamped to its range, anything else 0), for the order of the table.
        const std::string rateKey = StandingKey(t, Standing::AvgRR, tid);
        float r = prefs.GetFloat(rateKey, std::nanf(""));
        if (std::isnan(r) && prefs.HoldsInt(rateKey)) r = static_cast<float>(prefs.GetInt(rateKey));
        rate[s] = std::isfinite(r) ? std::clamp(r, -kMaxAvgRR, kMaxAvgRR) : 0.0f;
    }
    if (!bad.empty()) return bad;
    auto standings = [&](int upTo) -> std::string {
        for (int s = 0; s < 8; s++) {
            const auto t = static_cast<TeamId>(base + s);
            int rows = 0;
            // Counts the rows this slot should have played. The first four rows hold each of the
            // eight slots once, so with upTo 3 every team must show one match; with -1, none.
            for (int r = 0; r <= std::min(upTo, LEAGUE_MATCH_COUNT - 1); r++)
                if (kSchedule[r][0] == s || kSchedule[r][1] == s) rows++;
            const auto& [played, won, lost, points] = table[s];
            if (played != rows) return StandingKey(t, Standing::MatchPlayed, tid);
            if (won + lost != played) return StandingKey(t, Standing::MatchLost, tid);
            if (points != 2 * won) return StandingKey(t, Standing::TotalPoint, tid);
        }
        return "";
    };

    // The player's last match is one of his, recorded up to updatedIndex, and his next league
    // match is not recorded yet. Of two indexes at odds, the one the standings do not bear out
    // is named.
    auto holds = [&](int p) { return pairs[p][0] == tid || pairs[p][1] == tid; };
    auto userRow = [&](int r) { return kSchedule[r][0] + base == tid || kSchedule[r][1] + base == tid; };
    const std::string lastKey = LastLeagueMatchIndexKey(tid), uKey = UpdatedIndexKey(tid);
    if (last >= 0 && last < LEAGUE_MATCH_COUNT && !userRow(last)) return lastKey;
    // The play-off indexes follow one another in the order of kPairings, so the difference picks
    // the pair.
    if (last >= Q1_INDEX && !holds(last - Q1_INDEX)) return lastKey;
    // If the standings fit updatedIndex, the player's last match is the value that is wrong; if
    // they do not, updatedIndex is.
    if (last > u) return standings(u).empty() ? lastKey : uKey;
    int next = -1;
    for (int r = std::max(last + 1, 0); r < LEAGUE_MATCH_COUNT && next < 0; r++)
        if (userRow(r)) next = r;
    const bool anyPair = pairs[0][0] != -1 || pairs[0][1] != -1 || pairs[1][0] != -1 || pairs[1][1] != -1 ||
                         pairs[2][0] != -1 || pairs[2][1] != -1 || pairs[3][0] != -1 || pairs[3][1] != -1;
    if (next >= 0) {
        // League matches of his still to come: nothing after the league has happened.
        if (u >= next) return uKey;
        if (const std::string key = standings(u); !key.empty()) return key;
        if (over) return TournamentWonKey(tid);
        if (anyPair) return PairingKey(kPairings[0], 0, tid);
    } else if (last >= 0) {
        // His league is over: the league is complete, and the first play-offs are its first and
        // second, third and fourth, as the table was drawn when the league ended.
        if (u < LEAGUE_MATCH_COUNT - 1) return uKey;
        if (const std::string key = standings(u); !key.empty()) return key;
        const std::array<int, 8> order = StandingsOrder(wins, rate);
        // i runs through the top four: 0 and 1 are the slots of Qualifier 1, 2 and 3 those of the
        // Eliminator.
        for (int i = 0; i < 4; i++)
            if (pairs[i / 2][i % 2] != base + order[i]) return PairingKey(kPairings[i / 2], i % 2, tid);
    }
    // A finished tournament has both the flag and the last index, and an unfinished one has
    // neither.
    if ((u == FINAL_INDEX) != (over == 1)) return over ? TournamentWonKey(tid) : uKey;
    const bool playOffs = next < 0 && last >= 0;
    if (!playOffs && !over) return "";

    // The later play-offs follow from the earlier ones: Qualifier 1's winner goes to the Final
    // (slot 0) and its loser to Qualifier 2 (slot 0), the Eliminator's winner to Qualifier 2
    // (slot 1), whose winner to the Final (slot 1). Each is decided when the player's progress
    // makes it due, and not before: all of them once the tournament is over.
    const auto& q1 = pairs[0];
    const auto& e1 = pairs[1];
    const auto& q2 = pairs[2];
    const auto& fin = pairs[3];
    // Undecided slots hold -1 too, so without the first test an undecided team would seem to
    // belong to an undecided pair.
    auto in = [](const std::array<int, 2>& pair, int t) { return t != -1 && (pair[0] == t || pair[1] == t); };
    auto pairKey = [&](int p, int k) { return PairingKey(kPairings[p], k, tid); };
    if (playOffs) {
        // Indexes from Q1_INDEX on include the Eliminator, because UpdateResult settles Qualifier
        // 1 when the player's Eliminator result comes in.
        const bool q1Done = over || last >= Q1_INDEX;
        if (!q1Done && q2[0] != -1) return pairKey(2, 0);
        if (!q1Done && fin[0] != -1) return pairKey(3, 0);
        if (q1Done && !in(q1, q2[0])) return pairKey(2, 0);
        // The finalist must be the side of Qualifier 1 that did not drop down: with {3, 5} and 5
        // in Qualifier 2, slot 0 of the Final must be 3.
        if (q1Done && fin[0] != (q2[0] == q1[0] ? q1[1] : q1[0])) return pairKey(3, 0);
        if (!q1Done && q2[1] != -1) return pairKey(2, 1);
        if (q1Done && !in(e1, q2[1])) return pairKey(2, 1);
        // Qualifier 2 is played by the player, or settled with the Eliminator when he is out
        // there, or with Qualifier 1 when he won it.
        const bool q2Done = over || last == Q2_INDEX || (last == Q1_INDEX && fin[0] == tid);
        if (!q2Done && fin[1] != -1) return pairKey(3, 1);
        if (q2Done && !in(q2, fin[1])) return pairKey(3, 1);
        if (!over) {
            // Still in: he won the play-off he played last, and his next one is the match after
            // updatedIndex.
            if (last == E1_INDEX && q2[1] != tid) return pairKey(2, 1);
            if (last == Q2_INDEX && fin[1] != tid) return pairKey(3, 1);
            // The latest stage is tested first because a team stays in its earlier pairs: the
            // loser of Qualifier 1 is in both that pair and Qualifier 2, and Qualifier 2 is his
            // next match.
            const int nextPlayOff = in(fin, tid)  ? FINAL_INDEX
                                    : in(q2, tid) ? Q2_INDEX
                                    : in(e1, tid) ? E1_INDEX
                                    : in(q1, tid) ? Q1_INDEX
                                                  : NO_MATCH_INDEX;
            if (u != nextPlayOff - 1) return uKey;
            return "";
        }
    }

    // A finish is the stage the player's last match reached, and the winner won the Final.
    const std::string stateKey = TournamentFinishStateKey(tid), winnerKey = TournamentWonTeamKey(tid);
    const int state = readInt(stateKey, -1, LEAGUE_STAGE, CHAMPION);
    const int winner = readInt(winnerKey, -1, base, base + 7);
    if (!bad.empty()) return bad;
    if (state < 0) return stateKey;
    if (winner < 0) return winnerKey;
    // Indexed by the finish state, so the order must follow the enum. Runner-up and champion both
    // played the Final last.
    const int stageOf[] = {-1, E1_INDEX, Q2_INDEX, FINAL_INDEX, FINAL_INDEX};
    // A finish in the league stage means he played no play-off and was in neither of the first two
    // pairs; any other finish fixes his last match.
    if (state == LEAGUE_STAGE ? last >= Q1_INDEX || holds(0) || holds(1) : last != stageOf[state]) return stateKey;
    if (state == E1_LOST && q2[1] == tid) return pairKey(2, 1);
    if (state == Q2_LOST && fin[1] == tid) return pairKey(3, 1);
    if (!in(fin, winner)) return winnerKey;
    // The player is champion exactly when the stored winner is his team.
    if ((state == CHAMPION) != (winner == team)) return winnerKey;
    return "";
}

void IPLTournament::InitTournament(TeamId team) {
    if (!IsPickable(team)) {
        Log::Debug("tournament: team " + std::to_string(team) + " cannot play a tournament");
        return;
    }
    PlayerPrefs::Step step;
    // This comes before anything is loaded, so a reset here is what the reads below pick up.
    if (const std::string key = StoredDisagreement(team); !key.empty()) {
        Log::Warn("tournament: the stored tournament of " + TeamData::ShortName(team) + " does not agree at '" + key +
                  "'; it starts again");
        ResetTournamentForTeam(team);
    }
    teamId = tournamentId = team;
    // LoadState and NextLeagueRow both depend on this choice of table.
    LeagueMatches = team < 8 ? LeagueMatchesIPL : LeagueMatchesCountry;
    playingTeamCount = 8;
    const int tid = team;

    isCompletePlaying = StoredValue::ReadInt(TournamentWonKey(tid), 0) == 1;
    const int u = ReadUpdatedIndex(tid);
    if (u >= FINAL_INDEX) MarkOver(tid);

    LoadState(tid);

    int k = NextLeagueRow(team);
    if (k < 0) k = std::max(LEAGUE_MATCH_COUNT, LastLeagueMatchIndex + 1);
    // Settles the rows between the last one settled and the player's next. In a new tournament
    // team 0 first plays in row 2, so rows 0 and 1 are played here and updatedIndex becomes 1.
    PlayBackgroundRange(u + 1, k - 1);
    // Once updatedIndex is past the league it already points just before a play-off and must not
    // be pulled back.
    if (u <= LEAGUE_MATCH_COUNT - 1) SetInt(UpdatedIndexKey(tid), k - 1);

    int n = k;
    // Later tests overwrite earlier ones, so the furthest stage the team has reached wins.
    if (k > LEAGUE_MATCH_COUNT - 1) {
        if (Holds(Q1Teams, team)) n = Q1_INDEX;
        if (Holds(E1Teams, team)) n = E1_INDEX;
        if (Holds(Q2Teams, team)) n = Q2_INDEX;
        if (Holds(FinalTeams, team)) n = FINAL_INDEX;
    }
    // The background matches changed the tables in memory only; without this the stored standings
    // would lag behind the updatedIndex just set.
    SaveLeagueData(tid);
    MakeNextMatch(n);
}

// Records the player's latest match. It returns true when it gets as far as setting up what
// follows, which includes the case of being out after the league. It returns false when the result
// is refused, and when a play-off result ends the tournament.
bool IPLTournament::UpdateResult(TeamId team, bool win) {
    if (!IsPickable(team)) {
        Log::Debug("tournament: result for team " + std::to_string(team) + ", which has no tournament");
        return false;
    }
    // One result, with the background matches and the play-offs it settles, is one save.
    PlayerPrefs::Step step;
    if (team != teamId) {
        // The menus always start the tournament first; if not, load it rather than write one
        // team's result into another team's tables.
        Log::Debug("tournament: result for team " + std::to_string(team) + " before its tournament was loaded");
        InitTournament(team);
    }
    auto& prefs = PlayerPrefs::GetInstance();
    auto& rnd = Random::GetInstance();
    const int tid = team;
    const int u = ReadUpdatedIndex(tid);
    // A finished tournament stays finished: the Final must not be recorded a second time.
    if (u >= FINAL_INDEX || StoredValue::ReadInt(TournamentWonKey(tid), 0) == 1) {
        MarkOver(tid);
        prefs.Save();
        return false;
    }

    int p = -1;
    TeamId o = TeamData::NONE;
    // The match being recorded is worked out from the stored progress, not passed in. League rows
    // come first, then the play-offs from the Final backwards, because a finalist is still in the
    // earlier pairs.
    if (int row = NextLeagueRow(team); row >= 0) {
        p = row;
        o = LeagueMatches[row][0] == team ? LeagueMatches[row][1] : LeagueMatches[row][0];
    } else if (Holds(FinalTeams, team)) {
        p = FINAL_INDEX;
        o = Other(FinalTeams, team);
    } else if (Holds(Q2Teams, team)) {
        p = Q2_INDEX;
        o = Other(Q2Teams, team);
    } else if (Holds(E1Teams, team)) {
        p = E1_INDEX;
        o = Other(E1Teams, team);
    } else if (Holds(Q1Teams, team)) {
        p = Q1_INDEX;
        o = Other(Q1Teams, team);
    } else {
        Log::Debug("tournament: team " + std::to_string(tid) + " has no match left to record");
        return false;
    }

    // This must be set before NextLeagueRow is called again below, or the same row would be found
    // as the next match.
    LastLeagueMatchIndex = p;
    SetInt(LastLeagueMatchIndexKey(tid), p);
    const float m = rnd.Range(0.01f, 1.5f);

    // s is the last match settled so far. For team 0 with updatedIndex 1, its row 2 makes s 2; its
    // next row is 4, so row 3 is played in the background and 3 is stored.
    int s = u + 1;
    // Ends the tournament after a lost play-off. The pairings must be complete before it is
    // called, because it saves them.
    const auto out = [&](_FINISH_STATE state) {
        MarkOver(tid);
        SetInt(TournamentFinishStateKey(tid), state);
        SaveKoStageData(team);
    };
    if (p < LEAGUE_MATCH_COUNT) {
        if (win) ApplyLeagueResult(team, o, m);
        else ApplyLeagueResult(o, team, m);
    } else if (p == Q1_INDEX) {
        const int b = rnd.Range(0, 100);
        if (win) {
            FinalTeams[0] = team;
            Q2Teams[0] = o;
            // The Eliminator is settled with Qualifier 1, since he takes no part in it. Draws 0 to
            // 50 choose its second team, so that side has 51 chances in 100.
            Q2Teams[1] = b < 51 ? E1Teams[1] : E1Teams[0];
            // By winning he skips Qualifier 2, so its winner is drawn now and becomes his opponent
            // in the Final.
            const int l = rnd.Range(0, 100);
            FinalTeams[1] = l < 51 ? Q2Teams[1] : Q2Teams[0];
            s = Q2_INDEX;
        } else {
            FinalTeams[0] = o;
            Q2Teams[0] = team;
            Q2Teams[1] = b < 51 ? E1Teams[1] : E1Teams[0];
            s = E1_INDEX;
        }
    } else if (p == E1_INDEX) {
        Q2Teams[1] = win ? team : o;
        // Qualifier 1 has been waiting for this moment: its loser must be known before Qualifier 2
        // has two teams.
        const int c = rnd.Range(0, 100);
        if (c <= 49) {
            Q2Teams[0] = Q1Teams[0];
            FinalTeams[0] = Q1Teams[1];
        } else {
            Q2Teams[0] = Q1Teams[1];
            FinalTeams[0] = Q1Teams[0];
        }
        if (win) {
            s = Q2_INDEX;
        } else {
            // He is out, so Qualifier 2 and then the Final are drawn at once. The order matters,
            // as each draw picks from the pair the previous lines filled.
            const int d = rnd.Range(0, 100);
            FinalTeams[1] = d > 49 ? Q2Teams[1] : Q2Teams[0];
            const int e = rnd.Range(0, 100);
            SetInt(TournamentWonTeamKey(tid), e > 49 ? FinalTeams[0] : FinalTeams[1]);
            SetInt(UpdatedIndexKey(tid), FINAL_INDEX);
            out(E1_LOST);
            return false;
        }
    } else if (p == Q2_INDEX) {
        // Stays for a loss, which ends the tournament. For a win it is replaced further down by
        // FINAL_INDEX - 1, because the Final is still to play.
        SetInt(UpdatedIndexKey(tid), FINAL_INDEX);
        if (win) {
            FinalTeams[1] = team;
            s = FINAL_INDEX;
        } else {
            FinalTeams[1] = o;
            const int e = rnd.Range(0, 100);
            SetInt(TournamentWonTeamKey(tid), e > 49 ? FinalTeams[0] : FinalTeams[1]);
            out(Q2_LOST);
            return false;
        }
    } else {
        MarkOver(tid);
        SetInt(UpdatedIndexKey(tid), FINAL_INDEX);
        // The Final changes no pairing, so the winner, the finish and the index are enough to
        // store.
        SetInt(TournamentWonTeamKey(tid), win ? team : o);
        SetInt(TournamentFinishStateKey(tid), win ? CHAMPION : RUNNER_UP);
        prefs.Save();
        return false;
    }

    int n = NextLeagueRow(team);
    const bool leagueLeft = n >= 0;
    // With no league row left, n lies past the league, so the range below plays the remaining rows
    // to the end.
    if (!leagueLeft) n = std::max(LEAGUE_MATCH_COUNT, p + 1);
    PlayBackgroundRange(s + 1, n - 1);

    if (!leagueLeft) {
        // The first play-offs are drawn once, when the league ends. This has to follow the
        // background rows above, because the order is final only after row 55. Later calls have s
        // in the play-offs and keep the pairs.
        if (s <= LEAGUE_MATCH_COUNT - 1 && (Q1Teams[0] == TeamData::NONE || E1Teams[0] == TeamData::NONE)) {
            auto order = GetLeagueTeamOrder();
            Q1Teams = {order[0], order[1]};
            E1Teams = {order[2], order[3]};
        }
        if (Holds(FinalTeams, team)) n = FINAL_INDEX;
        else if (Holds(Q2Teams, team)) n = Q2_INDEX;
        else if (Holds(E1Teams, team)) n = E1_INDEX;
        else if (Holds(Q1Teams, team)) n = Q1_INDEX;
        else {
            // Out after the league: the play-offs are settled now by coin tosses.
            const int a = rnd.Range(0, 100);
            if (a > 49) {
                FinalTeams[0] = Q1Teams[1];
                Q2Teams[0] = Q1Teams[0];
            } else {
                FinalTeams[0] = Q1Teams[0];
                Q2Teams[0] = Q1Teams[1];
            }
            const int f = rnd.Range(0, 100);
            Q2Teams[1] = f > 49 ? E1Teams[1] : E1Teams[0];
            const int g = rnd.Range(0, 100);
            FinalTeams[1] = g > 49 ? Q2Teams[1] : Q2Teams[0];
            const int t = rnd.Range(0, 100);
            SetInt(TournamentWonTeamKey(tid), t > 49 ? FinalTeams[0] : FinalTeams[1]);
            SetInt(TournamentFinishStateKey(tid), LEAGUE_STAGE);
            MarkOver(tid);
            // Makes MakeNextMatch set up no new match.
            n = NO_MATCH_INDEX;
        }
    }

    SaveLeagueData(tid);
    SaveKoStageData(team);
    // Everything before his next match is now settled. StoredDisagreement expects exactly this
    // value during the play-offs.
    SetInt(UpdatedIndexKey(tid), n - 1);
    prefs.Save();
    MakeNextMatch(n);
    return true;
}

// Writes the tables in memory under TID's keys, so TID must be the tournament now loaded.
void IPLTournament::SaveLeagueData(int tid) {
    auto& prefs = PlayerPrefs::GetInstance();
    // The slots' names come from the league of the tournament's own team.
    const int base = tid >= 8 ? 8 : 0;
    for (int s = 0; s < 8; s++) {
        TeamId t = static_cast<TeamId>(base + s);
        prefs.SetInt(StandingKey(t, Standing::MatchPlayed, tid), MatchPlayed[s]);
        prefs.SetInt(StandingKey(t, Standing::MatchWon, tid), MatchWon[s]);
        prefs.SetInt(StandingKey(t, Standing::MatchLost, tid), MatchLost[s]);
        prefs.SetInt(StandingKey(t, Standing::TotalPoint, tid), TotalPoint[s]);
        prefs.SetFloat(StandingKey(t, Standing::AvgRR, tid), AvgRR[s]);
    }
    prefs.Save();
}

void IPLTournament::SaveKoStageData(TeamId team) {
    auto& prefs = PlayerPrefs::GetInstance();
    const int tid = team;
    const std::pair<Pairing, const std::array<TeamId, 2>*> pairs[] = {
        {Pairing::Q1, &Q1Teams}, {Pairing::E1, &E1Teams}, {Pairing::Q2, &Q2Teams}, {Pairing::Final, &FinalTeams}};
    // All four pairs are written each time, undecided slots included, so a stored pair cannot be
    // left over from an earlier stage.
    for (auto& [pairing, pair] : pairs)
        for (int k = 0; k < 2; k++) prefs.SetInt(PairingKey(pairing, k, tid), (*pair)[k]);
    prefs.Save();
}

// Puts the stored tournament back to its start. The tables in memory are not touched;
// InitTournament loads the new state. The keys for the finish and the winner keep their old
// values, which StoredDisagreement reads only for a finished tournament.
void IPLTournament::ResetTournamentForTeam(TeamId team) {
    if (!IsPickable(team)) {
        Log::Debug("tournament: cannot reset team " + std::to_string(team) + ", which has no tournament");
        return;
    }
    PlayerPrefs::Step step;
    auto& prefs = PlayerPrefs::GetInstance();
    const int tid = team;
    // The keys of the team's own league, whichever tournament is loaded now.
    const int base = team < 8 ? 0 : 8;
    for (int s = 0; s < 8; s++) {
        TeamId t = static_cast<TeamId>(base + s);
        for (Standing column : {Standing::MatchPlayed, Standing::MatchWon, Standing::MatchLost, Standing::TotalPoint})
            prefs.SetInt(StandingKey(t, column, tid), 0);
        prefs.SetFloat(StandingKey(t, Standing::AvgRR, tid), 0.0f);
    }
    for (Pairing pairing : kPairings)
        for (int k = 0; k < 2; k++) prefs.SetInt(PairingKey(pairing, k, tid), -1);
    prefs.SetInt(UpdatedIndexKey(tid), -1);
    prefs.SetInt(LastLeagueMatchIndexKey(tid), -1);
    prefs.SetInt(TournamentWonKey(tid), 0);
    // The flag describes the loaded tournament, so resetting another team leaves it alone.
    if (team == teamId || teamId == TeamData::NONE) isCompletePlaying = false;
    prefs.Save();
}

std::vector<IPLTournament::TeamId> IPLTournament::GetLeagueTeamOrder() const {
    std::vector<TeamId> order;
    // Slots become team ids of the loaded league: slot 3 is team 3 or team 11.
    for (int slot : StandingsOrder(MatchWon, AvgRR)) order.push_back(SlotTeam(slot));
    return order;
}

IPLTournament::TeamId IPLTournament::GetWinnerTeam() const {
    if (!IsPickable(teamId)) {
        Log::Debug("tournament: no tournament loaded, so no winner");
        return TeamData::NONE;
    }
    const int lo = SlotTeam(0), hi = SlotTeam(7);
    // A missing winner, or one from outside the league, reads as the player's own team, which
    // matches the default of champion in GetUserFinishState.
    return static_cast<TeamId>(StoredValue::ReadIntOrDefault(TournamentWonTeamKey(teamId), teamId, lo, hi));
}

IPLTournament::_FINISH_STATE IPLTournament::GetUserFinishState() const {
    return static_cast<_FINISH_STATE>(
        StoredValue::ReadIntOrDefault(TournamentFinishStateKey(teamId), CHAMPION, LEAGUE_STAGE, CHAMPION));
}
