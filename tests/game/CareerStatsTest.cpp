// The career figures: their arithmetic over quick challenges, code chases, tournament matches
// retried or replayed and tournaments ended; their check when a store is loaded; and their keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "game/CareerStats.h"
#include "game/StoredKeys.h"
#include "prefs/PlayerPrefs.h"

namespace {
using Figures = CareerStats::Figures;
using Chase = CareerStats::Chase;

class CareerStatsTest : public ModelTest {};

// One step of a career, and the figures after it.
struct Step {
    enum Kind { CHASE, CODE, CONTINUE, RESTART } kind;
    Chase chase;
    int matchKey;  // a tournament match's key, -1 for a quick challenge
    bool tournamentOver = false, champion = false;
    Figures after;
};

Chase Won(int runs, int balls, int fours, int sixes, int dots, int target) {
    return {true, runs, balls, fours, sixes, dots, target};
}
Chase Lost(int runs, int balls, int fours, int sixes, int dots, int target) {
    return {false, runs, balls, fours, sixes, dots, target};
}

// matches, won, lost, streak, best, runs, balls, fours, sixes, dots, highest, tp, tw, cp, cw
Figures F(int m, int w, int l, int s, int b, int r, int bl, int f4, int f6, int d, int h, int tp = 0, int tw = 0,
          int cp = 0, int cw = 0) {
    return {m, w, l, s, b, r, bl, f4, f6, d, h, tp, tw, cp, cw};
}

TEST_F(CareerStatsTest, FiguresFollowWinsLossesCodesRetriesAndReplays) {
    OpenStore();
    const Step career[] = {
        {Step::CHASE, Won(30, 20, 2, 1, 8, 28), -1, false, false, F(1, 1, 0, 1, 1, 30, 20, 2, 1, 8, 28)},
        {Step::CHASE, Won(12, 6, 1, 0, 1, 11), -1, false, false, F(2, 2, 0, 2, 2, 42, 26, 3, 1, 9, 28)},
        // A code chase lost: only the codes' figures move, and the streak goes on.
        {Step::CODE, Lost(5, 12, 0, 0, 9, 40), -1, false, false, F(2, 2, 0, 2, 2, 42, 26, 3, 1, 9, 28, 0, 0, 1, 0)},
        {Step::CHASE, Won(50, 30, 4, 2, 10, 48), -1, false, false, F(3, 3, 0, 3, 3, 92, 56, 7, 3, 19, 48, 0, 0, 1, 0)},
        // A tournament match lost, then retried and won: it counts once, as won.
        {Step::CHASE, Lost(10, 18, 1, 0, 9, 40), 107, false, false, F(4, 3, 1, 0, 3, 102, 74, 8, 3, 28, 48, 0, 0, 1, 0)},
        {Step::CHASE, Won(41, 16, 3, 1, 4, 40), 107, false, false, F(4, 4, 0, 4, 4, 133, 72, 10, 4, 23, 48, 0, 0, 1, 0)},
        {Step::CONTINUE, {}, -1, false, false, F(4, 4, 0, 4, 4, 133, 72, 10, 4, 23, 48, 0, 0, 1, 0)},
        // The next match lost; the game is killed on its end screen; after the restart the same
        // match is played again (its tournament never heard of the loss) and lost again.
        {Step::CHASE, Lost(20, 30, 0, 1, 15, 60), 108, false, false, F(5, 4, 1, 0, 4, 153, 102, 10, 5, 38, 48, 0, 0, 1, 0)},
        {Step::RESTART, {}, -1, false, false, F(5, 4, 1, 0, 4, 153, 102, 10, 5, 38, 48, 0, 0, 1, 0)},
        {Step::CODE, Won(9, 5, 1, 0, 2, 8), -1, false, false, F(5, 4, 1, 0, 4, 153, 102, 10, 5, 38, 48, 0, 0, 2, 1)},
        {Step::CHASE, Lost(25, 30, 2, 0, 12, 60), 108, false, false, F(5, 4, 1, 0, 4, 158, 102, 12, 4, 35, 48, 0, 0, 2, 1)},
        // Continuing from it ends the tournament (out in the league): played, not won.
        {Step::CONTINUE, {}, -1, true, false, F(5, 4, 1, 0, 4, 158, 102, 12, 4, 35, 48, 1, 0, 2, 1)},
        // The same match key again, now closed: a new match (another tournament of that team).
        {Step::CHASE, Won(8, 4, 2, 0, 2, 7), 108, false, false, F(6, 5, 1, 1, 4, 166, 106, 14, 4, 37, 48, 1, 0, 2, 1)},
        {Step::CONTINUE, {}, -1, true, true, F(6, 5, 1, 1, 4, 166, 106, 14, 4, 37, 48, 2, 1, 2, 1)},
    };
    int n = 0;
    for (const Step& s : career) {
        SCOPED_TRACE("step " + std::to_string(n++));
        auto& stats = CareerStats::GetInstance();
        switch (s.kind) {
            case Step::CHASE: stats.RecordChase(s.chase, s.matchKey, {}); break;
            case Step::CODE: stats.RecordCode(s.chase.won); break;
            case Step::CONTINUE: stats.CloseMatch(s.tournamentOver, s.champion); break;
            case Step::RESTART: Restart(); break;
        }
        EXPECT_EQ(CareerStats::GetInstance().Get(), s.after);
        EXPECT_EQ(CareerStats::Impossible(CareerStats::GetInstance().Get()), "");
    }
    // And all of it is what the store holds.
    Restart();
    EXPECT_EQ(CareerStats::GetInstance().Get(), career[std::size(career) - 1].after);
}

TEST_F(CareerStatsTest, StreaksBreakOnALossAndKeepTheirBest) {
    const bool results[] = {true, true, false, true, true, true, false, false, true};
    const int streak[] = {1, 2, 0, 1, 2, 3, 0, 0, 1};
    const int best[] = {1, 2, 2, 2, 2, 3, 3, 3, 3};
    Figures f;
    for (size_t i = 0; i < std::size(results); i++) {
        f = CareerStats::AddChase(f, {results[i], 10, 6, 0, 0, 0, 9});
        EXPECT_EQ(f.streak, streak[i]) << i;
        EXPECT_EQ(f.best_streak, best[i]) << i;
    }
    EXPECT_EQ(f.matches, 9);
    EXPECT_EQ(f.won, 6);
    EXPECT_EQ(f.lost, 3);
}

// A stored figure that cannot be true resets them all, with one line naming its key.
TEST_F(CareerStatsTest, ImpossibleStoredFiguresStartAgainWithOneLineNamingTheKey) {
    struct Case {
        const char* key;
        int value;
        const char* named;
    } cases[] = {
        {"stats_runs", -3, "stats_runs"},
        {"stats_won", 9, "stats_won"},             // more won than played
        {"stats_lost", 3, "stats_lost"},           // won + lost is not the matches
        {"stats_streak", 6, "stats_streak"},       // a streak above the best one (and the matches)
        {"stats_best_streak", 5, "stats_best_streak"},
        {"stats_fours", 41, "stats_fours"},        // more fours than balls
        {"stats_dots", 34, "stats_dots"},          // fours, sixes and dots above the balls
        {"stats_sixes", 20, "stats_runs"},         // more boundary runs than runs
        {"stats_codes_won", 3, "stats_codes_won"},
        {"stats_tournaments_won", 1, "stats_tournaments_won"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Registry::ResetAll();
        OpenStore();
        auto& prefs = PlayerPrefs::GetInstance();
        // A sound career: 5 matches, 4 won, the last two in a row; 40 balls, 60 runs.
        const std::pair<const char*, int> sound[] = {{"stats_matches", 5}, {"stats_won", 4}, {"stats_lost", 1},
                                                     {"stats_streak", 2},  {"stats_best_streak", 2},
                                                     {"stats_runs", 60},   {"stats_balls", 40},
                                                     {"stats_fours", 5},   {"stats_sixes", 2},
                                                     {"stats_dots", 12},   {"stats_highest_chase", 30},
                                                     {"stats_codes_played", 2}, {"stats_codes_won", 1}};
        for (auto [k, v] : sound) prefs.SetInt(k, v);
        Restart();
        ASSERT_EQ(CareerStats::GetInstance().Get().matches, 5);
        Registry::ResetAll();
        OpenStore();
        PlayerPrefs::GetInstance().SetInt(c.key, c.value);
        Restart();
        Log::SetMinLevel(Log::Level::Warn);
        ::testing::internal::CaptureStderr();
        const Figures f = CareerStats::GetInstance().Get();
        const std::string err = ::testing::internal::GetCapturedStderr();
        Log::SetMinLevel(Log::Level::Error);
        EXPECT_EQ(f, Figures{});
        EXPECT_NE(err.find(std::string("'") + c.named + "'"), std::string::npos) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
}

TEST_F(CareerStatsTest, AStoreFromBeforeTheFiguresStartsThemAtZero) {
    OpenStore();
    auto& prefs = PlayerPrefs::GetInstance();
    for (int i = 0; i < 10; i++) prefs.SetInt(StoredKeys::MatchHistoryKey(i), i % 2);
    prefs.SetString("stats_matches", "many");
    Restart();
    Log::SetMinLevel(Log::Level::Warn);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(CareerStats::GetInstance().Get(), Figures{});
    const std::string err = ::testing::internal::GetCapturedStderr();
    Log::SetMinLevel(Log::Level::Error);
    EXPECT_NE(err.find("'stats_matches'"), std::string::npos) << err;
    PlayerPrefs::GetInstance().DeleteKey("stats_matches");
    Restart();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(CareerStats::GetInstance().Get(), Figures{});
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST_F(CareerStatsTest, ResetClearsOnlyTheFiguresAndTheWheel) {
    OpenStore();
    auto& stats = CareerStats::GetInstance();
    PlayerPrefs::GetInstance().SetInt(StoredKeys::MatchHistoryKey(9), 1);
    stats.RecordChase(Won(20, 10, 1, 1, 3, 18), 205, {{1.5f, 40.0f, 4}, {-30.0f, 55.2f, 6}});
    stats.RecordCode(true);
    ASSERT_EQ(stats.WheelShots().size(), 2u);
    stats.Reset();
    Restart();
    auto& again = CareerStats::GetInstance();
    EXPECT_EQ(again.Get(), Figures{});
    EXPECT_TRUE(again.WheelShots().empty());
    EXPECT_EQ(PlayerPrefs::GetInstance().GetInt(StoredKeys::MatchHistoryKey(9)), 1);
    // The match that was open is closed by the reset: the same key is a new match now.
    again.RecordChase(Lost(3, 6, 0, 0, 3, 18), 205, {});
    again.RecordChase(Lost(4, 6, 0, 0, 2, 18), 205, {});
    EXPECT_EQ(again.Get().matches, 1);
    EXPECT_EQ(again.Get().runs, 4);
}

// The wheel keeps the last ten chases' shots, newest first; a retry's shots replace the
// attempt before; a damaged entry is left out.
TEST_F(CareerStatsTest, TheWheelKeepsTheLastTenChasesShots) {
    OpenStore();
    auto& stats = CareerStats::GetInstance();
    for (int i = 0; i < 12; i++) stats.RecordChase(Won(4, 1, 1, 0, 0, 4), -1, {{static_cast<float>(i), 10.0f, 4}});
    ASSERT_EQ(stats.WheelShots().size(), 10u);
    EXPECT_FLOAT_EQ(stats.WheelShots().front().x, 11.0f);
    EXPECT_FLOAT_EQ(stats.WheelShots().back().x, 2.0f);
    stats.RecordChase(Lost(1, 1, 0, 0, 0, 9), 301, {{-5.0f, 20.0f, 1}});
    stats.RecordChase(Won(9, 3, 0, 1, 0, 9), 301, {{7.0f, 60.0f, 6}, {3.0f, 8.0f, 3}});
    ASSERT_EQ(stats.WheelShots().size(), 11u);  // 2 of the retry, 9 before it
    EXPECT_EQ(stats.WheelShots()[0].runs, 6);
    EXPECT_FLOAT_EQ(stats.WheelShots()[2].x, 11.0f);
    PlayerPrefs::GetInstance().SetString(StoredKeys::StatsWheelKey(1), "1,2,4;zz");
    Restart();
    EXPECT_EQ(CareerStats::GetInstance().WheelShots().size(), 10u);
    std::vector<CareerStats::Shot> shots;
    for (const char* bad : {"1,2", "1,2,4,5;", "99999,0,4;", "0,0,9;", "a,b,c;"})
        EXPECT_FALSE(CareerStats::DecodeShots(bad, shots)) << bad;
    EXPECT_TRUE(shots.empty());
}

// Each figure's key after "stats_" (tests/game/StoredKeysTest.cpp pins the families' prefixes).
TEST_F(CareerStatsTest, FigureNamesKeepTheirSpelling) {
    const char* names[] = {"matches", "won", "lost", "streak", "best_streak", "runs", "balls", "fours",
                           "sixes", "dots", "highest_chase", "tournaments_played", "tournaments_won",
                           "codes_played", "codes_won"};
    for (size_t i = 0; i < std::size(names); i++) EXPECT_STREQ(CareerStats::kFields[i].name, names[i]);
}
}  // namespace
