/*
 * Turns a calendar date into one fixed chase and keeps the figures of the days played. CodeFor
 * draws a record from a generator seeded with the date and encodes it; Play decodes that code,
 * remembers the decoded record and makes it the active challenge. Finish passes the result through
 * AddAttempt, which decides whether the day counts, and stores the figures when it does. Play has
 * to come before Finish, because Finish works on the date and start record that Play leaves
 * behind.
 */
#include "game/DailyChase.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "automation/EventLog.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Registry.h"
#include "game/CodeChallenges.h"
#include "game/StoredKeys.h"
#include "prefs/PlayerPrefs.h"

namespace {
using Bundle = ChallengeManager::_ChallengeDataBundle;
using F = DailyChase::Figures;

constexpr int kFirstYear = 2020, kLastYear = 2100;

// 2100, the last year accepted, divides by 100 but not by 400, so its February has 28 days; 2096
// has 29.
bool Leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int DaysIn(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && Leap(y) ? 29 : kDays[m - 1];
}
std::optional<DailyChase::Date> Checked(int y, int m, int d) {
    // The month is tested before DaysIn is called, because DaysIn indexes a table of twelve with m
    // - 1.
    if (y < kFirstYear || y > kLastYear || m < 1 || m > 12 || d < 1 || d > DaysIn(y, m)) return std::nullopt;
    return DailyChase::Date{y, m, d};
}

struct Key {
    const char* name;
    int32_t F::*value;
};
// Loading, the check for negatives and Write all walk this table, so a new stored figure needs an
// entry here. Impossible returns these names and the constructor turns them back into store keys,
// so both must use the same spelling.
constexpr std::array<Key, 9> kKeys{{{"days_played", &F::days_played},
                                    {"days_won", &F::days_won},
                                    {"run", &F::run},
                                    {"best_run", &F::best_run},
                                    {"date", &F::last_date},
                                    {"won", &F::last_won},
                                    {"runs", &F::last_runs},
                                    {"balls", &F::last_balls},
                                    {"wickets", &F::last_wickets}}};

// The first figure that cannot be true, or "".
std::string Impossible(const F& f) {
    for (const Key& k : kKeys)
        if (f.*k.value < 0) return k.name;
    // AddAttempt keeps run <= best_run <= days_played and adds a win only together with a day, so
    // figures that break this order did not come from it.
    if (f.days_won > f.days_played) return "days_won";
    if (f.best_run > f.days_played) return "best_run";
    if (f.run > f.best_run) return "run";
    if (f.last_date != 0 && !DailyChase::FromNumber(f.last_date)) return "date";
    // The reverse is accepted: ResetDays leaves a last date with no days played.
    if (f.last_date == 0 && f.days_played != 0) return "date";
    if (f.last_won > 1 || f.last_wickets > 10) return f.last_won > 1 ? "won" : "wickets";
    return "";
}

// The day's chase, drawn from the date alone: a quick challenge between two sides of one league,
// of the size and pace a player of middling form is set.
Bundle RecordFor(const DailyChase::Date& date) {
    // The order of the draws is part of the result. Adding, removing or moving one changes the
    // chase of existing dates, and players on different builds would no longer share a day.
    Random r;
    r.Seed(0x7e57da11ULL * static_cast<uint64_t>(date.Number()) + 0x2545f4914f6cdd1dULL);
    Bundle b;
    const int league = r.Range(0, 2) * 8;
    const int bat = league + r.Range(0, 8);
    // Seven values are drawn for eight teams, and those at or above the batting side move up one,
    // so the sides differ. With bat at 3, a draw of 2 stays 2, 3 becomes 4 and 6 becomes 7.
    int bowl = league + r.Range(0, 7);
    if (bowl >= bat) bowl++;
    b.battingTeamId = static_cast<TeamData::_TEAM_IDS>(bat);
    b.bowlingTeamId = static_cast<TeamData::_TEAM_IDS>(bowl);
    const float rate = r.Range(8.0f, 12.0f);
    b.ballToFace = 6 * r.Range(3, 9);                       // 18 to 48 balls
    b.runsToMake = std::max(1, static_cast<int>(rate * static_cast<float>(b.ballToFace) / 6.0f));
    // The upper bound is exclusive, which keeps currentBall + ballToFace at 90 or less: with 48
    // balls to face the draw is 2 to 7, so at most 42 balls.
    b.currentBall = 6 * r.Range(2, (120 - b.ballToFace) / 6 - 4);
    b.currentRun = std::min(200, static_cast<int>(r.Range(0.8f, 1.1f) * rate * 0.7f * static_cast<float>(b.currentBall) / 6.0f));
    b.currentWicket = r.Range(1, 5);
    b.isFirstInnings = r.Range(0, 2) == 0;
    if (!b.isFirstInnings) {
        b.oppRun = static_cast<int>(rate * 20.0f);
        b.oppBall = 120;
        b.oppWicket = r.Range(3, 9);
    }
    b.challengeID = ChallengeManager::QUICK_CHALLENGE;
    b.deliverySeed = r.Range(0, ChallengeCode::kMaxDeliverySeed + 1);
    return b;
}
}  // namespace

