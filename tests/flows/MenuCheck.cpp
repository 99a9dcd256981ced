// menucheck: reads the event log and the store of a run played through the menus by the bot.
//   menucheck quick DATA_DIR LOG MIN_CHALLENGES
//     every end screen shows what its match changed (final record minus the record it started
//     from), the history keys hold the last ten results, and each new challenge's difficulty
//     follows the results before it.
//   menucheck tournament DATA_DIR LOG
//     the last status screen shows a finished tournament whose standings agree with the store.
// Exit 0 when all holds; 1 otherwise, with the reason.
#include <sqlite3.h>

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
// Checks mostly carry on after a failure, so one run can report several; main turns the count into
// the exit code.
int failures = 0;
void Fail(const std::string& why) {
    std::fprintf(stderr, "menucheck: %s\n", why.c_str());
    failures++;
}

// Returns the events in log order, leaving out lines that do not parse. A file that cannot be
// opened yields no lines and so ends in the same failure as an empty one.
std::vector<Json> ReadLog(const std::string& file) {
    std::vector<Json> events;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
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
    // Opened read-only, so the check cannot change the store it judges, nor create one where none
    // exists.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        Fail("cannot open " + file);
        // SQLite usually hands back a handle even when opening fails, and it still has to be
        // closed.
        sqlite3_close(db);
        return values;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW)
            values[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] =
                reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
    // If the query could not be prepared, the statement is null, which finalize accepts, and the
    // map returned is empty.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return values;
}

// Gives strings without their JSON quotes and other values as JSON text, for use in messages.
std::string Str(const Json& j) { return j.is_string() ? j.get<std::string>() : j.dump(); }

// Walks the log once, keeping its own copy of the ten-result history. Each challenge_made is
// checked against that history as it stood then, each challenge_end is checked and then moves it
// on, and the final history is compared with the store.
void CheckQuick(const std::string& dataDir, const std::string& logFile, int minChallenges) {
    const auto events = ReadLog(logFile);
    Json lastMade, start, final;
    // Oldest result first. It starts as ten losses, so the run must begin from a store with no
    // wins in its history.
    std::deque<bool> results(10, false);
    int ends = 0;
    bool codeChase = false;  // a friend's code: its result stays out of the history
    for (const Json& e : events) {
        const std::string ev = e.value("event", "");
        if (ev == "code_started") {
            codeChase = true;
        } else if (ev == "challenge_end" && codeChase) {
            codeChase = false;
            // Drops the records of the code match, so that the next end screen cannot be compared
            // with them.
            start = final = Json();
        } else if (ev == "challenge_made") {
            int wins = 0;
            for (bool r : results) wins += r;
            // Each win among the ten is worth ten percent: three wins give 30.
            const double expected = wins * 10.0;
            // The default of -1 is never an expected value, so an event without winPercent fails
            // too.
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
            // Both records are cleared after each checked end screen, so every match must bring
            // its own pair. A screen without them leaves the history as it was.
            if (start.is_null() || final.is_null()) {
                Fail("an end screen with no match before it");
                continue;
            }
            // The screen's figures are logged as text, so the difference is made text as well: 52
            // at the end less 40 at the start must be shown as "12".
            auto diff = [&](const char* key) { return std::to_string(final.value(key, 0) - start.value(key, 0)); };
            if (e.value("runs", "") != diff("currentRun") || e.value("balls", "") != diff("currentBall") ||
                e.value("wickets", "") != diff("currentWicket"))
                Fail("end screen at t=" + Str(e["t"]) + " shows " + e.value("runs", "") + "/" + e.value("balls", "") + "/" +
                     e.value("wickets", "") + ", the records say " + diff("currentRun") + "/" + diff("currentBall") + "/" +
                     diff("currentWicket"));
            const bool won = e.value("won", false);
            // The default is the opposite of what the screen says, so a record without isUserWin
            // counts as a mismatch.
            if (won != final.value("isUserWin", !won)) Fail("end screen at t=" + Str(e["t"]) + " has the wrong result");
            const int bat = final.value("battingTeamId", -1), bowl = final.value("bowlingTeamId", -1);
            // The user is the batting side here, so a win names the batting team as winner and a
            // loss the bowling team.
            if (e.value("winner", "") != TeamData::FullName(won ? bat : bowl) ||
                e.value("loser", "") != TeamData::FullName(won ? bowl : bat))
                Fail("end screen at t=" + Str(e["t"]) + " names the wrong winner or loser");
            // One out and one in keeps the history at exactly ten. This comes after the checks,
            // ready for the next challenge_made.
            results.pop_front();
            results.push_back(won);
            start = final = Json();
        }
    }
    // Matches started from a friend's code are not counted in this number.
    if (ends < minChallenges) Fail("only " + std::to_string(ends) + " challenges were played through the menus");
    const auto store = ReadStore(dataDir);
    for (int i = 0; i < 10; i++) {
        // The keys run from data_4 for the oldest result to data_13 for the newest, in the order
        // of the deque.
        auto it = store.find("data_" + std::to_string(i + 4));
        const std::string want = results[static_cast<size_t>(i)] ? "1" : "0";
        if (it == store.end() || it->second != want)
            Fail("data_" + std::to_string(i + 4) + " is " + (it == store.end() ? "missing" : it->second) + ", not " + want);
    }
}

