#include "game/StoredValue.h"

#include <climits>
#include <cmath>
#include <cstdio>

#include "core/Log.h"
#include "prefs/PlayerPrefs.h"

namespace StoredValue {

namespace {
// True when the key exists but is not an int: the store answers both sentinels unchanged.
bool HoldsOtherThanInt(const PlayerPrefs& prefs, const std::string& key) {
    // One sentinel is not enough: a stored INT_MIN passes the first comparison and is recognised
    // as an int by the second.
    return prefs.HasKey(key) && prefs.GetInt(key, INT_MIN) == INT_MIN && prefs.GetInt(key, INT_MAX) == INT_MAX;
}

// A stored number as a line shows it: an int whole, a float in %g (1e+38, not its 39 digits).
std::string Shown(int v) { return std::to_string(v); }
std::string Shown(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

template <class T>
T WarnOutside(const std::string& key, T v, T lo, T hi, T used) {
    Log::Warn("prefs: '" + key + "' holds " + Shown(v) + ", outside " + Shown(lo) + ".." + Shown(hi) + "; using " +
              Shown(used));
    return used;
}
}  // namespace

int ReadInt(const std::string& key, int def) {
    auto& prefs = PlayerPrefs::GetInstance();
    if (HoldsOtherThanInt(prefs, key)) {
        Log::Warn("prefs: '" + key + "' is not an integer; using " + std::to_string(def));
        return def;
    }
    return prefs.GetInt(key, def);
}

int ReadIntClamped(const std::string& key, int def, int lo, int hi) {
    int v = ReadInt(key, def);
    if (v < lo || v > hi) return WarnOutside(key, v, lo, hi, v < lo ? lo : hi);
    return v;
}

int ReadIntOrDefault(const std::string& key, int def, int lo, int hi) {
    int v = ReadInt(key, def);
    // The default may lie outside the range, such as -1 with 0..15, and then passes without a
    // warning.
    if (v != def && (v < lo || v > hi)) return WarnOutside(key, v, lo, hi, def);
    return v;
}

float ReadFloatClamped(const std::string& key, float def, float lo, float hi) {
    auto& prefs = PlayerPrefs::GetInstance();
    if (!prefs.HasKey(key)) return def;
    const float nan = std::nanf("");
    float v = prefs.GetFloat(key, nan);
    if (std::isnan(v)) {
        // Not a float: an int is a fair reading of the same number, anything else is not.
        if (!HoldsOtherThanInt(prefs, key)) {
            v = static_cast<float>(prefs.GetInt(key, 0));
        } else {
            Log::Warn("prefs: '" + key + "' is not a number; using " + Shown(def));
            return def;
        }
    }
    if (!std::isfinite(v)) {
        Log::Warn("prefs: '" + key + "' is not a finite number; using " + Shown(def));
        return def;
    }
    if (v < lo || v > hi) return WarnOutside(key, v, lo, hi, v < lo ? lo : hi);
    return v;
}

}  // namespace StoredValue