std::string DailyChase::Date::Text() const {
    char s[16];
    std::snprintf(s, sizeof s, "%04d-%02d-%02d", year, month, day);
    return s;
}

int64_t DailyChase::Date::Days() const {
    // Days from the civil date (H. Hinnant's algorithm).
    const int y = year - (month <= 2);
    // Years are counted from March, which puts the leap day at the end of a year. For 1970-01-01,
    // y is 1969, era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080 - 719468 gives 0.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return static_cast<int64_t>(era) * 146097 + doe - 719468;
}

std::optional<DailyChase::Date> DailyChase::Parse(std::string_view t) {
    if (t.size() != 10 || t[4] != '-' || t[7] != '-') return std::nullopt;
    // A character that is not a digit makes the part -1, which Checked then refuses as a year,
    // month or day.
    auto num = [&t](size_t at, size_t n) {
        int v = 0;
        for (size_t i = at; i < at + n; i++) {
            if (t[i] < '0' || t[i] > '9') return -1;
            v = v * 10 + (t[i] - '0');
        }
        return v;
    };
    return Checked(num(0, 4), num(5, 2), num(8, 2));
}

// 20270104 splits into 2027, 1 and 4. The 0 that stands for no day has month 0, so it comes back
// as nothing, and callers use that as their test for a first day.
std::optional<DailyChase::Date> DailyChase::FromNumber(int n) { return Checked(n / 10000, n / 100 % 100, n % 100); }

std::optional<DailyChase::Date> DailyChase::FromClock(std::time_t now) {
    std::tm utc{};
#ifdef _WIN32
    // The two platform calls take their arguments in opposite order and report failure
    // differently: an error number here, a null pointer below.
    if (gmtime_s(&utc, &now) != 0) return std::nullopt;
#else
    if (!gmtime_r(&now, &utc)) return std::nullopt;
#endif
    return Checked(utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday);
}

std::string DailyChase::CodeFor(const Date& date) {
    Bundle b = RecordFor(date);
    if (!ChallengeCode::Fits(b)) {
        // Never so with the ranges above; a fixed chase keeps the day playable all the same.
        Log::Warn("daily: the chase of " + date.Text() + " does not fit a code; the day's fallback is used");
        b = Bundle{};
        b.battingTeamId = TeamData::KKR, b.bowlingTeamId = TeamData::MI;
        b.ballToFace = 30, b.runsToMake = 50, b.currentBall = 60, b.currentRun = 70, b.currentWicket = 2;
        b.isFirstInnings = true, b.challengeID = ChallengeManager::QUICK_CHALLENGE;
    }
    return ChallengeCode::Encode({b, std::nullopt});
}

F DailyChase::AddAttempt(F f, const Date& date, const ChallengeCode::Result& result, bool& counted) {
    const auto last = FromNumber(f.last_date);
    // Real day counts are compared, not YYYYMMDD numbers: 20270131 and 20270201 differ by 70 as
    // numbers but by one day, which must extend the run.
    counted = !last || date.Days() > last->Days();
    if (!counted) return f;
    f.run = last && date.Days() == last->Days() + 1 ? f.run + 1 : 1;
    f.best_run = std::max(f.best_run, f.run);
    f.days_played++;
    if (result.won) f.days_won++;
    f.last_date = date.Number();
    f.last_won = result.won ? 1 : 0;
    f.last_runs = result.runs;
    f.last_balls = result.balls;
    f.last_wickets = result.wickets;
    return f;
}

