/*
 * Turns the stored career and daily figures into captioned texts, a wagon wheel and a log entry.
 * Rows() builds the texts without touching the screen, and Refresh() copies them into the widgets
 * by position and then logs what the widgets hold. A reset takes two steps, a question and a
 * confirmation, after which Refresh() runs again.
 */
#include "menu/ManagerScreenStats.h"

#include <cstdio>

#include "automation/EventLog.h"
#include "core/GameObject.h"
#include "menu/MenuController.h"
#include "platform/Application.h"
#include "menu/WagonWheel.h"
#include "prefs/PlayerPrefs.h"
#include "ui/Widgets.h"

namespace {
// Rounded to a whole percent: 2 of 3 gives "67%". Zero matches gives "-" and avoids a division by
// zero.
std::string Percent(int part, int whole) {
    if (whole <= 0) return "-";
    char s[16];
    // 100.0 makes the sum floating-point; integers would drop the fraction before rounding.
    std::snprintf(s, sizeof s, "%.0f%%", 100.0 * part / whole);
    return s;
}
// Runs per hundred balls to one decimal: 50 runs from 36 balls gives "138.9".
std::string Rate(int runs, int balls) {
    if (balls <= 0) return "-";
    char s[16];
    std::snprintf(s, sizeof s, "%.1f", 100.0 * runs / balls);
    return s;
}
}  // namespace

std::vector<ManagerScreenStats::Row> ManagerScreenStats::Rows(const CareerStats::Figures& f, const DailyChase::Figures& d,
                                                              int dayRun) {
    // The order is a contract: Refresh() pairs row i with Values[i], so a row added in the middle
    // needs its text widget at the same place. The captions also serve as keys in the log, so they
    // must stay unique.
    return {
        {"MATCHES", std::to_string(f.matches)},
        {"WON", std::to_string(f.won)},
        {"LOST", std::to_string(f.lost)},
        {"WIN %", Percent(f.won, f.matches)},
        {"STREAK", std::to_string(f.streak)},
        {"BEST STREAK", std::to_string(f.best_streak)},
        {"HIGHEST CHASE", f.highest_chase > 0 ? std::to_string(f.highest_chase) : "-"},
        {"TOURNAMENTS", std::to_string(f.tournaments_played)},
        {"TITLES", std::to_string(f.tournaments_won)},
        {"DAYS PLAYED", std::to_string(d.days_played)},
        {"DAYS WON", std::to_string(d.days_won)},
        {"RUNS", std::to_string(f.runs)},
        {"BALLS", std::to_string(f.balls)},
        {"STRIKE RATE", Rate(f.runs, f.balls)},
        {"FOURS", std::to_string(f.fours)},
        {"SIXES", std::to_string(f.sixes)},
        {"DOTS", std::to_string(f.dots)},
        {"CODES PLAYED", std::to_string(f.codes_played)},
        {"CODES WON", std::to_string(f.codes_won)},
        {"DAYS IN A ROW", std::to_string(dayRun)},
        {"BEST IN A ROW", std::to_string(d.best_run)},
    };
}

void ManagerScreenStats::Enabled() {
    // A question left unanswered on an earlier visit is not still up when the screen comes back.
    if (ResetConfirmation) ResetConfirmation->SetShown(false);
}

void ManagerScreenStats::Refresh() {
    auto& stats = CareerStats::GetInstance();
    auto& daily = DailyChase::GetInstance();
    // The run of days depends on the current date, so it is worked out at each refresh and passed
    // in beside the stored figures.
    const auto rows = Rows(stats.Get(), daily.Get(),
                           DailyChase::CurrentRun(daily.Get(), daily.Today(Application::GetInstance().Setting("today"))));
    // Stops at the shorter of the two lists, and a null widget is passed over.
    for (size_t i = 0; i < rows.size() && i < Values.size(); i++)
        if (Values[i]) Values[i]->text = rows[i].value;
    if (Wheel) {
        std::vector<WagonWheel::Mark> marks;
        for (const auto& s : stats.WheelShots()) marks.push_back({s.x, s.y, s.runs, false});
        Wheel->Show(marks);
    }
    if (WheelCaption)
        WheelCaption->text = stats.WheelShots().empty() ? "No scoring shots yet" : "THE LAST TEN CHASES";
    stats.Emit();
    // The texts as shown, for a reader of the log.
    auto& log = EventLog::GetInstance();
    // With nobody listening, the bare event is sent and the table of rows is not built.
    if (!log.Listening()) return log.Emit("stats_screen");
    EventLog::Json shown = EventLog::Json::object();
    // Taken from the widgets and not from the rows, so the log matches the screen; a null widget
    // is logged as an empty text.
    for (size_t i = 0; i < rows.size() && i < Values.size(); i++) shown[rows[i].caption] = Values[i] ? Values[i]->text : "";
    log.Emit("stats_screen", {{"rows", shown},
                              {"wheel_lines", Wheel ? Wheel->LinesShown() : 0},
                              {"wheel_caption", WheelCaption ? WheelCaption->text : ""}});
}

void ManagerScreenStats::OnBack() {
    if (auto* menu = MenuController::Instance()) menu->ChangeScreen(MenuController::HOME);
}

void ManagerScreenStats::OnReset() {
    if (ResetConfirmation) ResetConfirmation->SetShown(true);
}

void ManagerScreenStats::OnResetConfirm() {
    if (ResetConfirmation) ResetConfirmation->SetShown(false);
    {
        // The inner block ends the step before Refresh(), which keeps the redraw and its logging
        // outside the grouped save.
        PlayerPrefs::Step step;  // the career and the days' figures in one save
        CareerStats::GetInstance().Reset();
        DailyChase::GetInstance().ResetDays();
    }
    // Without this the old figures would stay on screen after the reset.
    Refresh();
}

void ManagerScreenStats::OnResetClose() {
    if (ResetConfirmation) ResetConfirmation->SetShown(false);
}
