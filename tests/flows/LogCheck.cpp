// logcheck: reads the event logs of autoplayed challenges and checks that the outcome reports add
// up to each challenge's final record, that the end screen's wagon wheel has one shot per scoring
// ball where its hit path says it went (its last point inside the rope, or the rope where it
// crossed), and which kinds of outcome occurred across all of them.
//   logcheck [--need dot,1,2,3,four,six,bowled,caught,runout] LOG...
// Exit 0 when every log adds up and every needed kind occurred; 1 otherwise (with the reason).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>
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

// The match's ground: the striker's stumps and the rope's ellipse (centre, half-axes), in ground
// units of 25 to the metre.
constexpr double kStumpsY = -280, kRopeCentreY = -320, kRopeX = 2050, kRopeY = 1660;

bool Outside(double x, double y) {
    const double dx = x / kRopeX, dy = (y - kRopeCentreY) / kRopeY;
    return dx * dx + dy * dy > 1;
}

// Where a hit along PATH went, in metres from the striker's stumps: the rope is found where the
// segment from the last point inside to the first outside meets the ellipse (solved exactly).
std::pair<double, double> ShotEnd(const Json& path) {
    double ix = 0, iy = kStumpsY;
    for (const Json& p : path) {
        const double x = p[0].get<double>(), y = p[1].get<double>();
        if (!Outside(x, y)) {
            ix = x, iy = y;
            continue;
        }
        // |(i + t (p - i) - c) / r|^2 = 1 for t in [0, 1].
        const double dx = (x - ix) / kRopeX, dy = (y - iy) / kRopeY;
        const double ox = ix / kRopeX, oy = (iy - kRopeCentreY) / kRopeY;
        const double a = dx * dx + dy * dy, b = 2 * (ox * dx + oy * dy), c = ox * ox + oy * oy - 1;
        const double t = (-b + std::sqrt(std::max(0.0, b * b - 4 * a * c))) / (2 * a);
        ix += t * (x - ix), iy += t * (y - iy);
        break;
    }
    return {ix / 25.0, (iy - kStumpsY) / 25.0};
}

struct Shot {
    double x, y;
    int runs;
};

// The wagon_wheel event against the shots the hit paths of its chase give.
bool CheckWheel(const std::string& file, const Json& wheel, const std::vector<Shot>& want) {
    const Json& got = wheel["shots"];
    if (got.size() != want.size()) {
        std::fprintf(stderr, "%s: the wagon wheel has %zu shots; the chase scored on %zu balls\n", file.c_str(), got.size(),
                     want.size());
        return false;
    }
    for (size_t i = 0; i < want.size(); i++) {
        const double x = got[i][0].get<double>(), y = got[i][1].get<double>();
        if (std::fabs(x - want[i].x) > 0.05 || std::fabs(y - want[i].y) > 0.05 || got[i][2].get<int>() != want[i].runs) {
            std::fprintf(stderr, "%s: wagon wheel shot %zu is (%.2f, %.2f, %d); its hit path says (%.2f, %.2f, %d)\n",
                         file.c_str(), i, x, y, got[i][2].get<int>(), want[i].x, want[i].y, want[i].runs);
            return false;
        }
    }
    return true;
}

bool CheckLog(const std::string& file, std::map<std::string, int>& kinds) {
    std::ifstream in(file);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read\n", file.c_str());
        return false;
    }
    Json made, finished, path, wheel;
    std::vector<std::optional<Shot>> shots;  // one per ball: the scoring ones' shot
    int runs = 0, balls = 0, wickets = 0;
    bool menuAfter = false;
    std::string line;
    while (std::getline(in, line)) {
        Json e = Json::parse(line, nullptr, false);
        if (e.is_discarded()) continue;
        const std::string ev = e.value("event", "");
        if (ev == "challenge_made") made = e;
        else if (ev == "hit_path") path = e["points"];
        else if (ev == "wagon_wheel") wheel = e;
        else if (ev == "outcome_reported") {
            int score = e.value("score", 0);
            const int ballRuns = std::max(score, 0) + e.value("addedRun", 0);
            if (ballRuns > 0) {
                const auto [x, y] = path.is_array() ? ShotEnd(path) : std::pair{0.0, 0.0};
                shots.push_back(Shot{x, y, ballRuns});
            } else {
                shots.push_back(std::nullopt);
            }
            path = Json();
            runs += (score > 0 ? score : 0) + e.value("addedRun", 0);
            balls++;
            if (score == -1) wickets++;
            kinds[Kind(e)]++;
        } else if (ev == "ball_reversed") {
            if (!shots.empty()) shots.pop_back();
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
    const int wantRuns = field(finished, "currentRun") - field(made, "currentRun");
    const int wantBalls = field(finished, "currentBall") - field(made, "currentBall");
    const int wantWickets = field(finished, "currentWicket") - field(made, "currentWicket");
    if (runs != wantRuns || balls != wantBalls || wickets != wantWickets) {
        std::fprintf(stderr, "%s: reports add up to %d runs, %d balls, %d wickets; the challenge moved %d, %d, %d\n",
                     file.c_str(), runs, balls, wickets, wantRuns, wantBalls, wantWickets);
        return false;
    }
    if (!menuAfter) {
        std::fprintf(stderr, "%s: the menu did not load after the challenge\n", file.c_str());
        return false;
    }
    if (wheel.is_null()) {
        std::fprintf(stderr, "%s: no wagon wheel on the end screen\n", file.c_str());
        return false;
    }
    std::vector<Shot> scoring;
    for (const auto& s : shots)
        if (s) scoring.push_back(*s);
    return CheckWheel(file, wheel, scoring);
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
