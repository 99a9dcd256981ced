// menucheck: reads the event log and the store of a run played through the menus by the bot.
//   menucheck quick DATA_DIR LOG MIN_CHALLENGES
//     every end screen shows what its match changed (final record minus the record it started
//     from), the history keys hold the last ten results, and each new challenge's difficulty
//     follows the results before it.
//   menucheck tournament DATA_DIR LOG
//     the last status screen shows a finished tournament whose standings agree with the store.
//   menucheck stats LOG N
//     the N-th STATS screen's texts are what the chases before it add up to, by their own events.
//   menucheck career DATA_DIR LOG
//     (also part of both above) the career figures, as the last career_stats event and the
//     stats_ keys hold them, are what the challenges' own events add up to: a code chase only in
//     the codes' figures, a retried tournament match once, with its last result.
// Exit 0 when all holds; 1 otherwise, with the reason.
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <deque>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/TeamData.h"

using Json = nlohmann::json;

namespace {
// Counts mismatches instead of stopping at the first, so one run reports them all; main turns the
// count into the exit code.
int failures = 0;
void Fail(const std::string& why) {
    std::fprintf(stderr, "menucheck: %s\n", why.c_str());
    failures++;
}

// Reads one JSON event per line. A line that does not parse, such as one cut short when the game
// was killed, is skipped. An empty result is reported here, but the caller still gets the empty
// list and carries on.
std::vector<Json> ReadLog(const std::string& file) {
    std::vector<Json> events;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        // The last argument turns exceptions off, so bad text comes back as a discarded value that
        // the next line can drop.
        Json e = Json::parse(line, nullptr, false);
        if (!e.is_discarded()) events.push_back(std::move(e));
    }
    if (events.empty()) Fail(file + ": no events");
    return events;
}

// Every stored value as text, by key.
std::map<std::string, std::string> ReadStore(const std::string& dataDir) {
    std::map<std::string, std::string> values;
    sqlite3* db = nullptr;
    const std::string file = dataDir + "/prefs.sqlite3";
    // Opened read-only and without the create flag, so a wrong DATA_DIR is an error rather than a
    // new empty store, and the check cannot alter what it reads.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        Fail("cannot open " + file);
        // SQLite normally hands back a handle even when opening fails, and it must still be
        // closed; closing a null one does nothing.
        sqlite3_close(db);
        return values;
    }
    // Stays null if the query cannot be prepared; finalizing null is harmless, and the store then
    // simply reads as empty.
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW)
            values[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] =
                reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return values;
}

// Text for messages: strings come without the quotes dump() would add, and other values as JSON.
std::string Str(const Json& j) { return j.is_string() ? j.get<std::string>() : j.dump(); }

// Declared early because CheckQuick calls it, while its definition needs Tally, which comes
// further down.
void CheckCareer(const std::string& dataDir, const std::vector<Json>& events);

