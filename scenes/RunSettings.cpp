/*
 * Checks the run's settings against a table holding one rule per key: the key, the wording of what
 * it takes and a test for its value. DropBadSettings walks the map and asks SettingProblem about
 * each entry; SettingProblem looks the key up in the table, which MakeRules builds the first time
 * Rules() is called. An empty answer means no complaint, anything else is the finished warning
 * text. Values are tested here but not converted, so whatever stays in the map is still the text
 * that was given.
 */
#include "scenes/RunSettings.h"

#include <cstdio>
#include <functional>
#include <vector>

#include "ads/AdConfig.h"
#include "automation/Flow.h"
#include "core/Log.h"

namespace {
// A number as flow scripts write it (the whole word, decimal) within [LO, HI].
bool NumberIn(const std::string& text, double lo, double hi) {
    double v = 0;
    // Both bounds are inclusive, and a NaN would fail the comparisons, so it could not slip
    // through as in range.
    return FlowScript::ParseNumber(text, v) && v >= lo && v <= hi;
}
// Digits only, no sign, within [LO, HI].
bool WholeIn(const std::string& text, long lo, long hi) {
    // Nine digits come to 999999999 at most, so the sum below cannot overflow even a 32-bit long.
    // Leading zeros count towards the nine.
    if (text.empty() || text.size() > 9) return false;
    long v = 0;
    for (char ch : text) {
        if (ch < '0' || ch > '9') return false;
        v = v * 10 + (ch - '0');
    }
    return v >= lo && v <= hi;
}
bool ScreenSize(const std::string& text) {
    const auto x = text.find('x');
    // The split is at the first lower-case 'x': "1280x720" gives 1280 and 720. A second 'x' stays
    // in the height part, where WholeIn refuses it.
    return x != std::string::npos && WholeIn(text.substr(0, x), 100, 8192) && WholeIn(text.substr(x + 1), 100, 8192);
}
// Four whole numbers of pixels, comma separated: the top, right, bottom and left insets.
bool SafeInsets(const std::string& text) {
    size_t from = 0;
    for (int i = 0; i < 4; i++) {
        // The fourth piece runs to the end of the text, so a fifth number leaves its comma inside
        // that piece and is refused. After a trailing comma, as in "1,2,3,", the last piece is
        // empty and refused too.
        const size_t comma = i < 3 ? text.find(',', from) : text.size();
        if (comma == std::string::npos || !WholeIn(text.substr(from, comma - from), 0, 8192)) return false;
        from = comma + 1;
    }
    return true;
}

struct Rule {
    std::string key;
    std::string takes;  // what the line says it takes
    // Not called for an empty value: SettingProblem returns before it gets that far.
    std::function<bool(const std::string&)> accepts;
};

// The helpers below return rules with an empty key, and keyed() fills it in; a rule left without
// one would match no real setting.
std::vector<Rule> MakeRules() {
    auto choice = [](std::initializer_list<const char*> words, std::string takes) {
        // The words are copied because the test outlives this call, while the initializer list's
        // array does not.
        std::vector<std::string> list(words.begin(), words.end());
        return Rule{"", std::move(takes), [list](const std::string& v) {
                        for (const auto& w : list)
                            if (v == w) return true;
                        return false;
                    }};
    };
    // Takes its rule by value, so one rule such as fill can be stored under several keys.
    auto keyed = [](std::string key, Rule rule) {
        rule.key = std::move(key);
        return rule;
    };
    auto number = [](double lo, double hi, const char* what) {
        char takes[96];
        // The bounds in the message are the ones tested: 0 and 2 read "a number of seconds from 0
        // to 2". %g keeps six significant digits, so a bound of 1000000 would print as 1e+06.
        std::snprintf(takes, sizeof takes, "%s from %g to %g", what, lo, hi);
        return Rule{"", takes, [lo, hi](const std::string& v) { return NumberIn(v, lo, hi); }};
    };
    auto finite = [](const char* what) {
        return Rule{"", what, [](const std::string& v) {
                        double n = 0;
                        return FlowScript::ParseNumber(v, n);
                    }};
    };
    auto any = [](const char* takes) { return Rule{"", takes, [](const std::string&) { return true; }}; };
    const auto fill = choice({"ready", "missing", "failing"}, "ready, missing or failing");
    std::vector<Rule> rules = {
        // The ads (ads/AdConfig.h).
        keyed("ads-fill", fill),
        keyed(std::string("ads-fill-") + AdConfig::KindName(AdConfig::Kind::INTERSTITIAL), fill),
        keyed(std::string("ads-fill-") + AdConfig::KindName(AdConfig::Kind::REWARDED), fill),
        keyed(std::string("ads-fill-") + AdConfig::KindName(AdConfig::Kind::BANNER), fill),
        {"ads-app-key", "9 lower-case hex characters", AdConfig::IsAppKey},
        {"ads-video-game-id", "7 decimal digits", AdConfig::IsVideoGameId},
        {"ads-android-id", "7 decimal digits", AdConfig::IsVideoGameId},
        // The bots (hud/AutoPlayer, menu/MenuAutoPlayer) and the developer's match entry.
        keyed("autoplay", choice({"0", "1"}, "0 or 1")),
        keyed("autoplay-lift-error", finite("a number of seconds")),
        keyed("autoplay-lift-spread", number(0, 2, "a number of seconds")),
        keyed("autoplay-shot", finite("an angle in degrees")),
        keyed("autoplay-aim", choice({"bounce", "band"}, "bounce or band")),
        keyed("autoplay-choose", choice({"line", "random"}, "line or random")),
        keyed("autoplay-shot-type", choice({"LOFTED", "GROUNDED", "DEFENSIVE"}, "LOFTED, GROUNDED or DEFENSIVE")),
        keyed("autoplay-menu", choice({"quick", "tournament"}, "quick or tournament")),
        {"autoplay-tournaments", "a whole number of tournaments from 0 (no end) to 100000",
         [](const std::string& v) { return WholeIn(v, 0, 100000); }},
        keyed("autoplay-difficulty", choice({"hardest"}, "hardest")),
        keyed("autoplay-retry", choice({"0", "1"}, "0 or 1")),
        keyed("autoplay-share", choice({"0", "1"}, "0 or 1")),
        keyed("autoplay-howto", choice({"0", "1"}, "0 or 1")),
        keyed("autoplay-stats", choice({"0", "1"}, "0 or 1")),
        keyed("autoplay-daily", choice({"0", "1"}, "0 or 1")),
        keyed("autoplay-lesson", choice({"0", "1"}, "0 or 1")),
        {"match-repeat", "a whole number of challenges from 1 to 100000000",
         [](const std::string& v) { return WholeIn(v, 1, 100000000); }},
        // The platform (engine/platform/Backends.cpp), the link and the files.
        {"screen-size", "WIDTHxHEIGHT in pixels from 100 to 8192", ScreenSize},
        {"safe-insets", "TOP,RIGHT,BOTTOM,LEFT in whole pixels", SafeInsets},
        {"frame-rate", "a whole number of hertz from 1 to 1000", [](const std::string& v) { return WholeIn(v, 1, 1000); }},
        keyed("max-fps", number(0, 10000, "a rate (0: no limit)")),
        keyed("store-page", any("a link")),
        keyed("code", any("a challenge code")),
        // Today's date for the chase of the day; one that is not a date from 2020 to 2100 is kept,
        // and reads as no date (menu/ and game/DailyChase say so in one line).
        keyed("today", any("a date, YYYY-MM-DD")),
        keyed("legacy-root", any("a folder")),
    };
    // Keys and bounds come from AdConfig's own table, so an entry added there is accepted here
    // without another edit.
    for (const auto& s : AdConfig::kSecondsSettings) rules.push_back(keyed(s.key, number(s.lo, s.hi, "a number of seconds")));
    return rules;
}

const std::vector<Rule>& Rules() {
    // Built on the first call and kept for the rest of the run, so references to it stay valid.
    static const std::vector<Rule> rules = MakeRules();
    return rules;
}
}  // namespace

