/*
 * Checks how the moment of a swipe becomes a tick position, a zone and a caption. The table drives
 * NetsTiming::Locate through no swipe, NaN, both window edges and lifts beyond the bar's ends; a
 * second test holds EdgeX, which places the window's borders, to the positions and zones that
 * Locate gives. With 180 units a side standing for 0.36 s, one second is 500 units, so a lift of
 * -0.08 lands at -40.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "hud/NetsTiming.h"

namespace {
using Zone = NetsTiming::Zone;
struct PlaceCase {
    const char* what;
    // Seconds from the ideal moment, negative when early; empty when there was no swipe.
    std::optional<float> lift;
    Zone zone;
    float tickX;  // on a bar 180 across each side
    // True once the tick has to be held at an end of the bar; a lift of exactly -0.36 still fits.
    bool offBar;
    const char* text;
};

const PlaceCase kPlaces[] = {
    {"no swipe", std::nullopt, Zone::NONE, 0, false, "no swipe"},
    {"not a number", std::numeric_limits<float>::quiet_NaN(), Zone::NONE, 0, false, "no swipe"},
    {"the middle", 0.0f, Zone::PERFECT, 0, false, "on time"},
    {"under half a hundredth", -0.004f, Zone::PERFECT, -2, false, "on time"},
    {"a little early, in the window", -0.08f, Zone::PERFECT, -40, false, "0.08 s early"},
    {"a little late, in the window", 0.05f, Zone::PERFECT, 25, false, "0.05 s late"},
    {"the early edge is in", NetsTiming::kEarlyEdge, Zone::PERFECT, -42.5f, false, "0.09 s early"},
    {"the late edge is in", NetsTiming::kLateEdge, Zone::PERFECT, 42.5f, false, "0.09 s late"},
    {"just past the early edge", -0.09f, Zone::EARLY, -45, false, "0.09 s early"},
    {"just past the late edge", 0.09f, Zone::LATE, 45, false, "0.09 s late"},
    {"well early", -0.18f, Zone::EARLY, -90, false, "0.18 s early"},
    {"well late", 0.27f, Zone::LATE, 135, false, "0.27 s late"},
    {"the bar's early end", -0.36f, Zone::EARLY, -180, false, "0.36 s early"},
    {"beyond the early end", -0.9f, Zone::EARLY, -180, true, "0.90 s early"},
    {"beyond the late end", 1.5f, Zone::LATE, 180, true, "1.50 s late"},
};

TEST(NetsTimingBar, PlacesTheTickAndNamesTheZone) {
    for (const PlaceCase& c : kPlaces) {
        SCOPED_TRACE(c.what);
        const NetsTiming::Place p = NetsTiming::Locate(c.lift, 180);
        EXPECT_EQ(p.zone, c.zone);
        EXPECT_NEAR(p.tickX, c.tickX, 0.01f);
        EXPECT_EQ(p.offBar, c.offBar);
        EXPECT_EQ(p.text, c.text);
    }
}

TEST(NetsTimingBar, TheBandSitsBetweenItsEdgesAroundTheMiddle) {
    // The drawn band is where a lift is PERFECT: its edges' places are the zones' borders.
    const float e = NetsTiming::EdgeX(NetsTiming::kEarlyEdge, 180), l = NetsTiming::EdgeX(NetsTiming::kLateEdge, 180);
    EXPECT_LT(e, 0);
    EXPECT_GT(l, 0);
    // A thousandth of a second past an edge already changes the zone, while the edge itself still
    // counts as PERFECT.
    EXPECT_EQ(NetsTiming::Locate(NetsTiming::kEarlyEdge - 0.001f, 180).zone, Zone::EARLY);
    EXPECT_EQ(NetsTiming::Locate(NetsTiming::kLateEdge + 0.001f, 180).zone, Zone::LATE);
    EXPECT_NEAR(NetsTiming::Locate(NetsTiming::kEarlyEdge, 180).tickX, e, 0.01f);
    EXPECT_NEAR(NetsTiming::Locate(NetsTiming::kLateEdge, 180).tickX, l, 0.01f);
}
}  // namespace
