#pragma once
// The nets' timing bar: where a lift falls against the PERFECT window. The lift is signed
// seconds from the middle of the window (negative early, positive late); the bar shows SPAN
// seconds either side of the middle, EARLY to the left of the window and LATE to its right.
#include <optional>
#include <string>

struct NetsTiming {
    // The PERFECT window around its middle: a lift from EARLY_EDGE to LATE_EDGE seconds off the
    // middle meets the ball PERFECT (measured against the contacts: 0.17 s in all).
    static constexpr float kEarlyEdge = -0.085f;
    static constexpr float kLateEdge = 0.085f;
    static constexpr float kSpan = 0.36f;
    // The middle of the window: the finger lifted this long before the ball reaches the front of
    // the hitting band (the contacts of lifts pinned from 0.3 s early to 0.2 s late put it here).
    static constexpr float kLeadSeconds = 0.195f;

    enum class Zone { NONE, EARLY, PERFECT, LATE };
    struct Place {
        Zone zone = Zone::NONE;
        float tickX = 0;      // from the bar's middle, in the units of HALFWIDTH; clamped to the bar
        bool offBar = false;  // the lift fell beyond the bar's end (the tick sits at the end)
        std::string text;     // "0.08 s early", "0.03 s late", "on time", "no swipe"
    };
    // Where LIFT falls on a bar HALFWIDTH across each side of the middle.
    static Place Locate(std::optional<float> lift, float halfWidth);
    // The window's edges on the same bar.
    static float EdgeX(float seconds, float halfWidth) { return seconds / kSpan * halfWidth; }
    static const char* ZoneName(Zone z);
};
