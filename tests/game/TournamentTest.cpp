/*
 * Plays tournaments through the IPLTournament singleton and checks, step by step, that the
 * standings, the play-off pairs, the next challenge and the stored keys tell the same story.
 * InitTournament loads or starts a team's tournament and plays the matches before the player's
 * own, then UpdateResult records one result and moves on to the next. Rows 0 to 55 are the league,
 * 56 to 59 the play-offs, and updatedIndex holds the last row with a result. The helpers read that
 * position from the store and not from the instance, so a step that forgets to store fails.
 * Background results come from Random, which is seeded before a start where the outcome has to
 * repeat.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "TestSupport.h"
#include "automation/EventLog.h"
#include "core/Random.h"
#include "game/ChallengeManager.h"
#include "game/IPLTournament.h"

using Id = TeamData::_TEAM_IDS;
using T = IPLTournament;

namespace {
// The order in the pair does not count here; checks that care about the slot compare the elements
// themselves.
bool Holds(const std::array<Id, 2>& p, Id t) { return p[0] == t || p[1] == t; }
std::string S(int tid) { return std::to_string(tid); }
}  // namespace

class TournamentTest : public ModelTest {
protected:
    // Fetched anew at each call, because a registry reset ends the old instance. A reference taken
    // from it must not be used across Restart or ResetAll.
    static T& Tour() { return T::GetInstance(); }
    // The odd default makes a key that was not written fail the comparison, where a default of 0
    // would pass for a team without matches.
    static int Stored(const std::string& key, int def = -999) { return PlayerPrefs::GetInstance().GetInt(key, def); }
    // updatedIndex is the last row with a result, so the next match is one further on. With no key
    // stored the default of -1 gives row 0, the start of the league.
    static int NextIndex(Id team) { return Stored("updatedIndex" + S(team), -1) + 1; }
    // A match counts once for each of its two teams, so the sum is twice the number of league
    // matches played: 4 after two rows, 112 after the whole league.
    static int SumPlayed() {
        int sum = 0;
        for (int v : Tour().MatchPlayed) sum += v;
        return sum;
    }

    // Every stored key of the team's tournament says what the instance holds.
    static void ExpectStoreMatchesMemory(Id team) {
        auto& t = Tour();
        // Ids 0 to 7 form one league and 8 to 15 the other, while the tables have eight slots in
        // either case. Slot 4 is therefore team 4 or team 12, depending on whose tournament is
        // loaded.
        const int base = team < 8 ? 0 : 8;
        for (int s = 0; s < 8; s++) {
            Id st = static_cast<Id>(base + s);
            SCOPED_TRACE(TeamData::ShortName(st));
            // The row's team comes first and the tournament's owner last: slot 0 in team 4's
            // tournament gives KKRMatchPlayed4.
            auto key = [&](const char* column) { return TeamData::ShortName(st) + column + S(team); };
            EXPECT_EQ(Stored(key("MatchPlayed")), t.MatchPlayed[s]);
            EXPECT_EQ(Stored(key("MatchWon")), t.MatchWon[s]);
            EXPECT_EQ(Stored(key("MatchLost")), t.MatchLost[s]);
            EXPECT_EQ(Stored(key("TotalPoint")), t.TotalPoint[s]);
            // The default of 99 lies far outside the limit of 1.5 checked below, so a rate that
            // was not stored cannot match.
            EXPECT_EQ(PlayerPrefs::GetInstance().GetFloat(key("AvgRR"), 99.0f), t.AvgRR[s]);
            // A win is worth two points and there are no ties, so points and matches played both
            // follow from wins and losses. An update that changes one column alone breaks one of
            // these two lines.
            EXPECT_EQ(t.TotalPoint[s], 2 * t.MatchWon[s]);
            EXPECT_EQ(t.MatchPlayed[s], t.MatchWon[s] + t.MatchLost[s]);
            EXPECT_LE(std::fabs(t.AvgRR[s]), 1.5f);
        }
        const std::pair<std::string, std::array<Id, 2>> pairs[] = {
            {"Q1Teams", t.Q1Teams}, {"E1Teams", t.E1Teams}, {"Q2Teams", t.Q2Teams}, {"FinalTeams", t.FinalTeams}};
        // The slot is written before the owner: slot 1 of the Final in team 4's tournament is
        // FinalTeams14.
        for (auto& [name, pair] : pairs)
            for (int k = 0; k < 2; k++) EXPECT_EQ(Stored(name + S(k) + S(team), -1), pair[k]) << name << k;
        EXPECT_EQ(Stored("LastLeagueMatchIndex" + S(team), -1), t.LastLeagueMatchIndex);
        EXPECT_EQ(T::StoredDisagreement(team), "") << "what the game stores always agrees";
    }

    // The next match is made and set up for play: the player bats against the fixture's opponent.
    static void ExpectNextMatchSetUp(Id team, int index) {
        // The fixture may name the player's team on either side, but the challenge must have it
        // batting, so the opponent is whichever of the two is not the player. The backup and the
        // tournament's own copy must equal the current challenge. The assertion inside ends only
        // this helper; the calling test goes on.
        auto& cm = ChallengeManager::GetInstance();
        auto teams = Tour().MatchTeams(index);
        ASSERT_TRUE(Holds(teams, team)) << "match " << index;
        auto a = cm.CurrentChallenge();
        EXPECT_EQ(a.battingTeamId, team);
        EXPECT_EQ(a.bowlingTeamId, teams[0] == team ? teams[1] : teams[0]);
        EXPECT_EQ(a.challengeID, ChallengeManager::IPL);
        EXPECT_TRUE(a.isTournament);
        EXPECT_EQ(cm.CurrentChallengeBackUp(), a);
        EXPECT_EQ(cm.tournamentChallenge, a);
    }

    // Starts the team's tournament and plays its 14 league matches, checking the store each step.
    void PlayLeague(Id team, const std::function<bool(int)>& win) {
        // The win function gets the player's match number, 0 to 13, and not the row in the
        // schedule. Failed assertions in here return to the caller, which still carries on with
        // what follows.
        auto& t = Tour();
        t.InitTournament(team);
        int wins = 0;
        for (int i = 0; i < 14; i++) {
            SCOPED_TRACE(::testing::Message() << "league match " << i);
            const int n = NextIndex(team);
            ASSERT_LE(n, 55);
            // Rows 0 to n-1 make n matches and so 2n entries. A smaller sum means a background
            // match was skipped, a larger one that a match was played twice.
            EXPECT_EQ(SumPlayed(), 2 * n) << "every row before the player's match has a result";
            ExpectNextMatchSetUp(team, n);
            ExpectStoreMatchesMemory(team);
            const bool w = win(i);
            wins += w;
            // True is expected for the fourteenth match too, even when losing it leaves the player
            // out of the play-offs. The return value after a league match does not tell whether
            // the player has another one; TournamentComplete does.
            EXPECT_TRUE(t.UpdateResult(team, w));
            // This is the row of the player's own last match. updatedIndex may already be further
            // on, since the background matches up to the player's next one are played in the same
            // step.
            EXPECT_EQ(Stored("LastLeagueMatchIndex" + S(team)), n);
            EXPECT_EQ(t.MatchPlayed[team % 8], i + 1);
            EXPECT_EQ(t.MatchWon[team % 8], wins);
            ExpectStoreMatchesMemory(team);
        }
        // 56 matches with two teams each make 112. The league rows after the player's last match
        // must have been played as well, though no further league result comes from the player.
        EXPECT_EQ(SumPlayed(), 112);
        for (int s = 0; s < 8; s++) EXPECT_EQ(t.MatchPlayed[s], 14);
    }

    // The play-off tables of a finished tournament hang together.
    static void ExpectPlayOffsConsistent(Id team) {
        // Qualifier 1 takes the first two of the table and the Eliminator the next two. The winner
        // of Qualifier 1 goes to slot 0 of the Final and its loser to slot 0 of Qualifier 2. Slot
        // 1 of Qualifier 2 is the Eliminator's winner, and slot 1 of the Final is the winner of
        // Qualifier 2.
        auto& t = Tour();
        auto order = t.GetLeagueTeamOrder();
        EXPECT_EQ(t.Q1Teams, (std::array<Id, 2>{order[0], order[1]}));
        EXPECT_EQ(t.E1Teams, (std::array<Id, 2>{order[2], order[3]}));
        EXPECT_TRUE(Holds(t.Q1Teams, t.FinalTeams[0]));
        EXPECT_TRUE(Holds(t.Q1Teams, t.Q2Teams[0]));
        EXPECT_NE(t.FinalTeams[0], t.Q2Teams[0]);
        EXPECT_TRUE(Holds(t.E1Teams, t.Q2Teams[1]));
        EXPECT_TRUE(Holds(t.Q2Teams, t.FinalTeams[1]));
        EXPECT_TRUE(Holds(t.FinalTeams, t.GetWinnerTeam()));
        EXPECT_EQ(Stored("plTournamentWon" + S(team)), 1);
        EXPECT_TRUE(t.TournamentComplete());
        EXPECT_EQ(T::StoredDisagreement(team), "") << "a finished tournament agrees";
    }
};

TEST_F(TournamentTest, SchedulesMeetEveryPairTwiceOnceEachWay) {
    auto& t = Tour();
    std::map<std::pair<int, int>, int> seen;
    std::array<int, 8> perTeam{};
    for (int r = 0; r < 56; r++) {
        int a = t.LeagueMatchesIPL[r][0], b = t.LeagueMatchesIPL[r][1];
        // The national league uses the same schedule with 8 added to each id, so a change to one
        // table has to be made in the other.
        EXPECT_EQ(t.LeagueMatchesCountry[r][0], a + 8);
        EXPECT_EQ(t.LeagueMatchesCountry[r][1], b + 8);
        seen[{a, b}]++;
        perTeam[a]++;
        perTeam[b]++;
    }
    // Eight teams give 8 * 7 = 56 ordered pairs. As many different pairs as rows means that none
    // is repeated and none left out, and each team then has 14 matches.
    EXPECT_EQ(seen.size(), 56u);
    for (auto& [pair, count] : seen) EXPECT_EQ(count, 1);
    for (int c : perTeam) EXPECT_EQ(c, 14);
    EXPECT_EQ(t.LeagueMatchesIPL[55][0], TeamData::CSK);
    EXPECT_EQ(t.LeagueMatchesIPL[55][1], TeamData::KXIP);
}

TEST_F(TournamentTest, NewTournamentCatchesUpToThePlayersFirstMatch) {
    // The first row is where the team first appears in the schedule. For KKR that is row 2, so
    // rows 0 and 1 are played on starting: updatedIndex is 1 and the standings add up to 4. For MI
    // it is row 0, so nothing is played and updatedIndex stays at -1.
    struct Case {
        Id team;
        int firstRow;
    };
    for (auto c : {Case{TeamData::KKR, 2}, Case{TeamData::MI, 0}, Case{TeamData::CSK, 0},
                   Case{TeamData::INDIA, 2}, Case{TeamData::NEWZEALAND, 3}}) {
        SCOPED_TRACE(TeamData::EnumName(c.team));
        Registry::ResetAll();
        Random::GetInstance().Seed(7);
        Tour().InitTournament(c.team);
        EXPECT_EQ(Stored("updatedIndex" + S(c.team)), c.firstRow - 1);
        EXPECT_EQ(SumPlayed(), 2 * c.firstRow);
        ExpectNextMatchSetUp(c.team, c.firstRow);
        ExpectStoreMatchesMemory(c.team);
        EXPECT_FALSE(Tour().TournamentComplete());
        EXPECT_EQ(Tour().UserTeam(), c.team);
        // Starting one team's tournament is enough for the flags of all sixteen teams to read 1.
        for (int i = 0; i < 16; i++) EXPECT_EQ(Stored("TournamentTeamStarted" + S(i)), 1);
    }
    // KKR's start plays rows 0 (MI-CSK) and 1 (KXIP-DD) only.
    Registry::ResetAll();
    Tour().InitTournament(TeamData::KKR);
    auto& p = Tour().MatchPlayed;
    EXPECT_EQ((std::array<int, 8>{p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]}),
              (std::array<int, 8>{0, 1, 1, 0, 1, 1, 0, 0}));
    EXPECT_EQ(Stored("MIMatchPlayed0"), 1);
    // A team without a match must have its 0 stored, because an absent key would read as -999.
    EXPECT_EQ(Stored("KKRMatchPlayed0"), 0);
    EXPECT_FALSE(PlayerPrefs::GetInstance().HasKey("updatedIndex16"));
}

TEST_F(TournamentTest, StandingsRankByWinsThenRateThenSlot) {
    auto& t = Tour();
    // Before a start all teams are level, so the slot alone decides and the order is that of the
    // ids.
    auto order = t.GetLeagueTeamOrder();
    EXPECT_EQ(order, (std::vector<Id>{TeamData::KKR, TeamData::MI, TeamData::CSK, TeamData::RCB, TeamData::DD,
                                      TeamData::KXIP, TeamData::RR, TeamData::SRH}));
    // CSK, DD and MI share five wins. The rates 0.4, 0.4 and -0.1 put MI third, and CSK goes ahead
    // of DD by its lower slot. Among the teams with three wins SRH leads with 0.3, and KKR and RR,
    // level at 0.2, go by slot. RCB's rate of 1.0 does not lift it above teams with more wins.
    t.MatchWon = {3, 5, 5, 1, 5, 0, 3, 3};
    t.AvgRR = {0.2f, -0.1f, 0.4f, 1.0f, 0.4f, 0.0f, 0.2f, 0.3f};
    EXPECT_EQ(t.GetLeagueTeamOrder(), (std::vector<Id>{TeamData::CSK, TeamData::DD, TeamData::MI, TeamData::SRH,
                                                       TeamData::KKR, TeamData::RR, TeamData::RCB, TeamData::KXIP}));
    t.InitTournament(TeamData::ENGLAND);  // the national league names its teams 8 to 15
    // Set after the start, because the start plays background matches and fills these tables
    // itself.
    t.MatchWon = {0, 0, 0, 0, 0, 0, 0, 1};
    t.AvgRR = {};
    EXPECT_EQ(t.GetLeagueTeamOrder().front(), TeamData::NEWZEALAND);
    EXPECT_EQ(t.GetLeagueTeamOrder()[1], TeamData::INDIA);
}

// How the player fares in the 14 league matches. Eliminator wins every second one, and the test
// then looks for a seed that brings the team in third or fourth.
enum class League { WinAll, LoseAll, Eliminator };

// One way through a tournament. The two vectors run side by side and must have the same length, as
// the test reads both with one index; both are empty when the player goes out in the league.
struct FinishCase {
    // GoogleTest finds this function through the argument's type and prints the case's name
    // instead of its raw bytes.
    friend void PrintTo(const FinishCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    Id team;
    League league;
    std::vector<bool> playOffs;  // the player's results, in order
    std::vector<int> indexes;    // the play-off match index before each of them
    T::_FINISH_STATE finish;
};

class TournamentFinishTest : public TournamentTest, public ::testing::WithParamInterface<FinishCase> {};

TEST_P(TournamentFinishTest, PlayedToTheEnd) {
    const auto& c = GetParam();
    const Id team = c.team;
    uint64_t seed = 2024;
    // For Eliminator the matches 0, 2, up to 12 are won, which makes seven wins and seven losses.
    const auto policy = [&](int i) { return c.league == League::Eliminator ? i % 2 == 0 : c.league == League::WinAll; };
    if (c.league == League::Eliminator) {
        // Seven wins leave the player in the middle of the table: find a seed that ends third or
        // fourth on the quick in-memory store, then play it for real below.
        bool found = false;
        for (seed = 1; seed <= 200 && !found; seed++) {
            Registry::ResetAll();
            Random::GetInstance().Seed(seed);
            PlayLeague(team, policy);
            found = Holds(Tour().E1Teams, team);
        }
        ASSERT_TRUE(found);
        // The loop adds one to the seed once more after finding it. If seed 3 fits, the loop ends
        // with 4, and this step goes back to 3 so that the real run repeats the same league.
        seed--;
        Registry::ResetAll();
    }
    OpenStore();
    Random::GetInstance().Seed(seed);
    PlayLeague(team, policy);
    auto& t = Tour();
    if (c.league == League::WinAll) {
        // Each rival has lost twice to the player and can have twelve wins at most, so no rate is
        // needed to decide first place.
        EXPECT_EQ(t.Q1Teams[0], team) << "fourteen wins top the table";
    }

    for (size_t i = 0; i < c.playOffs.size(); i++) {
        SCOPED_TRACE(::testing::Message() << "play-off " << c.indexes[i]);
        // The index jumps over play-offs without the player. A win in row 56 leads to 59, a loss
        // to 58, because the Eliminator in row 57 is then played in the background.
        ASSERT_EQ(NextIndex(team), c.indexes[i]);
        ExpectNextMatchSetUp(team, c.indexes[i]);
        const Id opp = Holds(t.MatchTeams(c.indexes[i]), team) && t.MatchTeams(c.indexes[i])[0] == team
                           ? t.MatchTeams(c.indexes[i])[1]
                           : t.MatchTeams(c.indexes[i])[0];
        const bool last = i + 1 == c.playOffs.size();
        // Unlike in the league, the return value here is false as soon as the player's tournament
        // ends, whether by a defeat or by winning the Final.
        EXPECT_EQ(t.UpdateResult(team, c.playOffs[i]), !last);
        EXPECT_EQ(Stored("LastLeagueMatchIndex" + S(team)), c.indexes[i]);
        ExpectStoreMatchesMemory(team);
        if (c.indexes[i] == T::Q1_INDEX) {
            EXPECT_EQ(t.FinalTeams[0], c.playOffs[i] ? team : opp);
            EXPECT_EQ(t.Q2Teams[0], c.playOffs[i] ? opp : team);
        }
        if (c.indexes[i] == T::FINAL_INDEX) {
            EXPECT_EQ(t.GetWinnerTeam(), c.playOffs[i] ? team : opp);
        }
    }
    // A team outside the first four gives no more results, so its last league match must also
    // bring the play-offs to their end.
    if (c.playOffs.empty()) {
        EXPECT_FALSE(Holds(t.Q1Teams, team) || Holds(t.E1Teams, team));
        EXPECT_EQ(NextIndex(team), T::NO_MATCH_INDEX);
    }

    EXPECT_EQ(Stored("plTournamentFinishState" + S(team)), c.finish);
    EXPECT_EQ(t.GetUserFinishState(), c.finish);
    ExpectPlayOffsConsistent(team);
    if (c.finish == T::CHAMPION) {
        EXPECT_EQ(t.GetWinnerTeam(), team);
    } else {
        EXPECT_NE(t.GetWinnerTeam(), team);
    }
    // The last row is reached even when the player goes out early: after a loss in row 57, rows 58
    // and 59 are still played without the player.
    const int updated = Stored("updatedIndex" + S(team));
    EXPECT_EQ(updated, 59) << "every match has its result";

    // Over is over: another result only confirms it, and so does a fresh start of the instance.
    EXPECT_FALSE(t.UpdateResult(team, true));
    EXPECT_EQ(Stored("updatedIndex" + S(team)), updated);
    EXPECT_EQ(t.GetUserFinishState(), c.finish);
    Restart();
    T::GetInstance().InitTournament(team);
    EXPECT_TRUE(T::GetInstance().TournamentComplete());
    EXPECT_EQ(T::GetInstance().GetUserFinishState(), c.finish);
}

// The rows show the possible routes: 56 then 59 after winning Qualifier 1, 56 then 58 after losing
// it, and 57, 58, 59 from the Eliminator. Teams of both leagues are among them. The names become
// part of the test names, so they must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Paths, TournamentFinishTest,
    ::testing::Values(
        FinishCase{"LeagueStage", TeamData::CSK, League::LoseAll, {}, {}, T::LEAGUE_STAGE},
        FinishCase{"Champion", TeamData::KKR, League::WinAll, {true, true}, {56, 59}, T::CHAMPION},
        FinishCase{"RunnerUp", TeamData::ENGLAND, League::WinAll, {true, false}, {56, 59}, T::RUNNER_UP},
        FinishCase{"Q2Lost", TeamData::RR, League::WinAll, {false, false}, {56, 58}, T::Q2_LOST},
        FinishCase{"ChampionThroughQ2", TeamData::INDIA, League::WinAll, {false, true, true}, {56, 58, 59},
                   T::CHAMPION},
        FinishCase{"E1Lost", TeamData::SRH, League::Eliminator, {false}, {57}, T::E1_LOST},
        FinishCase{"RunnerUpFromE1", TeamData::PAKISTAN, League::Eliminator, {true, true, false}, {57, 58, 59},
                   T::RUNNER_UP}),
    [](const auto& info) { return std::string(info.param.name); });

// After a restart the store on disk is all a new instance has to go on.
TEST_F(TournamentTest, RestartsContinueWhereTheLastRunStopped) {
    OpenStore();
    const Id team = TeamData::RCB;
    Random::GetInstance().Seed(99);
    Tour().InitTournament(team);
    for (int i = 0; i < 5; i++) ASSERT_TRUE(Tour().UpdateResult(team, true));
    const auto played = Tour().MatchPlayed;
    const auto rate = Tour().AvgRR;
    const int last = Tour().LastLeagueMatchIndex;
    const int next = NextIndex(team);
    const auto challenge = ChallengeManager::GetInstance().CurrentChallenge();

    Restart();
    Tour().InitTournament(team);
    // The start after a restart runs the same catch-up as a new tournament. It must go on from the
    // stored index, or rows already played would be added to the standings again.
    EXPECT_EQ(Tour().MatchPlayed, played) << "no background match is played twice";
    EXPECT_EQ(Tour().AvgRR, rate);
    EXPECT_EQ(Tour().LastLeagueMatchIndex, last);
    EXPECT_EQ(NextIndex(team), next);
    ExpectNextMatchSetUp(team, next);
    EXPECT_EQ(ChallengeManager::GetInstance().CurrentChallenge().bowlingTeamId, challenge.bowlingTeamId);

    // Finish the league and lose Qualifier 1, then restart in the play-offs.
    for (int i = 5; i < 14; i++) ASSERT_TRUE(Tour().UpdateResult(team, true));
    ASSERT_EQ(NextIndex(team), T::Q1_INDEX);
    ASSERT_TRUE(Tour().UpdateResult(team, false));
    const auto q2 = Tour().Q2Teams;
    const auto final = Tour().FinalTeams;
    Restart();
    Tour().InitTournament(team);
    EXPECT_EQ(NextIndex(team), T::Q2_INDEX);
    EXPECT_EQ(Tour().Q2Teams, q2);
    // Only slot 0 is settled at this point, by Qualifier 1. Slot 1 waits for Qualifier 2, which
    // the player has yet to play.
    EXPECT_EQ(Tour().FinalTeams[0], final[0]);
    ExpectNextMatchSetUp(team, T::Q2_INDEX);
    EXPECT_TRUE(Tour().UpdateResult(team, true));
    Restart();
    Tour().InitTournament(team);
    ExpectNextMatchSetUp(team, T::FINAL_INDEX);
    EXPECT_FALSE(Tour().UpdateResult(team, true));
    EXPECT_EQ(Tour().GetUserFinishState(), T::CHAMPION);
    ExpectPlayOffsConsistent(team);
}

// Each step the tournament stores is one save (one transaction), so a kill between its parts
// cannot leave the standings moved on and the index behind.
TEST_F(TournamentTest, EveryStepIsOneSave) {
    OpenStore();
    auto& log = EventLog::GetInstance();
    // Counts the saves logged during one step as a difference, so those made earlier, such as when
    // the singletons were created, do not matter.
    auto saves = [&](const std::function<void()>& step) {
        const int before = log.Count("prefs_save");
        step();
        return log.Count("prefs_save") - before;
    };
    const Id team = TeamData::CSK;
    Tour();  // made first: it stores its own start
    ChallengeManager::GetInstance();
    EXPECT_EQ(saves([&] { Tour().InitTournament(team); }), 1) << "the catch-up";
    for (int i = 0; i < 14; i++) EXPECT_EQ(saves([&] { Tour().UpdateResult(team, true); }), 1) << "league " << i;
    // Two results are enough here: fourteen wins lead to Qualifier 1, and winning that leads
    // straight to the Final.
    for (int i = 0; i < 2; i++) EXPECT_EQ(saves([&] { Tour().UpdateResult(team, true); }), 1) << "play-off " << i;
    ASSERT_TRUE(Tour().TournamentComplete());
    EXPECT_EQ(saves([&] { Tour().UpdateResult(team, true); }), 1) << "a result after the end";
    EXPECT_EQ(saves([&] { Tour().ResetTournamentForTeam(team); }), 1);
    EXPECT_EQ(saves([&] { Tour().UpdateResult(TeamData::SRH, false); }), 1) << "with its tournament loaded first";
}

TEST_F(TournamentTest, TournamentsOfDifferentTeamsStaySeparate) {
    auto& t = Tour();
    t.InitTournament(TeamData::RCB);
    t.UpdateResult(TeamData::RCB, true);
    t.UpdateResult(TeamData::RCB, false);
    const auto rcbPlayed = t.MatchPlayed;
    const int rcbNext = NextIndex(TeamData::RCB);
    t.InitTournament(TeamData::SRILANKA);
    EXPECT_TRUE(t.UpdateResult(TeamData::SRILANKA, true));
    EXPECT_TRUE(PlayerPrefs::GetInstance().HasKey("SLMatchPlayed12"));
    // SL is team 12 and DD team 4, and both use slot 4 of the tables. A store that took the slot
    // for the team id would write this DD key.
    EXPECT_FALSE(PlayerPrefs::GetInstance().HasKey("DDMatchPlayed12"));
    t.InitTournament(TeamData::RCB);
    EXPECT_EQ(t.MatchPlayed, rcbPlayed);
    EXPECT_EQ(NextIndex(TeamData::RCB), rcbNext);
    ExpectNextMatchSetUp(TeamData::RCB, rcbNext);
    // A result for a team other than the loaded one goes to that team's own tournament.
    EXPECT_TRUE(t.UpdateResult(TeamData::SRILANKA, false));
    // The call changes which tournament is loaded, so the tables now hold Sri Lanka's league: its
    // second match, after the one won above. RCB's figures remain in the store only.
    EXPECT_EQ(t.UserTeam(), TeamData::SRILANKA);
    EXPECT_EQ(t.MatchPlayed[TeamData::SRILANKA % 8], 2);
    EXPECT_EQ(Stored("KKRMatchPlayed3"), rcbPlayed[0]);
}

TEST_F(TournamentTest, ResetStartsTheTeamAfreshInItsOwnLeague) {
    auto& t = Tour();
    PlayLeague(TeamData::CSK, [](int) { return false; });
    ASSERT_TRUE(t.TournamentComplete());
    t.ResetTournamentForTeam(TeamData::CSK);
    EXPECT_FALSE(t.TournamentComplete());
    EXPECT_EQ(Stored("updatedIndex2"), -1);
    EXPECT_EQ(Stored("LastLeagueMatchIndex2"), -1);
    EXPECT_EQ(Stored("plTournamentWon2"), 0);
    // Read this as slot 1 of team 2, not as team 12.
    EXPECT_EQ(Stored("E1Teams12"), -1);
    EXPECT_EQ(Stored("CSKMatchWon2"), 0);
    EXPECT_EQ(Stored("plTournamentFinishState2"), T::LEAGUE_STAGE) << "kept until the next finish";
    t.InitTournament(TeamData::CSK);
    EXPECT_FALSE(t.TournamentComplete());
    // CSK plays in row 0, so the new start has no earlier rows to fill and the standings stay at
    // zero.
    EXPECT_EQ(SumPlayed(), 0);
    ExpectNextMatchSetUp(TeamData::CSK, 0);

    // Resetting a national team while a franchise one is loaded clears the national keys.
    t.InitTournament(TeamData::SRILANKA);
    t.UpdateResult(TeamData::SRILANKA, true);
    t.InitTournament(TeamData::CSK);
    // The loaded tournament is CSK's, so the names to clear must come from the team passed in.
    // Names taken from the loaded league would write DDMatchPlayed12 and leave SLMatchPlayed12 as
    // it was.
    t.ResetTournamentForTeam(TeamData::SRILANKA);
    EXPECT_EQ(Stored("SLMatchPlayed12"), 0);
    EXPECT_FALSE(PlayerPrefs::GetInstance().HasKey("DDMatchPlayed12"));
    EXPECT_EQ(Stored("updatedIndex12"), -1);
}

TEST_F(TournamentTest, TeamsWithoutATournamentChangeNothing) {
    auto& t = Tour();
    t.InitTournament(TeamData::MI);
    const auto before = ChallengeManager::GetInstance().CurrentChallenge();
    for (int bad : {16, 17, -1, 400}) {
        Id id = static_cast<Id>(bad);
        t.InitTournament(id);
        EXPECT_FALSE(t.UpdateResult(id, true));
        t.ResetTournamentForTeam(id);
        EXPECT_FALSE(PlayerPrefs::GetInstance().HasKey("updatedIndex" + S(bad)));
    }
    EXPECT_EQ(t.UserTeam(), TeamData::MI);
    EXPECT_EQ(ChallengeManager::GetInstance().CurrentChallenge(), before);
    // Rows run from 0 to 59, and an index on either side of that gives a pair of NONE instead of
    // reading outside the tables.
    EXPECT_EQ(t.MatchTeams(60)[0], TeamData::NONE);
    EXPECT_EQ(t.MatchTeams(-5)[1], TeamData::NONE);
}

// A stored tournament whose keys do not agree starts again, with one log line naming the key,
// and no key outside it changes. Each case edits one key of a sound tournament.
TEST_F(TournamentTest, AStoredTournamentThatDoesNotAgreeStartsAgain) {
    struct Case {
        // The key the log line must name, which need not be the one edited: raising KKRMatchWon4
        // is reported under KKRMatchLost4.
        const char* key;
        std::function<void(PlayerPrefs&)> edit;
        std::string play;  // the player's results before the edit, W or L, until the tournament ends
    };
    // DD is team 4, so the keys edited here end in 4, and Q1Teams14 is slot 1 of its Qualifier 1.
    const Id team = TeamData::DD;  // plays rows 1, 5, 8, ... of the league, not row 55
    const std::string league = std::string(14, 'W');  // tops the table: Qualifier 1 next
    const std::string midLeague = "WWWWW", finished = league + "WW";
    // DD's league table once the league is over, filled in before each edit.
    std::vector<Id> order;
    // Gives the other team of a stored pair. Used with the Eliminator's pair and its winner, read
    // from slot 1 of Qualifier 2, it gives the Eliminator's loser.
    auto other = [](PlayerPrefs& p, const char* pair, int team) {
        const std::string name(pair);
        return p.GetInt(name + "04") == team ? p.GetInt(name + "14") : p.GetInt(name + "04");
    };
    const Case cases[] = {
        {"LastLeagueMatchIndex4", [](PlayerPrefs& p) { p.SetInt("LastLeagueMatchIndex4", 999); }, midLeague},
        {"LastLeagueMatchIndex4", [](PlayerPrefs& p) { p.SetInt("LastLeagueMatchIndex4", 55); }, midLeague},
        {"LastLeagueMatchIndex4", [](PlayerPrefs& p) { p.SetInt("LastLeagueMatchIndex4", 54); }, midLeague},
        {"updatedIndex4", [](PlayerPrefs& p) { p.SetInt("updatedIndex4", 60); }, midLeague},
        {"updatedIndex4", [](PlayerPrefs& p) { p.SetInt("updatedIndex4", -5); }, midLeague},
        {"updatedIndex4", [](PlayerPrefs& p) { p.SetString("updatedIndex4", "ten"); }, midLeague},
        {"updatedIndex4", [](PlayerPrefs& p) { p.SetFloat("updatedIndex4", 12.5f); }, midLeague},
        {"updatedIndex4", [](PlayerPrefs& p) { p.SetInt("updatedIndex4", 59); }, midLeague},
        {"updatedIndex4", [](PlayerPrefs& p) { p.SetInt("updatedIndex4", -1); }, midLeague},  // would replay all
        {"KKRMatchPlayed4", [](PlayerPrefs& p) { p.SetInt("KKRMatchPlayed4", 1000); }, midLeague},
        {"KKRMatchLost4", [](PlayerPrefs& p) { p.SetInt("KKRMatchWon4", p.GetInt("KKRMatchWon4") + 1); }, midLeague},
        {"KKRTotalPoint4", [](PlayerPrefs& p) { p.SetInt("KKRTotalPoint4", p.GetInt("KKRTotalPoint4") + 1); }, midLeague},
        {"plTournamentWon4", [](PlayerPrefs& p) { p.SetInt("plTournamentWon4", 7); }, midLeague},
        {"plTournamentWon4", [](PlayerPrefs& p) { p.SetInt("plTournamentWon4", 1); }, midLeague},
        {"Q1Teams04", [](PlayerPrefs& p) { p.SetInt("Q1Teams04", 99); }, midLeague},
        {"Q1Teams04", [](PlayerPrefs& p) { p.SetInt("Q1Teams04", 2); }, midLeague},  // a play-off mid-league
        {"FinalTeams04", [](PlayerPrefs& p) { p.SetString("FinalTeams04", "KKR"); }, midLeague},
        {"plTournamentFinishState4", [](PlayerPrefs& p) { p.SetInt("plTournamentFinishState4", -3); }, finished},
        {"plTournamentFinishState4", [](PlayerPrefs& p) { p.SetInt("plTournamentFinishState4", T::E1_LOST); }, finished},
        {"plTournamentWonTeam4", [](PlayerPrefs& p) { p.SetInt("plTournamentWonTeam4", 500); }, finished},
        {"plTournamentWonTeam4", [](PlayerPrefs& p) { p.SetInt("plTournamentWonTeam4", TeamData::KKR); }, finished},
        {"LastLeagueMatchIndex4", [](PlayerPrefs& p) { p.SetInt("LastLeagueMatchIndex4", T::Q2_INDEX); }, finished},
        // The play-offs follow from the table and from the play-offs before them.
        {"Q1Teams14", [&](PlayerPrefs& p) { p.SetInt("Q1Teams14", order[4]); }, league},  // fifth in the table
        {"E1Teams04",
         [&](PlayerPrefs& p) {
             // The same two teams with their slots exchanged: third place belongs in slot 0 and
             // fourth in slot 1, so the order alone is a disagreement.
             p.SetInt("E1Teams04", order[3]);
             p.SetInt("E1Teams14", order[2]);
         },
         league},
        {"Q2Teams04", [&](PlayerPrefs& p) { p.SetInt("Q2Teams04", order[1]); }, league},  // before Qualifier 1
        {"FinalTeams14", [&](PlayerPrefs& p) { p.SetInt("FinalTeams14", order[4]); }, league + "W"},
        {"Q2Teams14", [&](PlayerPrefs& p) { p.SetInt("Q2Teams14", order[4]); }, league + "L"},
        {"FinalTeams14", [&](PlayerPrefs& p) { p.SetInt("FinalTeams14", p.GetInt("Q2Teams14")); }, league + "L"},
        {"updatedIndex4", [](PlayerPrefs& p) { p.SetInt("updatedIndex4", T::Q2_INDEX - 1); }, league + "W"},
        {"Q2Teams04", [&](PlayerPrefs& p) { p.SetInt("Q2Teams04", order[5]); }, finished},
        {"FinalTeams04", [&](PlayerPrefs& p) { p.SetInt("FinalTeams04", order[4]); }, league + "LL"},
        {"FinalTeams14", [&](PlayerPrefs& p) { p.SetInt("FinalTeams14", other(p, "E1Teams", p.GetInt("Q2Teams14"))); },
         finished},  // the Eliminator's loser
        {"plTournamentWonTeam4", [&](PlayerPrefs& p) { p.SetInt("plTournamentWonTeam4", order[6]); }, league + "LL"},
        // The runner-up's Final was won by the team that lost the Eliminator.
        {"plTournamentWonTeam4",
         [&](PlayerPrefs& p) { p.SetInt("plTournamentWonTeam4", other(p, "E1Teams", p.GetInt("Q2Teams14"))); },
         league + "WL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Registry::ResetAll();
        if (!dir.empty()) std::filesystem::remove_all(dir);
        OpenStore();
        // Used only up to the edit. Restart resets the registry, and later reads go through
        // Stored, which asks for the new instance.
        auto& prefs = PlayerPrefs::GetInstance();
        Random::GetInstance().Seed(5);
        Tour().InitTournament(team);
        for (char result : c.play) Tour().UpdateResult(team, result == 'W');
        ASSERT_EQ(T::StoredDisagreement(team), "");
        // DD tops the table, so two play-off results end its tournament whichever they are: WW and
        // WL finish in the Final, LL in Qualifier 2. Sixteen results therefore mean a finished
        // tournament, and fifteen or fewer an open one.
        ASSERT_EQ(Tour().TournamentComplete(), c.play.size() == finished.size()) << c.play;
        // Has to be read before MI's tournament is loaded, because the tables then hold that
        // league instead.
        order = Tour().GetLeagueTeamOrder();
        Tour().InitTournament(TeamData::MI);  // another tournament, which must stay as it is
        ASSERT_TRUE(Tour().UpdateResult(TeamData::MI, false));
        prefs.SetInt("PW_Count_1", 40);
        c.edit(prefs);
        // Saves the edit and drops what is in memory, so the next start for DD can only work from
        // the changed store.
        Restart();
        std::map<std::string, int> others;
        for (const char* k : {"PW_Count_1", "updatedIndex1", "LastLeagueMatchIndex1", "KKRMatchPlayed1"})
            others[k] = Stored(k);
        const std::string edited = Stored(c.key, INT_MIN) == INT_MIN ? "" : std::to_string(Stored(c.key));

        // Tests normally log errors only. The level is lowered for this one start so that the
        // warning reaches the captured output, and raised again after it.
        Log::SetMinLevel(Log::Level::Warn);
        ::testing::internal::CaptureStderr();
        Tour().InitTournament(team);
        const std::string err = ::testing::internal::GetCapturedStderr();
        Log::SetMinLevel(Log::Level::Error);
        EXPECT_NE(err.find(std::string("'").append(c.key).append("'")), std::string::npos) << err;
        EXPECT_NE(err.find("starts again"), std::string::npos) << err;
        size_t lines = 0;
        for (char ch : err) lines += ch == '\n';
        EXPECT_EQ(lines, 1u) << err;

        EXPECT_FALSE(Tour().TournamentComplete());
        EXPECT_EQ(Tour().LastLeagueMatchIndex, -1);
        // DD's first match is row 1, so the new start plays row 0 alone and leaves two entries in
        // the standings.
        ExpectNextMatchSetUp(team, 1);
        ExpectStoreMatchesMemory(team);
        EXPECT_EQ(SumPlayed(), 2) << "only the row before the player's first match";
        EXPECT_EQ(Stored("plTournamentWon4"), 0);
        for (auto& [k, v] : others) EXPECT_EQ(Stored(k), v) << k;
        Restart();
        Tour().InitTournament(team);
        EXPECT_EQ(T::StoredDisagreement(team), "") << "once started again it agrees";
    }
}
