/*
 * Reads the ad settings through Application on every call and checks each one before handing it
 * on, so callers need no checks of their own. A missing duration or fill quietly gives its
 * default, while a malformed value also logs a warning. Identifiers are checked by AllOf,
 * durations by Seconds, and fill states by exact word in FillOf. No value read is kept here
 * between calls.
 */
#include "ads/AdConfig.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/Log.h"
#include "platform/Application.h"

namespace {
// Our own house identifiers: the house ads need no account with an outside service, so these
// only have to be well formed. A build that plugs in a real service sets its issued values.
constexpr const char* kDefaultAppKey = "7c0ffee42";
constexpr const char* kDefaultVideoGameId = "3243001";

// The length is checked first, so an empty string fails for both identifiers. The cast is needed
// because the ctype functions are undefined for negative char values. isxdigit accepts A to F as
// well, hence lowerOnly: "7c0ffee42" passes as an app key and "7C0FFEE42" does not.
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
float Seconds(const std::string& key, float def, float lo, float hi) {
    std::string raw = Application::GetInstance().Setting(key);
    if (raw.empty()) return def;
    float v = 0;
    auto [end, ec] = std::from_chars(raw.data(), raw.data() + raw.size(), v);
    // from_chars stops at the first character it cannot use, so without the end check "2s" would
    // read as 2. It also parses "nan", for which both range comparisons are false, so only
    // isfinite rejects it. The bounds themselves are allowed.
    if (ec != std::errc() || end != raw.data() + raw.size() || !std::isfinite(v) || v < lo || v > hi) {
        // The text is cut to 40 characters and snprintf stops at the buffer's end, so a long
        // setting cannot overrun the line.
        char line[160];
        std::snprintf(line, sizeof line, "ads: setting %s='%.40s' is not a number of seconds in [%g, %g]; using %g", key.c_str(),
                      raw.c_str(), lo, hi, def);
        Log::Warn(line);
        return def;
    }
    return v;
}
}  // namespace

namespace AdConfig {
// FillOf builds its per-kind setting keys from these names, so changing one renames a setting.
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
    // Empty is a valid answer here, meaning no identifier, so it passes without a warning.
    if (v.empty() || IsVideoGameId(v)) return v;
    Log::Warn("ads: setting ads-android-id is not 7 decimal digits; ignoring it");
    return "";
}

Fill FillOf(Kind kind) {
    auto& app = Application::GetInstance();
    // Indexed by the enum's value, so the order must follow Kind.
    static const std::string kinds[] = {std::string("ads-fill-") + KindName(Kind::INTERSTITIAL),
                                        std::string("ads-fill-") + KindName(Kind::REWARDED),
                                        std::string("ads-fill-") + KindName(Kind::BANNER)};
    static const std::string all = "ads-fill", ready = "ready";
    const std::string* key = &kinds[static_cast<int>(kind)];
    std::string raw = app.Setting(*key);
    // The per-kind setting wins when it is set. The key moves along with the value, so that the
    // warning below names the setting that was really read.
    if (raw.empty()) {
        key = &all;
        raw = app.Setting(*key, ready);
    }
    if (raw == "ready") return Fill::READY;
    if (raw == "missing") return Fill::MISSING;
    if (raw == "failing") return Fill::FAILING;
    // A misspelt per-kind value does not fall back to the general one: with "ads-fill" missing and
    // "ads-fill-banner" misspelt, the banner is READY.
    Log::Warn("ads: setting " + *key + "='" + raw + "' is not ready, missing or failing; using ready");
    return Fill::READY;
}

float LoadSeconds() {
    static const std::string key = "ads-load-seconds";
    return Seconds(key, 1.5f, 0.0f, 60.0f);
}
float RetrySeconds() {
    static const std::string key = "ads-retry-seconds";
    return Seconds(key, 10.0f, 1.0f, 600.0f);
}
float CloseDelay() {
    static const std::string key = "ads-close-delay";
    return Seconds(key, 2.0f, 0.0f, 30.0f);
}
float VideoSeconds() {
    static const std::string key = "ads-video-seconds";
    return Seconds(key, 10.0f, 1.0f, 120.0f);
}
float AutoClose() {
    static const std::string key = "ads-auto-close";
    return Seconds(key, 0.0f, 0.0f, 600.0f);
}
}  // namespace AdConfig