std::string SettingProblem(const std::string& key, const std::string& value) {
    for (const Rule& rule : Rules()) {
        if (rule.key != key) continue;
        // An empty value passes only for a known key; an unknown key is reported whatever its
        // value.
        if (value.empty() || rule.accepts(value)) return "";
        return "settings: --set " + key + " " + Log::Quoted(value) + " is ignored: " + key + " takes " + rule.takes;
    }
    // The settings of the key's family ("autoplay-..."): all of them would make a line too long to read.
    const std::string family = key.substr(0, key.find('-') + 1);
    // The family is the key up to and including its first '-': "autoplay-foo" gives "autoplay-",
    // which lists "autoplay-shot" but not plain "autoplay". Without a '-', npos + 1 wraps to 0,
    // the family is empty and no key is suggested.
    std::string near;
    for (const Rule& rule : Rules())
        if (!family.empty() && rule.key.compare(0, family.size(), family) == 0) near += (near.empty() ? "" : " ") + rule.key;
    return "settings: --set " + Log::Quoted(key) + " is ignored: no such setting" +
           (near.empty() ? " (" + std::to_string(Rules().size()) + " settings, none begins " + Log::Quoted(family) + ")"
                         : "; the " + Log::Quoted(family) + " settings are " + near);
}

void DropBadSettings(std::map<std::string, std::string>& settings) {
    for (auto it = settings.begin(); it != settings.end();) {
        const std::string problem = SettingProblem(it->first, it->second);
        // A known key with an empty value has no problem to report but is still erased, silently,
        // so later code finds it absent.
        if (problem.empty() && !it->second.empty()) {
            ++it;
            continue;
        }
        if (!problem.empty()) Log::Warn(problem);
        // erase returns the entry after the removed one, so only the branch that keeps an entry
        // advances the iterator itself.
        it = settings.erase(it);
    }
}