// Replays the log in order as a small state machine: challenge_made gives the record on offer,
// match_kits fixes it as the start, challenge_finished gives the final record, and challenge_end
// compares the two with the screen. Only at the end is the store compared with the history built
// up on the way.
void CheckQuick(const std::string& dataDir, const std::string& logFile, int minChallenges) {
    const auto events = ReadLog(logFile);
    Json lastMade, start, final;
    // Oldest result first. It begins as ten losses, so the log must start from a history with no
    // wins, and the first challenge must have winPercent 0.
    std::deque<bool> results(10, false);
    int ends = 0;
    bool codeChase = false;  // a friend's code: its result stays out of the history
    for (const Json& e : events) {
        const std::string ev = e.value("event", "");
        if (ev == "code_started") {
            codeChase = true;
        } else if (ev == "challenge_end" && codeChase) {
            codeChase = false;
            // The code chase's records are dropped too, or the next end screen could be measured
            // against them.
            start = final = Json();
        } else if (ev == "challenge_made") {
            int wins = 0;
            for (bool r : results) wins += r;
            // Each of the ten results is worth ten percent: 7 wins give 70. A missing winPercent
            // reads as -1 and so fails.
            const double expected = wins * 10.0;
            if (std::fabs(e.value("winPercent", -1.0) - expected) > 0.01)
                Fail("a challenge made at t=" + Str(e["t"]) + " has winPercent " + Str(e["winPercent"]) + ", the history says " +
                     std::to_string(expected));
            lastMade = e;
        } else if (ev == "match_kits") {
            start = lastMade;  // the challenge on screen when play was tapped
        } else if (ev == "challenge_finished") {
            final = e;
        } else if (ev == "challenge_end") {
            ends++;
            if (start.is_null() || final.is_null()) {
                Fail("an end screen with no match before it");
                continue;
            }
            // The records hold running totals, so a match's own share is a difference: currentRun
            // 12 at the start and 45 at the end give "33". It is text because the end screen's
            // figures are logged as text.
            auto diff = [&](const char* key) { return std::to_string(final.value(key, 0) - start.value(key, 0)); };
            if (e.value("runs", "") != diff("currentRun") || e.value("balls", "") != diff("currentBall") ||
                e.value("wickets", "") != diff("currentWicket"))
                Fail("end screen at t=" + Str(e["t"]) + " shows " + e.value("runs", "") + "/" + e.value("balls", "") + "/" +
                     e.value("wickets", "") + ", the records say " + diff("currentRun") + "/" + diff("currentBall") + "/" +
                     diff("currentWicket"));
            const bool won = e.value("won", false);
            // The default is the opposite of the screen's result, so a record without isUserWin
            // fails instead of passing unnoticed.
            if (won != final.value("isUserWin", !won)) Fail("end screen at t=" + Str(e["t"]) + " has the wrong result");
            const int bat = final.value("battingTeamId", -1), bowl = final.value("bowlingTeamId", -1);
            // The player is always the batting side here, so a win names the batting team as
            // winner and a loss names the bowling team.
            if (e.value("winner", "") != TeamData::FullName(won ? bat : bowl) ||
                e.value("loser", "") != TeamData::FullName(won ? bowl : bat))
                Fail("end screen at t=" + Str(e["t"]) + " names the wrong winner or loser");
            // One result out and one in keeps the window at exactly ten, which the store loop
            // below relies on.
            results.pop_front();
            results.push_back(won);
            // Clearing both makes the next end screen need a match of its own; stale records would
            // otherwise be compared again.
            start = final = Json();
        }
    }
    if (ends < minChallenges) Fail("only " + std::to_string(ends) + " challenges were played through the menus");
    CheckCareer(dataDir, events);
    const auto store = ReadStore(dataDir);
    for (int i = 0; i < 10; i++) {
        // The history keys run from data_4, the oldest result, to data_13, the newest, in the same
        // order as the window.
        auto it = store.find("data_" + std::to_string(i + 4));
        const std::string want = results[static_cast<size_t>(i)] ? "1" : "0";
        if (it == store.end() || it->second != want)
            Fail("data_" + std::to_string(i + 4) + " is " + (it == store.end() ? "missing" : it->second) + ", not " + want);
    }
}

// These names serve as the fields of the career_stats event and, after "stats_", as store keys.
// The days' figures are left out because they are stored under "daily_" and checked apart.
const char* const kNames[] = {"matches", "won", "lost", "streak", "best_streak", "runs", "balls", "fours",
                                   "sixes", "dots", "highest_chase", "tournaments_played", "tournaments_won",
                                   "codes_played", "codes_won"};

