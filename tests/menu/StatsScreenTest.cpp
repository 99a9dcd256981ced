// The STATS screen and the end screen's part in the career figures: STATS from home shows the
// stored figures, RESET STATS asks first and clears only them, the back key goes home; an end
// screen counts its chase once, and a friend's code only in the codes' figures.
#include <gtest/gtest.h>

#include <string>

#include "MenuSceneFixture.h"
#include "game/CareerStats.h"
#include "game/CodeChallenges.h"
#include "game/ProfileManager.h"
#include "game/Scorecard.h"
#include "input/Input.h"
#include "menu/ManagerScreenStats.h"
#include "menu/WagonWheel.h"
#include "prefs/PlayerPrefs.h"

namespace {
using Bundle = ChallengeManager::_ChallengeDataBundle;
using M = MenuController;

Bundle Score(int run, int wicket, int ball, int toMake, int toFace) {
    Bundle b;
    b.battingTeamId = TeamData::CSK;
    b.bowlingTeamId = TeamData::RR;
    b.currentRun = run, b.currentWicket = wicket, b.currentBall = ball;
    b.runsToMake = toMake, b.ballToFace = toFace;
    return b;
}

class StatsScreenTest : public MenuSceneTest {
protected:
    std::string Value(const std::string& caption) {
        const auto rows = ManagerScreenStats::Rows({});
        for (size_t i = 0; i < rows.size(); i++)
            if (caption == rows[i].caption) return TextOf("StatsScreen/Row" + std::to_string(i) + "/Value");
        return "<no row " + caption + ">";
    }
};

TEST_F(StatsScreenTest, HomeOpensTheRecordsAndResetAsksFirstAndClearsOnlyThem) {
    auto& stats = CareerStats::GetInstance();
    stats.RecordChase({true, 30, 20, 3, 1, 6, 28}, -1, {{10, 40, 4}, {-20, 50, 6}, {3, 9, 1}});
    stats.RecordChase({false, 12, 18, 1, 0, 9, 40}, -1, {{5, 30, 4}});
    stats.RecordCode(true);
    ProfileManager::GetInstance().SetMatchResult(true);
    auto& menu = OpenMenu();
    Tap("HomeScreen/BtnStats");
    ASSERT_EQ(menu.CurrentState(), M::STATS);
    EXPECT_TRUE(Shown("StatsScreen"));
    const std::pair<const char*, const char*> shown[] = {
        {"MATCHES", "2"}, {"WON", "1"},      {"LOST", "1"},        {"WIN %", "50%"},    {"STREAK", "0"},
        {"BEST STREAK", "1"}, {"RUNS", "42"}, {"BALLS", "38"},     {"STRIKE RATE", "110.5"}, {"FOURS", "4"},
        {"SIXES", "1"},   {"DOTS", "15"},    {"HIGHEST CHASE", "28"}, {"CODES PLAYED", "1"}, {"CODES WON", "1"},
        {"TOURNAMENTS", "0"}, {"TITLES", "0"}};
    for (auto [caption, text] : shown) EXPECT_EQ(Value(caption), text) << caption;
    EXPECT_EQ(menu.Parts().StatsScreen->Wheel->LinesShown(), 4);
    ASSERT_NE(LastEvent("career_stats"), nullptr);
    EXPECT_EQ((*LastEvent("career_stats"))["runs"], 42);

    // RESET STATS asks; KEEP keeps them.
    Tap("StatsScreen/BtnResetStats");
    EXPECT_TRUE(Shown("StatsScreen/ResetStatsConfirmation"));
    EXPECT_EQ(stats.Get().matches, 2);
    Tap("StatsScreen/ResetStatsConfirmation/Card/BtnResetClose");
    EXPECT_FALSE(Shown("StatsScreen/ResetStatsConfirmation"));
    EXPECT_EQ(stats.Get().matches, 2);
    // The back key closes the question before it leaves the screen.
    Tap("StatsScreen/BtnResetStats");
    Input::GetInstance().PressBack();
    RunFrames(1);
    EXPECT_FALSE(Shown("StatsScreen/ResetStatsConfirmation"));
    EXPECT_EQ(menu.CurrentState(), M::STATS);
    // RESET clears the figures and the wheel, not the history.
    Tap("StatsScreen/BtnResetStats");
    Tap("StatsScreen/ResetStatsConfirmation/Card/BtnResetConfirm");
    EXPECT_EQ(stats.Get(), CareerStats::Figures{});
    EXPECT_EQ(Value("MATCHES"), "0");
    EXPECT_EQ(Value("WIN %"), "-");
    EXPECT_EQ(menu.Parts().StatsScreen->Wheel->LinesShown(), 0);
    EXPECT_TRUE(ProfileManager::GetInstance().History()[ProfileManager::MATCH_HISTORY_COUNT - 1]);
    Input::GetInstance().PressBack();
    RunFrames(1);
    EXPECT_EQ(menu.CurrentState(), M::HOME);
}

TEST_F(StatsScreenTest, AnEndScreenCountsItsChaseOnceInTheSameSaveAsTheHistory) {
    // The chase's balls as the match's HUD recorded them: 4, dot, 6, wicket, 1.
    auto& card = Scorecard::GetInstance();
    card.Begin();
    for (auto [runs, wicket] : {std::pair{4, -1}, {0, -1}, {6, -1}, {0, 1}, {1, -1}}) {
        card.Aim(5.0f * runs, 20.0f + runs);
        card.Record(runs, wicket);
    }
    PlayedChallenge(ChallengeManager::QUICK_CHALLENGE, Score(60, 2, 48, 10, 30), Score(71, 3, 53, 0, 25));
    EventLog::GetInstance().Clear();
    OpenMenu();
    const auto f = CareerStats::GetInstance().Get();
    EXPECT_EQ(f.matches, 1);
    EXPECT_EQ(f.won, 1);
    EXPECT_EQ(f.runs, 11);
    EXPECT_EQ(f.balls, 5);
    EXPECT_EQ(f.fours, 1);
    EXPECT_EQ(f.sixes, 1);
    EXPECT_EQ(f.dots, 1);
    EXPECT_EQ(f.highest_chase, 10);
    // One save holds both, the history's last entry and the figures: the end screen's step saves
    // once, after its challenge_end and before its career_stats.
    int saves = -1;
    for (const auto& e : EventLog::GetInstance().Recent()) {
        const std::string name = e.value("event", "");
        if (name == "challenge_end") saves = 0;
        else if (name == "prefs_save" && saves >= 0) saves++;
        else if (name == "career_stats") break;
    }
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(ProfileManager::GetInstance().History()[ProfileManager::MATCH_HISTORY_COUNT - 1]);
    EXPECT_EQ(PlayerPrefs::GetInstance().GetInt("stats_matches"), 1);
    EXPECT_EQ(PlayerPrefs::GetInstance().PendingCount(), 0u);
    const auto* wheel = LastEvent("wagon_wheel");
    ASSERT_NE(wheel, nullptr);
    ASSERT_EQ((*wheel)["shots"].size(), 3u);  // the 4, the 6 and the single
    EXPECT_FLOAT_EQ((*wheel)["shots"][1][0].get<float>(), 30.0f);
    EXPECT_EQ((*wheel)["shots"][1][2], 6);
    EXPECT_EQ(MenuController::Instance()->Parts().ChallengeResult->Wheel->WicketsShown(), 1);
}

TEST_F(StatsScreenTest, AFriendsCodeCountsOnlyInTheCodesFigures) {
    auto c = ChallengeManager::GetInstance().CreateNewChallenge(0.5f, TeamData::KKR, TeamData::MI,
                                                                ChallengeManager::QUICK_CHALLENGE, TeamData::KKR);
    ChallengeCode::Challenge code{c, std::nullopt};
    ASSERT_TRUE(CodeChallenges::GetInstance().Play(ChallengeCode::Encode(code)));
    auto now = c;
    now.currentRun += c.runsToMake;
    now.runsToMake = 0;
    now.currentBall += 6;
    now.ballToFace -= 6;
    ChallengeManager::GetInstance().SetChallengeData(now);
    OpenMenu();
    const auto f = CareerStats::GetInstance().Get();
    EXPECT_EQ(f.matches, 0);
    EXPECT_EQ(f.runs, 0);
    EXPECT_EQ(f.codes_played, 1);
    EXPECT_EQ(f.codes_won, 1);
    EXPECT_EQ(CodeChallenges::GetInstance().History().size(), 1u);
}
}  // namespace
