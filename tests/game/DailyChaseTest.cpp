// Today's chase: the dates it takes, the day's code made from the date alone, which attempts
// count (the first finished one of a day after the last counted day), the run of days in a row,
// and the load check of its keys.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "TestSupport.h"
#include "game/DailyChase.h"
#include "game/StoredKeys.h"
#include "prefs/PlayerPrefs.h"

namespace {
using Date = DailyChase::Date;
using F = DailyChase::Figures;

class DailyChaseTest : public ModelTest {};

TEST(DailyDates, OnlyRealDatesFrom2020To2100) {
    struct Case {
        const char* text;
        bool good;
    } cases[] = {{"2027-01-04", true},  {"2020-01-01", true},  {"2100-12-31", true},  {"2024-02-29", true},
                 {"2019-12-31", false}, {"2101-01-01", false}, {"2023-02-29", false}, {"2100-02-29", false},
                 {"2027-13-01", false}, {"2027-00-10", false}, {"2027-04-31", false}, {"2027-1-04", false},
                 {"2027/01/04", false}, {"", false},           {"20270104", false},   {"2027-01-04 ", false}};
    for (const Case& c : cases) EXPECT_EQ(DailyChase::Parse(c.text).has_value(), c.good) << c.text;
    EXPECT_EQ(DailyChase::Parse("2027-01-04")->Text(), "2027-01-04");
    EXPECT_EQ(DailyChase::Parse("2027-01-04")->Number(), 20270104);
    EXPECT_EQ(DailyChase::Parse("2021-03-01")->Days() - DailyChase::Parse("2021-02-28")->Days(), 1);
    EXPECT_EQ(DailyChase::Parse("2024-03-01")->Days() - DailyChase::Parse("2024-02-28")->Days(), 2);
    EXPECT_EQ(DailyChase::Parse("2020-01-01")->Days(), 18262);
    EXPECT_EQ(*DailyChase::FromClock(1767225600), *DailyChase::Parse("2026-01-01"));  // midnight UTC
    EXPECT_FALSE(DailyChase::FromClock(0).has_value());                               // 1970
    EXPECT_FALSE(DailyChase::FromNumber(20270230).has_value());
}

// The day's code: the same from the date alone, a chase a code can carry, another each day.
TEST_F(DailyChaseTest, TheCodeComesFromTheDateAloneAndIsAGoodCode) {
    std::set<std::string> codes;
    const int64_t first = DailyChase::Parse("2026-06-01")->Days();
    for (int d = 0; d < 400; d++) {
        const int64_t days = first + d;
        // Back from a day number to the date, through the clock.
        const auto date = DailyChase::FromClock(static_cast<std::time_t>(days * 86400 + 3600));
        ASSERT_TRUE(date.has_value());
        const std::string code = DailyChase::CodeFor(*date);
        Random::GetInstance().Seed(static_cast<uint64_t>(d) * 7 + 1);  // the game's own source plays no part
        EXPECT_EQ(DailyChase::CodeFor(*date), code);
        auto c = ChallengeCode::Decode(code);
        ASSERT_TRUE(c.has_value()) << date->Text();
        EXPECT_FALSE(c->theirs.has_value());
        EXPECT_NE(c->record.battingTeamId, c->record.bowlingTeamId);
        EXPECT_EQ(c->record.battingTeamId / 8, c->record.bowlingTeamId / 8);  // one league
        EXPECT_GE(c->record.ballToFace, 18);
        codes.insert(code);
    }
    EXPECT_EQ(codes.size(), 400u);
}

TEST_F(DailyChaseTest, TheFirstFinishedAttemptOfADayAfterTheLastCountsTheRestArePractice) {
    struct Step {
        const char* date;
        bool won;
        bool counted;
        F after;  // days played, won, run, best run (and the last day)
    } steps[] = {
        {"2027-01-04", false, true, {1, 0, 1, 1, 20270104}},
        {"2027-01-04", true, false, {1, 0, 1, 1, 20270104}},   // the same day again: practice
        {"2027-01-05", true, true, {2, 1, 2, 2, 20270105}},    // the next day: a run of two
        {"2027-01-03", true, false, {2, 1, 2, 2, 20270105}},   // the clock set back: practice
        {"2027-01-06", true, true, {3, 2, 3, 3, 20270106}},
        {"2027-01-09", false, true, {4, 2, 1, 3, 20270109}},   // days missed: the run starts again
        {"2028-06-01", true, true, {5, 3, 1, 3, 20280601}},    // the clock set forwards counts...
        {"2027-01-10", true, false, {5, 3, 1, 3, 20280601}},   // ...and back again keeps its result
    };
    F f;
    for (const Step& s : steps) {
        bool counted = false;
        const ChallengeCode::Result result{s.won ? 40 : 12, 20, 3, s.won};
        f = DailyChase::AddAttempt(f, *DailyChase::Parse(s.date), result, counted);
        EXPECT_EQ(counted, s.counted) << s.date;
        EXPECT_EQ(f.days_played, s.after.days_played) << s.date;
        EXPECT_EQ(f.days_won, s.after.days_won) << s.date;
        EXPECT_EQ(f.run, s.after.run) << s.date;
        EXPECT_EQ(f.best_run, s.after.best_run) << s.date;
        EXPECT_EQ(f.last_date, s.after.last_date) << s.date;
    }
    EXPECT_EQ(f.last_runs, 40);  // the counted day's own result
    EXPECT_EQ(DailyChase::CurrentRun(f, DailyChase::Parse("2028-06-02")), 1);
    EXPECT_EQ(DailyChase::CurrentRun(f, DailyChase::Parse("2028-06-03")), 0);  // a day gone by unplayed
}

TEST_F(DailyChaseTest, StoredDaysSurviveARestartAndImpossibleOnesStartAgainWithOneLine) {
    OpenStore();
    auto& daily = DailyChase::GetInstance();
    ASSERT_TRUE(daily.Play(*DailyChase::Parse("2027-01-04")));
    EXPECT_TRUE(daily.IsActive());
    auto c = ChallengeManager::GetInstance().CurrentChallenge();
    c.currentRun += c.runsToMake;
    c.runsToMake = 0;
    c.currentBall += 6;
    ChallengeManager::GetInstance().SetChallengeData(c);
    EXPECT_TRUE(daily.Finish());
    EXPECT_TRUE(daily.Finish());  // once: a second call changes nothing
    Restart();
    EXPECT_EQ(DailyChase::GetInstance().Get().days_played, 1);
    EXPECT_EQ(DailyChase::GetInstance().Get().days_won, 1);
    EXPECT_TRUE(DailyChase::GetInstance().Counted(*DailyChase::Parse("2027-01-04")));
    EXPECT_FALSE(DailyChase::GetInstance().Counted(*DailyChase::Parse("2027-01-05")));

    for (auto [key, value] : {std::pair{"daily_days_won", 2}, {"daily_date", 20271399}, {"daily_run", -1}}) {
        SCOPED_TRACE(key);
        Registry::ResetAll();
        OpenStore();
        const int before = PlayerPrefs::GetInstance().GetInt(key);
        PlayerPrefs::GetInstance().SetInt(key, value);
        Restart();
        Log::SetMinLevel(Log::Level::Warn);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(DailyChase::GetInstance().Get(), F{});
        const std::string err = ::testing::internal::GetCapturedStderr();
        Log::SetMinLevel(Log::Level::Error);
        EXPECT_NE(err.find(std::string("'") + key + "'"), std::string::npos) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        PlayerPrefs::GetInstance().SetInt(key, before);
        ASSERT_TRUE(PlayerPrefs::GetInstance().Save());
    }
    EXPECT_EQ(StoredKeys::DailyKey("best_run"), "daily_best_run");
}
}  // namespace