int DailyChase::CurrentRun(const F& f, const std::optional<Date>& today) {
    const auto last = FromNumber(f.last_date);
    if (!last || !today) return f.run;
    // With the last day on the 4th, the run stands on the 4th and 5th and reads 0 from the 6th. A
    // clock set before the last day gives a negative difference and keeps the run.
    return today->Days() - last->Days() <= 1 ? f.run : 0;
}

DailyChase& DailyChase::GetInstance() { return Registry::Get<DailyChase>(); }

DailyChase::DailyChase() {
    auto& prefs = PlayerPrefs::GetInstance();
    for (const Key& k : kKeys) {
        const std::string key = StoredKeys::DailyKey(k.name);
        if (!prefs.HasKey(key)) continue;
        // One key of the wrong type drops the figures already read as well, since they are only
        // meaningful together. The store itself is left as it is until the next Write.
        if (!prefs.HoldsInt(key)) {
            Log::Warn("daily: '" + key + "' is not a whole number; the days' figures start again");
            figures = {};
            return;
        }
        figures.*k.value = prefs.GetInt(key, 0);
    }
    if (const std::string bad = Impossible(figures); !bad.empty()) {
        const std::string key = StoredKeys::DailyKey(bad.c_str());
        Log::Warn("daily: '" + key + "' holds " + std::to_string(prefs.GetInt(key, 0)) +
                  ", which the other figures rule out; the days' figures start again");
        figures = {};
    }
}

std::optional<DailyChase::Date> DailyChase::Today(const std::string& setting) {
    // A setting that cannot be parsed gives no date; it does not fall back to the clock.
    std::optional<Date> d = setting.empty() ? FromClock(std::time(nullptr)) : Parse(setting);
    if (!d && !badDateReported) {
        badDateReported = true;
        Log::Warn("daily: " + (setting.empty() ? std::string("the clock's date") : "'" + setting + "'") +
                  " is not a date from 2020 to 2100; no chase of the day");
    }
    return d;
}

bool DailyChase::Play(const Date& date) {
    const std::string code = CodeFor(date);
    auto c = ChallengeCode::Decode(code);
    if (!c) return false;
    activeDate = date;
    // The start is taken from the decoded record, because IsActive compares it field by field with
    // the backup of the challenge set below.
    activeStart = c->record;
    active = true;
    finished = false;
    ChallengeManager::GetInstance().SetCurActiveChallenge(c->record);
    EventLog::GetInstance().Emit("daily_started", {{"date", date.Text()}, {"code", code}});
    return true;
}

bool DailyChase::IsActive() const {
    // Any other challenge set up for play replaces the backup, which ends the day's chase.
    const auto& cm = ChallengeManager::GetInstance();
    return active && cm.CurrentChallengeBackUp() == activeStart &&
           cm.CurrentChallenge().challengeID != ChallengeManager::INVALID_CHALLENGE;
}

bool DailyChase::Counted(const Date& date) const {
    const auto last = FromNumber(figures.last_date);
    // The exact opposite of the test in AddAttempt, so days before the last counted one also read
    // as counted.
    return last && date.Days() <= last->Days();
}

bool DailyChase::Finish() {
    if (!IsActive() || finished) return lastCounted;
    finished = true;
    const auto mine = CodeChallenges::ResultOfActive();
    // For a practice attempt the figures come back unchanged and nothing is written, but the event
    // below is still sent, with counted false.
    figures = AddAttempt(figures, activeDate, mine, lastCounted);
    if (lastCounted) Write();
    EventLog::GetInstance().Emit("daily_played", {{"date", activeDate.Text()},
                                                  {"won", mine.won},
                                                  {"runs", mine.runs},
                                                  {"balls", mine.balls},
                                                  {"wickets", mine.wickets},
                                                  {"counted", lastCounted}});
    return lastCounted;
}

void DailyChase::ResetDays() {
    // The last_ figures stay, so Counted still holds for today; the next day counted starts again
    // from a run of 1.
    figures.days_played = figures.days_won = figures.run = figures.best_run = 0;
    Write();
}

void DailyChase::Write() {
    auto& prefs = PlayerPrefs::GetInstance();
    for (const Key& k : kKeys) prefs.SetInt(StoredKeys::DailyKey(k.name), figures.*k.value);
    prefs.Save();
}
