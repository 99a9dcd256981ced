/*
 * Holds the player's running totals and the shots of recent chases in memory and mirrors both to
 * PlayerPrefs. The static Add functions work out new figures without touching the store; the
 * Record, CloseMatch and Reset calls apply a change, write it and save. A second stored copy keeps
 * the figures from before the open tournament match, and openMatch tells whether that copy
 * applies, so replaying the match replaces its earlier result instead of adding to it.
 */
#include "game/CareerStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "automation/EventLog.h"
#include "core/Log.h"
#include "core/Registry.h"
#include "game/StoredKeys.h"
#include "game/StoredValue.h"
#include "prefs/PlayerPrefs.h"

using F = CareerStats::Figures;

// Loading, writing, checking and the event all walk this table. Changing a name here orphans the
// stored figure, because Load leaves a figure with no key at zero.
const std::array<CareerStats::Field, 15> CareerStats::kFields{{
    {"matches", &F::matches},
    {"won", &F::won},
    {"lost", &F::lost},
    {"streak", &F::streak},
    {"best_streak", &F::best_streak},
    {"runs", &F::runs},
    {"balls", &F::balls},
    {"fours", &F::fours},
    {"sixes", &F::sixes},
    {"dots", &F::dots},
    {"highest_chase", &F::highest_chase},
    {"tournaments_played", &F::tournaments_played},
    {"tournaments_won", &F::tournaments_won},
    {"codes_played", &F::codes_played},
    {"codes_won", &F::codes_won},
}};

CareerStats& CareerStats::GetInstance() { return Registry::Get<CareerStats>(); }

// Works on a copy and returns it. After three straight wins a fourth makes streak and best_streak
// 4; a loss then sets streak to 0 and leaves best_streak at 4. The target counts towards
// highest_chase only when the chase is won.
F CareerStats::AddChase(F f, const Chase& c) {
    f.matches++;
    if (c.won) {
        f.won++;
        f.streak++;
        f.best_streak = std::max(f.best_streak, f.streak);
        f.highest_chase = std::max(f.highest_chase, c.target);
    } else {
        f.lost++;
        f.streak = 0;
    }
    f.runs += c.runs;
    f.balls += c.balls;
    f.fours += c.fours;
    f.sixes += c.sixes;
    f.dots += c.dots;
    return f;
}

F CareerStats::AddCode(F f, bool won) {
    f.codes_played++;
    if (won) f.codes_won++;
    return f;
}

F CareerStats::AddTournament(F f, bool won) {
    f.tournaments_played++;
    if (won) f.tournaments_won++;
    return f;
}

std::string CareerStats::Impossible(const F& f) {
    for (const Field& k : kFields)
        if (f.*k.value < 0) return k.name;
    if (f.won > f.matches) return "won";
    if (f.lost > f.matches || f.won + f.lost != f.matches) return "lost";
    if (f.best_streak > f.won) return "best_streak";
    if (f.streak > f.best_streak) return "streak";
    if (f.fours > f.balls) return "fours";
    if (f.sixes > f.balls) return "sixes";
    // A ball is at most one of four, six or dot, so the three together cannot exceed the balls
    // faced.
    if (f.dots > f.balls || f.fours + f.sixes + f.dots > f.balls) return "dots";
    // Boundaries alone set a floor for the runs: 10 fours and 5 sixes need at least 70. The 64-bit
    // products keep large stored values from overflowing.
    if (static_cast<int64_t>(f.fours) * 4 + static_cast<int64_t>(f.sixes) * 6 > f.runs) return "runs";
    if (f.highest_chase > 0 && f.won == 0) return "highest_chase";
    if (f.tournaments_won > f.tournaments_played) return "tournaments_won";
    if (f.codes_won > f.codes_played) return "codes_won";
    return "";
}