// The career figures the events up to (not including) END add up to; LASTSTATS the last
// career_stats event before it.
std::map<std::string, int> Tally(const std::vector<Json>& events, size_t end, const Json** lastStatsOut) {
    // The second map is the tally as it stood before the latest counted chase, which is what a
    // retry goes back to.
    std::map<std::string, int> tally, before;
    for (const char* n : kNames) tally[n] = 0;
    std::vector<int> balls;  // this chase's: runs, or -1 for a wicket
    Json lastMade, start;
    // The first three wait for the challenge_end they apply to; tournamentMatch is set by a
    // counted tournament chase and waits for the status screen after it.
    bool code = false, day = false, retry = false, tournamentMatch = false;
    const Json* lastStats = nullptr;
    for (size_t i = 0; i < end && i < events.size(); i++) {
        const Json& e = events[i];
        const std::string ev = e.value("event", "");
        // A new run (logs of runs on one data folder, one after another): a chase cut off by
        // the end of the run before it counts no longer comes.
        if (ev == "scene_loaded" && e.value("scene", "") == "Splash") code = day = retry = false;
        if (ev == "code_started") code = true, day = false;
        else if (ev == "daily_started") day = true, code = false;
        else if (ev == "daily_played" && e.value("counted", false)) {
            // Daily figures come from this event and not from challenge_end, which only clears the
            // day flag.
            tally["days_played"]++;
            tally["days_won"] += e.value("won", false);
        } else if (ev == "challenge_made") lastMade = e;
        else if (ev == "match_kits") {
            start = lastMade;
            balls.clear();
        } else if (ev == "outcome_reported") {
            const int score = e.value("score", 0);
            // A wicket must stay negative even with added runs: with addedRun 1 this gives -2,
            // where a plain sum would give 0 and count as a dot. Other balls take the sum, so 3
            // and 1 added count as a four.
            balls.push_back(score == -1 ? -1 - e.value("addedRun", 0) : score + e.value("addedRun", 0));
        } else if (ev == "ball_reversed" && !balls.empty()) {
            // A reversed ball takes back the last one recorded; the check for empty matters
            // because pop_back on an empty vector is undefined.
            balls.pop_back();
        } else if (ev == "retry_started") {
            retry = true;
        } else if (ev == "career_stats") {
            // Points into the caller's vector, so the events must outlive the result.
            lastStats = &e;
        } else if (ev == "tournament_status" && tournamentMatch) {
            // Only the first status screen after a match can count a finished tournament; showing
            // the screen again must not add another.
            tournamentMatch = false;
            if (e.value("over", false)) {
                tally["tournaments_played"]++;
                if (e.value("finish", "") == "You Hold the Title !!") tally["tournaments_won"]++;
            }
        } else if (ev == "challenge_end") {
            const bool won = e.value("won", false);
            if (code) {
                code = false;
                tally["codes_played"]++;
                tally["codes_won"] += won;
                // Leaves before the retry step, so a code chase played between an attempt and its
                // retry disturbs neither the snapshot nor a pending retry.
                continue;
            }
            if (day) {  // today's chase counts in the days' figures alone
                day = false;
                continue;
            }
            // A retried match counts once: the attempt before it is taken back.
            if (retry) {
                // These six figures can have moved since the snapshot for reasons other than the
                // attempt being undone, so they are carried across the rollback. The rest go back:
                // with a streak of 3, a loss makes it 0, and a retry won restores 3 and then makes
                // it 4.
                const int tp = tally["tournaments_played"], tw = tally["tournaments_won"];
                const int cp = tally["codes_played"], cw = tally["codes_won"];
                const int dp = tally["days_played"], dw = tally["days_won"];
                tally = before;
                tally["tournaments_played"] = tp, tally["tournaments_won"] = tw;
                tally["codes_played"] = cp, tally["codes_won"] = cw;
                tally["days_played"] = dp, tally["days_won"] = dw;
            }
            retry = false;
            // Taken after any rollback and before this chase is added, so a second or third retry
            // returns to the same point.
            before = tally;
            tournamentMatch = start.value("isTournament", false);
            tally["matches"]++;
            tally[won ? "won" : "lost"]++;
            tally["streak"] = won ? tally["streak"] + 1 : 0;
            // Must follow the streak's update, so that the win just counted can set a new best.
            tally["best_streak"] = std::max(tally["best_streak"], tally["streak"]);
            // Records the target of a chase that was won, not the runs scored in it.
            if (won) tally["highest_chase"] = std::max(tally["highest_chase"], start.value("runsToMake", 0));
            tally["runs"] += std::atoi(e.value("runs", "0").c_str());
            tally["balls"] += std::atoi(e.value("balls", "0").c_str());
            // Each comparison adds 1 or 0; wickets are negative and match none of the three.
            for (int b : balls) {
                tally["fours"] += b == 4;
                tally["sixes"] += b == 6;
                tally["dots"] += b == 0;
            }
        }
    }
    if (lastStatsOut) *lastStatsOut = lastStats;
    return tally;
}