// Takes the last status screen in the log and compares each row's text with the values stored for
// that team under the player's tournament.
void CheckTournament(const std::string& dataDir, const std::string& logFile) {
    const auto events = ReadLog(logFile);
    // Points into events, which is not changed after reading, so the pointer stays valid to the
    // end.
    const Json* status = nullptr;
    int matches = 0;
    for (const Json& e : events) {
        if (e.value("event", "") == "tournament_status") status = &e;
        if (e.value("event", "") == "challenge_end") matches++;
    }
    // Returns at once, since everything after this reads the status.
    if (!status) return Fail("no status screen was shown");
    if (!(*status)["over"].get<bool>() || (*status)["finish"].get<std::string>().empty())
        Fail("the last status screen shows no finished tournament");
    if (matches < 14) Fail("only " + std::to_string(matches) + " tournament matches were played");
    int tid = -1;
    // The screen gives the player's team by short name, while the stored keys end in its number,
    // so the number is looked up here.
    for (int t = 0; t < TeamData::TOTAL; t++)
        if (TeamData::ShortName(t) == (*status)["team"].get<std::string>()) tid = t;
    const auto store = ReadStore(dataDir);
    auto stored = [&](const std::string& key) {
        auto it = store.find(key);
        // A key that was never stored reads as "0", so a row must show 0 for it.
        return it == store.end() ? std::string("0") : it->second;
    };
    for (const Json& row : (*status)["rows"]) {
        const int team = TeamData::GetIdFromName(row["name"].get<std::string>());
        // A key is the row team's short name, the field and the number of the player's team, so
        // each player team has its own set of standings.
        const std::string prefix = TeamData::ShortName(team);
        const std::string suffix = std::to_string(tid);
        for (auto [field, key] : {std::pair{"played", "MatchPlayed"}, {"won", "MatchWon"}, {"lost", "MatchLost"}, {"points", "TotalPoint"}})
            if (row[field].get<std::string>() != stored(prefix + key + suffix))
                Fail(row["name"].get<std::string>() + " " + field + " shows " + row[field].get<std::string>() + ", stored " +
                     stored(prefix + key + suffix));
        const double rr = std::stod(stored(prefix + "AvgRR" + suffix));
        // The rate is compared as a number, with room for a hundredth of difference from the shown
        // text: 1.23 passes against a stored 1.2399, 1.25 does not.
        if (std::fabs(std::stod(row["rr"].get<std::string>()) - rr) > 0.0101)
            Fail(row["name"].get<std::string>() + " run rate shows " + row["rr"].get<std::string>() + ", stored " + std::to_string(rr));
    }
}
}  // namespace

// Picks the check by mode and exact argument count, where argc includes the program name. Wrong
// usage exits with 2, apart from the 1 of a failed check.
int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "quick" && argc == 5) CheckQuick(argv[2], argv[3], std::atoi(argv[4]));
    else if (mode == "tournament" && argc == 4) CheckTournament(argv[2], argv[3]);
    else {
        std::fprintf(stderr, "usage: menucheck quick DATA_DIR LOG MIN | menucheck tournament DATA_DIR LOG\n");
        return 2;
    }
    if (failures == 0) std::printf("menucheck %s: all holds\n", mode.c_str());
    return failures ? 1 : 0;
}
