// logcheck: reads the event logs of autoplayed challenges and checks that the outcome reports add
// up to each challenge's final record, and which kinds of outcome occurred across all of them.
//   logcheck [--need dot,1,2,3,four,six,bowled,caught,runout] LOG...
// Exit 0 when every log adds up and every needed kind occurred; 1 otherwise (with the reason).
#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using Json = nlohmann::json;

namespace {

// Names an outcome with the words --need uses. A score of -1 is a wicket, told apart by outState;
// other scores without a name of their own become their number, so 2 gives "2".
std::string Kind(const Json& e) {
    int score = e.value("score", 0), out = e.value("outState", 3);
    if (score == -1) return out == 0 ? "bowled" : out == 1 ? "caught" : out == 2 ? "runout" : "out";
    if (score == 0) return "dot";
    // A four must come without added runs or a dismissal: score 4 with addedRun 1 is counted as
    // "4" and does not satisfy a need for "four".
    if (score == 4 && e.value("addedRun", 0) == 0 && out == 3) return "four";
    if (score == 6) return "six";
    return std::to_string(score);
}

// Replays one log into running totals and compares them with the change between the made and
// finished records. The kinds are added to the caller's map, even when this log then fails.
bool CheckLog(const std::string& file, std::map<std::string, int>& kinds) {
    std::ifstream in(file);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read\n", file.c_str());
        return false;
    }
    // Both stay null until their event is read, which is how the checks below tell that one is
    // absent.
    Json made, finished;
    int runs = 0, balls = 0, wickets = 0;
    bool menuAfter = false;
    std::string line;
    while (std::getline(in, line)) {
        // With exceptions turned off, a line that is not valid JSON, such as one cut short, comes
        // back as discarded and is skipped.
        Json e = Json::parse(line, nullptr, false);
        if (e.is_discarded()) continue;
        const std::string ev = e.value("event", "");
        if (ev == "challenge_made") made = e;
        else if (ev == "outcome_reported") {
            int score = e.value("score", 0);
            // The -1 of a wicket must not be subtracted as a run, while runs added on the same
            // ball still count: score -1 with addedRun 1 is one run, one ball and one wicket.
            runs += (score > 0 ? score : 0) + e.value("addedRun", 0);
            balls++;
            if (score == -1) wickets++;
            kinds[Kind(e)]++;
        } else if (ev == "ball_reversed") {
            // A reversed ball is taken out of the totals, but its kind stays counted as having
            // occurred.
            runs -= e.value("runs", 0);
            balls--;
            if (e.value("isOut", false)) wickets--;
        } else if (ev == "challenge_finished") finished = e;
        else if (ev == "scene_loaded" && e.value("scene", "") == "Menu" && !finished.is_null()) menuAfter = true;
    }
    if (made.is_null() || finished.is_null()) {
        std::fprintf(stderr, "%s: the challenge %s\n", file.c_str(), made.is_null() ? "was never made" : "never finished");
        return false;
    }
    auto field = [](const Json& j, const char* k) { return j.value(k, 0); };
    // A challenge can begin with a score on the board, so only the difference counts: from 40 to
    // 52 the reports must add up to 12.
    const int wantRuns = field(finished, "currentRun") - field(made, "currentRun");
    const int wantBalls = field(finished, "currentBall") - field(made, "currentBall");
    const int wantWickets = field(finished, "currentWicket") - field(made, "currentWicket");
    if (runs != wantRuns || balls != wantBalls || wickets != wantWickets) {
        std::fprintf(stderr, "%s: reports add up to %d runs, %d balls, %d wickets; the challenge moved %d, %d, %d\n",
                     file.c_str(), runs, balls, wickets, wantRuns, wantBalls, wantWickets);
        return false;
    }
    // Only a menu load logged after the finish sets this flag; one from before the challenge does
    // not count.
    if (!menuAfter) {
        std::fprintf(stderr, "%s: the menu did not load after the challenge\n", file.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> need, logs;
    for (int i = 1; i < argc; i++) {
        std::string a = argv[i];
        if (a == "--need" && i + 1 < argc) {
            std::stringstream list(argv[++i]);
            for (std::string k; std::getline(list, k, ',');) need.push_back(k);
        } else logs.push_back(a);
    }
    std::map<std::string, int> kinds;
    // With no logs given the check fails, rather than passing with nothing read.
    bool ok = !logs.empty();
    // CheckLog stands before the && so that it runs for every log even after a failure; otherwise
    // later logs would add no kinds and print no reasons.
    for (auto& f : logs) ok = CheckLog(f, kinds) && ok;
    std::printf("outcomes over %zu challenges:", logs.size());
    for (auto& [k, n] : kinds) std::printf(" %s=%d", k.c_str(), n);
    std::printf("\n");
    // The needed kinds are looked up over all logs together, so no single challenge has to show
    // each of them.
    for (auto& k : need)
        if (!kinds.count(k)) {
            std::fprintf(stderr, "no %s outcome in any run\n", k.c_str());
            ok = false;
        }
    return ok ? 0 : 1;
}