// The career figures the events add up to.
void CheckCareer(const std::string& dataDir, const std::vector<Json>& events) {
    const Json* lastStats = nullptr;
    auto tally = Tally(events, events.size(), &lastStats);
    if (!lastStats) return Fail("no career_stats event");
    const auto store = ReadStore(dataDir);
    for (const char* n : kNames) {
        if ((*lastStats).value(n, -1) != tally[n])
            Fail(std::string("career_stats ") + n + " is " + Str((*lastStats)[n]) + ", the events add up to " +
                 std::to_string(tally[n]));
        auto it = store.find(std::string("stats_") + n);
        // A key never written counts as zero, so a figure that has not moved needs no entry in the
        // store.
        const std::string got = it == store.end() ? "0" : it->second;
        if (got != std::to_string(tally[n]))
            Fail(std::string("stats_") + n + " is " + got + ", the events add up to " + std::to_string(tally[n]));
    }
    for (const char* n : {"days_played", "days_won"}) {
        auto it = store.find(std::string("daily_") + n);
        const std::string got = it == store.end() ? "0" : it->second;
        if (got != std::to_string(tally[n]))
            Fail(std::string("daily_") + n + " is " + got + ", the events add up to " + std::to_string(tally[n]));
    }
}

void CheckStatsScreen(const std::string& logFile, int n) {
    const auto events = ReadLog(logFile);
    int seen = 0;
    for (size_t i = 0; i < events.size(); i++) {
        // The count rises only on STATS screens, since the || stops early for other events. With N
        // = 2 the first screen makes it 1 and is passed over, and the second is checked.
        if (events[i].value("event", "") != "stats_screen" || ++seen < n) continue;
        // Stops just before this screen, so chases played later do not count against it.
        auto t = Tally(events, i, nullptr);
        // The dash stays when there is nothing to divide by. Otherwise 3 wins in 4 matches show as
        // "75%", and 102 runs off 74 balls as "137.8".
        char pct[16] = "-", sr[16] = "-";
        if (t["matches"] > 0) std::snprintf(pct, sizeof pct, "%.0f%%", 100.0 * t["won"] / t["matches"]);
        if (t["balls"] > 0) std::snprintf(sr, sizeof sr, "%.1f", 100.0 * t["runs"] / t["balls"]);
        const std::pair<const char*, std::string> want[] = {
            {"MATCHES", std::to_string(t["matches"])}, {"WON", std::to_string(t["won"])},
            {"LOST", std::to_string(t["lost"])},       {"WIN %", pct},
            {"STREAK", std::to_string(t["streak"])},   {"BEST STREAK", std::to_string(t["best_streak"])},
            {"RUNS", std::to_string(t["runs"])},       {"BALLS", std::to_string(t["balls"])},
            {"STRIKE RATE", sr},                       {"FOURS", std::to_string(t["fours"])},
            {"SIXES", std::to_string(t["sixes"])},     {"DOTS", std::to_string(t["dots"])},
            {"HIGHEST CHASE", t["highest_chase"] > 0 ? std::to_string(t["highest_chase"]) : "-"},
            {"CODES PLAYED", std::to_string(t["codes_played"])}, {"CODES WON", std::to_string(t["codes_won"])},
            {"TOURNAMENTS", std::to_string(t["tournaments_played"])}, {"TITLES", std::to_string(t["tournaments_won"])},
            {"DAYS PLAYED", std::to_string(t["days_played"])}, {"DAYS WON", std::to_string(t["days_won"])},
        };
        const Json& rows = events[i]["rows"];
        // A caption missing from the screen reads as "?", which equals none of the expected texts.
        for (const auto& [caption, text] : want)
            if (rows.value(caption, "?") != text)
                Fail(std::string("STATS screen ") + std::to_string(n) + " shows " + caption + " " + rows.value(caption, "?") +
                     ", the chases before it add up to " + text);
        // Guards against a run that opens the screen without playing: the N-th screen needs at
        // least N counted chases, where code and daily chases do not count and a retried match
        // counts once.
        if (t["matches"] < n) Fail("STATS screen " + std::to_string(n) + " came after only " + std::to_string(t["matches"]) + " chases");
        return;
    }
    Fail("no STATS screen number " + std::to_string(n));
}