F CareerStats::Load(bool before) {
    auto& prefs = PlayerPrefs::GetInstance();
    F f;
    for (const Field& k : kFields) {
        const std::string key = before ? StoredKeys::StatsBeforeKey(k.name) : StoredKeys::StatsKey(k.name);
        if (!prefs.HasKey(key)) continue;
        // One unreadable figure discards the whole set, since the rest could no longer be checked
        // against it.
        if (!prefs.HoldsInt(key)) {
            Log::Warn("career figures: '" + key + "' is not a whole number; the figures start again at zero");
            return {};
        }
        f.*k.value = prefs.GetInt(key, 0);
    }
    if (const std::string bad = Impossible(f); !bad.empty()) {
        const std::string key = before ? StoredKeys::StatsBeforeKey(bad.c_str()) : StoredKeys::StatsKey(bad.c_str());
        Log::Warn("career figures: '" + key + "' holds " + std::to_string(prefs.GetInt(key, 0)) +
                  ", which the other figures rule out; the figures start again at zero");
        return {};
    }
    return f;
}

CareerStats::CareerStats() {
    figures = Load(false);
    auto& prefs = PlayerPrefs::GetInstance();
    openMatch = StoredValue::ReadInt(StoredKeys::StatsOpenMatchKey(), -1);
    if (openMatch >= 0) {
        // The figures from before an open match must be the figures' own past.
        const F before = Load(true);
        bool past = true;
        for (const Field& k : kFields)
            if (k.value != &F::streak) past = past && before.*k.value <= figures.*k.value;
        if (!past || before.matches + 1 != figures.matches) {
            Log::Warn("career figures: '" + StoredKeys::StatsOpenMatchKey() + "' names a match whose figures do not fit; it is closed");
            openMatch = -1;
        }
    }
    for (int i = 0; i < kWheelChases; i++) {
        const std::string key = StoredKeys::StatsWheelKey(i);
        if (!prefs.HasKey(key)) continue;
        std::vector<Shot> shots;
        const std::string text = prefs.GetString(key, "");
        if (!prefs.HoldsInt(key) && DecodeShots(text, shots)) {
            wheel[static_cast<size_t>(i)] = text;
        } else {
            Log::Warn("career figures: '" + key + "' is damaged; that chase's shots are left out");
        }
    }
    RebuildWheel();
}

void CareerStats::Write(const F& f, bool before) {
    auto& prefs = PlayerPrefs::GetInstance();
    for (const Field& k : kFields)
        prefs.SetInt(before ? StoredKeys::StatsBeforeKey(k.name) : StoredKeys::StatsKey(k.name), f.*k.value);
}

// Counts a chase, undoing the previous attempt when matchKey is the match still open. If 5 matches
// were counted before it, the first attempt stores 5 as the earlier copy and makes 6; a retry
// reloads 5 and makes 6 again. A negative key closes any open match.
void CareerStats::RecordChase(const Chase& c, int matchKey, const std::vector<Shot>& shots) {
    auto& prefs = PlayerPrefs::GetInstance();
    const bool again = matchKey >= 0 && matchKey == openMatch;
    if (again) {
        // Another attempt at the open match: the attempt before no longer counts, nor its shots.
        figures = Load(true);
    } else if (matchKey >= 0) {
        openMatch = matchKey;
        // The earlier copy has to be written before AddChase changes the figures.
        Write(figures, true);
    } else {
        openMatch = -1;
    }
    prefs.SetInt(StoredKeys::StatsOpenMatchKey(), openMatch);
    figures = AddChase(figures, c);
    Write(figures, false);
    // Shifts each chase one place older and brings the oldest to the front, where it is
    // overwritten. A retry skips the shift, so its shots replace those of the attempt before.
    if (!again) std::rotate(wheel.rbegin(), wheel.rbegin() + 1, wheel.rend());
    wheel.front() = EncodeShots(shots);
    for (int i = 0; i < kWheelChases; i++) {
        const std::string& w = wheel[static_cast<size_t>(i)];
        if (w.empty() && i > 0) prefs.DeleteKey(StoredKeys::StatsWheelKey(i));
        else prefs.SetString(StoredKeys::StatsWheelKey(i), w);
    }
    RebuildWheel();
    prefs.Save();
}

