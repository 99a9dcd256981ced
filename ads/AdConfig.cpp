/*
 * Turns text settings into checked ad values. Each getter reads its setting again on every call
 * and keeps no copy of the value, so what Setting returns now decides the result. Text of the
 * wrong form is logged and replaced by a fallback, so callers need no checks of their own. The
 * timing getters share Seconds, which finds key, default and range by the same index.
 */
#include "ads/AdConfig.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "automation/Flow.h"
#include "core/Log.h"
#include "platform/Application.h"

namespace {
// Our own house identifiers: the house ads need no account with an outside service, so these
// only have to be well formed. A build that plugs in a real service sets its issued values.
constexpr const char* kDefaultAppKey = "7c0ffee42";
constexpr const char* kDefaultVideoGameId = "3243001";

// The length is tested first, so empty text fails for a nonzero length. The cast matters because
// the cctype functions are undefined for negative char values. With lowerOnly, "7C0ffee42" fails
// at the C, while digits pass because they are not upper case.
bool AllOf(const std::string& s, size_t length, int (*pred)(int), bool lowerOnly) {
    if (s.size() != length) return false;
    return std::all_of(s.begin(), s.end(), [&](char c) {
        auto u = static_cast<unsigned char>(c);
        if (!pred(u)) return false;
        return !lowerOnly || !std::isupper(u);
    });
}

// Keys are kept as strings made once: the load timers read them on every load, and a key past the
// short-string buffer would allocate each time.
float Seconds(AdConfig::SecondsId id) {
    static const auto keys = [] {
        std::array<std::string, std::size(AdConfig::kSecondsSettings)> made;
        for (size_t i = 0; i < made.size(); i++) made[i] = AdConfig::kSecondsSettings[i].key;
        return made;
    }();
    // The id indexes both the table and the keys, so SecondsId must list its names in the order of
    // the kSecondsSettings rows.
    const auto& setting = AdConfig::kSecondsSettings[id];
    const std::string raw = Application::GetInstance().Setting(keys[id]);
    // Empty text counts as not set and gives the default without a warning.
    if (raw.empty()) return setting.def;
    if (!AdConfig::IsSeconds(setting, raw)) {
        char range[96];
        std::snprintf(range, sizeof range, " is not a number of seconds in [%g, %g]; using %g", setting.lo, setting.hi,
                      setting.def);
        Log::Warn("ads: setting " + keys[id] + " " + Log::Quoted(raw) + range);
        return setting.def;
    }
    // IsSeconds has already accepted the whole text, so no end pointer is checked here.
    return static_cast<float>(std::strtod(raw.c_str(), nullptr));
}
}  // namespace

namespace AdConfig {
const char* KindName(Kind kind) {
    switch (kind) {
        case Kind::INTERSTITIAL: return "interstitial";
        case Kind::REWARDED: return "rewarded";
        case Kind::BANNER: return "banner";
    }
    return "interstitial";
}

bool IsAppKey(const std::string& s) { return AllOf(s, 9, std::isxdigit, true); }
bool IsVideoGameId(const std::string& s) { return AllOf(s, 7, std::isdigit, false); }

// Both ends of the range are allowed: for "ads-load-seconds", 0 and 60 pass and 60.5 does not.
bool IsSeconds(const SecondsSetting& setting, const std::string& text) {
    double v = 0;
    return FlowScript::ParseNumber(text, v) && v >= setting.lo && v <= setting.hi;
}

std::string AppKey() {
    std::string v = Application::GetInstance().Setting("ads-app-key", kDefaultAppKey);
    if (IsAppKey(v)) return v;
    Log::Warn("ads: setting ads-app-key is not 9 lower-case hex characters; using the house key");
    return kDefaultAppKey;
}

std::string VideoAdGameId() {
    std::string v = Application::GetInstance().Setting("ads-video-game-id", kDefaultVideoGameId);
    if (IsVideoGameId(v)) return v;
    Log::Warn("ads: setting ads-video-game-id is not 7 decimal digits; using the house id");
    return kDefaultVideoGameId;
}

std::string AndroidId() {
    std::string v = Application::GetInstance().Setting("ads-android-id", "");
    // Empty is a valid answer here, so it passes without the warning that AppKey would give.
    if (v.empty() || IsVideoGameId(v)) return v;
    Log::Warn("ads: setting ads-android-id is not 7 decimal digits; ignoring it");
    return "";
}

Fill FillOf(Kind kind) {
    auto& app = Application::GetInstance();
    // Indexed by the value of Kind, so the order must follow the enumerators.
    static const std::string kinds[] = {std::string("ads-fill-") + KindName(Kind::INTERSTITIAL),
                                        std::string("ads-fill-") + KindName(Kind::REWARDED),
                                        std::string("ads-fill-") + KindName(Kind::BANNER)};
    static const std::string all = "ads-fill", ready = "ready";
    // Follows the setting that supplied the text, so the warning below names the right one.
    const std::string* key = &kinds[static_cast<int>(kind)];
    std::string raw = app.Setting(*key);
    // With "ads-fill" missing and "ads-fill-banner" ready, the banner is READY and the other kinds
    // are MISSING.
    if (raw.empty()) {
        key = &all;
        raw = app.Setting(*key, ready);
    }
    if (raw == "ready") return Fill::READY;
    if (raw == "missing") return Fill::MISSING;
    if (raw == "failing") return Fill::FAILING;
    Log::Warn("ads: setting " + *key + " " + Log::Quoted(raw) + " is not ready, missing or failing; using ready");
    return Fill::READY;
}

float LoadSeconds() { return Seconds(LOAD); }
float RetrySeconds() { return Seconds(RETRY); }
float CloseDelay() { return Seconds(CLOSE_DELAY); }
float VideoSeconds() { return Seconds(VIDEO); }
float AutoClose() { return Seconds(AUTO_CLOSE); }
}  // namespace AdConfig