void CheckTournament(const std::string& dataDir, const std::string& logFile) {
    const auto events = ReadLog(logFile);
    const Json* status = nullptr;
    int matches = 0;
    for (const Json& e : events) {
        if (e.value("event", "") == "tournament_status") status = &e;
        // Counts every end screen, so retried attempts are included in the minimum below.
        if (e.value("event", "") == "challenge_end") matches++;
    }
    if (!status) return Fail("no status screen was shown");
    if (!(*status)["over"].get<bool>() || (*status)["finish"].get<std::string>().empty())
        Fail("the last status screen shows no finished tournament");
    if (matches < 14) Fail("only " + std::to_string(matches) + " tournament matches were played");
    CheckCareer(dataDir, events);
    // The player's team id, found from the short name on the screen; it ends every standings key
    // of this tournament.
    int tid = -1;
    for (int t = 0; t < TeamData::TOTAL; t++)
        if (TeamData::ShortName(t) == (*status)["team"].get<std::string>()) tid = t;
    const auto store = ReadStore(dataDir);
    // An absent key reads as "0", which also gives std::stod below a number to parse.
    auto stored = [&](const std::string& key) {
        auto it = store.find(key);
        return it == store.end() ? std::string("0") : it->second;
    };
    for (const Json& row : (*status)["rows"]) {
        const int team = TeamData::GetIdFromName(row["name"].get<std::string>());
        const std::string prefix = TeamData::ShortName(team);
        const std::string suffix = std::to_string(tid);
        // A key is the row team's short name, the figure's name and the player's team id, so with
        // id 3 the played count is stored under the short name followed by "MatchPlayed3".
        for (auto [field, key] : {std::pair{"played", "MatchPlayed"}, {"won", "MatchWon"}, {"lost", "MatchLost"}, {"points", "TotalPoint"}})
            if (row[field].get<std::string>() != stored(prefix + key + suffix))
                Fail(row["name"].get<std::string>() + " " + field + " shows " + row[field].get<std::string>() + ", stored " +
                     stored(prefix + key + suffix));
        const double rr = std::stod(stored(prefix + "AvgRR" + suffix));
        // Compared as numbers, with room for a shown value cut or rounded to hundredths plus a
        // little floating-point error: 1.239 shown as 1.23 passes, shown as 1.26 it fails.
        if (std::fabs(std::stod(row["rr"].get<std::string>()) - rr) > 0.0101)
            Fail(row["name"].get<std::string>() + " run rate shows " + row["rr"].get<std::string>() + ", stored " + std::to_string(rr));
    }
}
}  // namespace

int main(int argc, char** argv) {
    // Each mode needs its exact argument count; anything else prints the usage and returns 2,
    // apart from the 1 of a failed check.
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "quick" && argc == 5) CheckQuick(argv[2], argv[3], std::atoi(argv[4]));
    else if (mode == "tournament" && argc == 4) CheckTournament(argv[2], argv[3]);
    else if (mode == "stats" && argc == 4) CheckStatsScreen(argv[2], std::atoi(argv[3]));
    else if (mode == "career" && argc == 4) CheckCareer(argv[2], ReadLog(argv[3]));
    else {
        std::fprintf(stderr, "usage: menucheck quick DATA_DIR LOG MIN | menucheck tournament DATA_DIR LOG\n");
        return 2;
    }
    if (failures == 0) std::printf("menucheck %s: all holds\n", mode.c_str());
    // The count itself is not returned, because an exit status keeps only its low eight bits on
    // POSIX systems and 256 failures would look like success.
    return failures ? 1 : 0;
}
