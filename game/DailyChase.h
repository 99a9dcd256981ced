#pragma once
// Today's chase: one chase a day, made from the date (UTC) alone and passed through the friend
// code's machinery, so every player on that day faces the same task and, ball for ball, the same
// deliveries, offline. The first attempt of a day that is finished is the day's result, kept with
// the date in "daily_" keys; later attempts are practice. A day counts only when it comes after
// the last day counted, so a clock set backwards (or forwards and back) never replaces a stored
// day's result. Its figures: days played, days won, the current and the best run of days in a row.
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "game/ChallengeCode.h"
#include "game/ChallengeManager.h"

class Registry;

class DailyChase {
public:
    struct Date {
        int year = 0, month = 0, day = 0;
        // "2027-01-04".
        std::string Text() const;
        // 20270104.
        int Number() const { return year * 10000 + month * 100 + day; }
        // Days since 1970-01-01.
        int64_t Days() const;
        bool operator==(const Date&) const = default;
    };
    // A date from 2020-01-01 to 2100-12-31, else nothing.
    static std::optional<Date> Parse(std::string_view text);
    static std::optional<Date> FromNumber(int yyyymmdd);
    static std::optional<Date> FromClock(std::time_t now);

    // The day's code, made from the date alone: the same on every phone.
    static std::string CodeFor(const Date& date);

    struct Figures {
        int32_t days_played = 0, days_won = 0, run = 0, best_run = 0;
        int32_t last_date = 0;  // the last day counted (YYYYMMDD), 0 for none
        int32_t last_won = 0, last_runs = 0, last_balls = 0, last_wickets = 0;
        bool operator==(const Figures&) const = default;
    };
    // The figures after a finished attempt on DATE: counted (and so changed) only for a day after
    // the last counted one. Sets COUNTED.
    static Figures AddAttempt(Figures f, const Date& date, const ChallengeCode::Result& result, bool& counted);
    // The run of days in a row as it stands on TODAY: broken once a day has gone by unplayed.
    static int CurrentRun(const Figures& f, const std::optional<Date>& today);

    static DailyChase& GetInstance();

    // Today by SETTING ("YYYY-MM-DD", from --set today) or else by the clock; a date outside
    // 2020-2100 reads as none, with one line a run.
    std::optional<Date> Today(const std::string& setting);
    // Sets up DATE's chase for play (the active challenge and its backup); daily_started.
    bool Play(const Date& date);
    // The chase on now (or just played and not yet cleared) is a day's chase.
    bool IsActive() const;
    const Date& ActiveDate() const { return activeDate; }
    // Whether DATE's result is already stored (an attempt now would be practice).
    bool Counted(const Date& date) const;
    // Records the end of the active day's chase once (daily_played); true when it counted.
    bool Finish();
    bool LastCounted() const { return lastCounted; }

    const Figures& Get() const { return figures; }
    // RESET STATS: the days' figures start again; the last day's result stays, so today is not
    // counted twice.
    void ResetDays();

private:
    friend class Registry;
    DailyChase();
    void Write();

    Figures figures;
    Date activeDate;
    ChallengeManager::_ChallengeDataBundle activeStart;
    bool active = false;
    bool finished = false;
    bool lastCounted = false;
    bool badDateReported = false;
};
