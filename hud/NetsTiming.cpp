/*
 * Turns a signed lift time into its zone, tick position and wording, keeping no state between
 * calls.
 */
#include "hud/NetsTiming.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

NetsTiming::Place NetsTiming::Locate(std::optional<float> lift, float halfWidth) {
    Place p;
    if (!lift || !std::isfinite(*lift)) {
        p.text = "no swipe";
        return p;
    }
    // The zone uses the exact lift and both window edges count as PERFECT. On a half-width of 230,
    // a lift of -0.10 is EARLY, puts the tick at -63.9 and reads "0.10 s early".
    const float s = *lift;
    p.zone = s < kEarlyEdge ? Zone::EARLY : s > kLateEdge ? Zone::LATE : Zone::PERFECT;
    p.offBar = std::fabs(s) > kSpan;
    p.tickX = std::clamp(s, -kSpan, kSpan) / kSpan * halfWidth;
    // Hundredths, as the player reads them; under half of one is on time.
    const float hundredths = std::round(std::fabs(s) * 100.0f) / 100.0f;
    char text[40];
    if (hundredths < 0.01f) std::snprintf(text, sizeof text, "on time");
    else std::snprintf(text, sizeof text, "%.2f s %s", hundredths, s < 0 ? "early" : "late");
    p.text = text;
    return p;
}

const char* NetsTiming::ZoneName(Zone z) {
    switch (z) {
        case Zone::EARLY: return "EARLY";
        case Zone::PERFECT: return "PERFECT";
        case Zone::LATE: return "LATE";
        default: return "NONE";
    }
}