void CareerStats::RecordCode(bool won) {
    figures = AddCode(figures, won);
    // The open match's figures from before stay as they were: a code chase is not the match's.
    auto& prefs = PlayerPrefs::GetInstance();
    Write(figures, false);
    if (openMatch >= 0) {
        F before = Load(true);
        // The code chase goes into the earlier copy as well; otherwise a retry of the open match,
        // which reloads that copy, would lose it.
        Write(AddCode(before, won), true);
    }
    prefs.Save();
}

void CareerStats::CloseMatch(bool tournamentOver, bool won) {
    auto& prefs = PlayerPrefs::GetInstance();
    // With no match open, a later chase under the same key counts as a new match, and the earlier
    // copy is no longer read.
    openMatch = -1;
    prefs.SetInt(StoredKeys::StatsOpenMatchKey(), -1);
    if (tournamentOver) {
        figures = AddTournament(figures, won);
        Write(figures, false);
    }
    prefs.Save();
}

void CareerStats::Reset() {
    auto& prefs = PlayerPrefs::GetInstance();
    figures = {};
    openMatch = -1;
    Write(figures, false);
    prefs.SetInt(StoredKeys::StatsOpenMatchKey(), -1);
    for (int i = 0; i < kWheelChases; i++) {
        wheel[static_cast<size_t>(i)].clear();
        prefs.DeleteKey(StoredKeys::StatsWheelKey(i));
    }
    RebuildWheel();
    prefs.Save();
}

void CareerStats::Emit() const {
    auto& log = EventLog::GetInstance();
    // With nobody listening, the event goes out by name alone and the fields are not built.
    if (!log.Listening()) {
        log.Emit("career_stats");
        return;
    }
    EventLog::Json fields = EventLog::Json::object();
    for (const Field& k : kFields) fields[k.name] = figures.*k.value;
    log.Emit("career_stats", fields);
}

std::string CareerStats::EncodeShots(const std::vector<Shot>& shots) {
    std::string out;
    char item[48];
    for (const Shot& s : shots) {
        // Rounds to tenths of a metre: x = 12.34, y = -4.5 and 4 runs become "123,-45,4;", which
        // decodes to 12.3, -4.5 and 4.
        std::snprintf(item, sizeof item, "%ld,%ld,%d;", std::lround(s.x * 10.0f), std::lround(s.y * 10.0f), s.runs);
        out += item;
    }
    return out;
}

bool CareerStats::DecodeShots(const std::string& text, std::vector<Shot>& shots) {
    std::istringstream in(text);
    std::string item;
    std::vector<Shot> read;
    while (std::getline(in, item, ';')) {
        long x = 0, y = 0;
        int runs = 0;
        char tail = 0;
        // The extra %c catches trailing characters: "123,-45,4z" yields four conversions and is
        // refused, as is an item with too few numbers.
        if (std::sscanf(item.c_str(), "%ld,%ld,%d%c", &x, &y, &runs, &tail) != 3) return false;
        // Nothing the ground holds lies more than 200 m out; a ball scores at most 7.
        if (std::labs(x) > 2000 || std::labs(y) > 2000 || runs < 0 || runs > 7) return false;
        read.push_back({static_cast<float>(x) / 10.0f, static_cast<float>(y) / 10.0f, runs});
    }
    // Shots are appended only once the whole text has parsed, so a failure adds nothing. Appending
    // also lets RebuildWheel gather all the chases into one list; empty text succeeds and adds
    // none.
    shots.insert(shots.end(), read.begin(), read.end());
    return true;
}

void CareerStats::RebuildWheel() {
    wheelShots.clear();
    for (const std::string& w : wheel) DecodeShots(w, wheelShots);
}
