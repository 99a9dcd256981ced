#include "fielding/FieldingAttribute.h"

#include "match/GamePlayController.h"

#include <string>

#include "core/Log.h"

namespace {

constexpr const char* kPositionNames[FieldingAttribute::FIELD_POSITION_COUNT] = {
    "SLIP_1", "SLIP_2", "SLIP_3", "SLIP_SHORT", "SLIP_LEG", "SHORT_LEG", "SILLY_POINT", "SILLY_MID_OFF",
    "SILLY_MID_ON", "GULLY", "GULLY_LEG", "DEEP_SLIP", "SHORT_FINE_LEG", "BW_SQUARE_LEG", "SQUARE_LEG",
    "SHORT_SQUARE_LEG", "MID_WICKET", "SHORT_MID_WICKET", "EXTRA_MID_WICKET", "MID_ON", "MID_OFF", "EXTRA_COVER",
    "SHORT_EXTRA_COVER", "COVER", "SHORT_COVER", "POINT", "BW_POINT", "SHORT_THIRD_MAN", "LONG_ON", "LONG_OFF",
    "DEEP_EXTRA_COVER", "DEEP_COVER", "DEEP_POINT", "DEEP_BW_PONT", "THIRD_MAN", "EXTRA_FINE_LEG", "DEEP_FINE_LEG",
    "LONG_LEG", "DEEP_SQUARE_LEG", "DEEP_MID_WICKET", "EXTRA_DEEP_MID_WICKET"};

constexpr const char* kDirectionNames[FieldingAttribute::DIRECTION_COUNT] = {
    "BACK", "FRONT", "LEFT", "LEFT_DOWN", "LEFT_UP", "SLIGHT_BACK", "SLIGHT_FRONT", "SLIGHT_LEFT_DOWN",
    "SLIGHT_LEFT_UP"};

// Metres from the striker's stumps: x towards the off side, y up the pitch. The keeper stands
// back about 12 m to the quicks, so the slip cordon stands level with him. The ring stands 35 to
// 50 m out, beyond where a well-struck ball along the ground first comes down (up to 37 m for a
// pull) and the few metres a fielder runs before it does, so he stops it on the bounce instead of
// catching a drive: a catch is for a ball in the air when it reaches him. Square of the wicket,
// where the ball reaches him latest, the ring stands deepest (point, square leg and mid-wicket
// near 50 m): a ball stopped late is run for two as often as one, which a batsman of mixed timing
// needs more than one who times everything (bench/balance.sh). The boundary riders stand 4 to
// 7 m inside the rope, which is deeper square (82 m) than straight (65 m), where a well-timed
// lofted shot comes down; deep mid-wicket stands in from it, where a pull along the ground bounces
// on. A man short of mid-on and one at short extra cover take the pushes and stop the quick single.
constexpr float kMetres[FieldingAttribute::FIELD_POSITION_COUNT][2] = {
    {2.5f, -12.5f},  // SLIP_1
    {4.5f, -12.0f},  // SLIP_2
    {6.0f, -11.5f},  // SLIP_3
    {2.0f, -4.0f},   // SLIP_SHORT
    {-2.0f, -4.5f},  // SLIP_LEG
    {-4.5f, -0.5f},  // SHORT_LEG
    {4.5f, 0.5f},    // SILLY_POINT
    {2.5f, 4.5f},    // SILLY_MID_OFF
    {-2.5f, 4.5f},   // SILLY_MID_ON
    {10.0f, -8.0f},  // GULLY
    {-9.0f, -7.0f},  // GULLY_LEG
    {11.0f, -28.0f}, // DEEP_SLIP
    {-18.0f, -26.5f},// SHORT_FINE_LEG
    {-32.0f, -20.0f},// BW_SQUARE_LEG
    {-49.0f, -5.0f}, // SQUARE_LEG
    {-13.0f, -1.0f}, // SHORT_SQUARE_LEG
    {-43.0f, 25.0f}, // MID_WICKET
    {-4.0f, 14.5f},  // SHORT_MID_WICKET: short of mid-on, for the push and the quick single
    {-19.0f, 21.0f}, // EXTRA_MID_WICKET
    {-15.0f, 34.5f}, // MID_ON
    {15.5f, 42.5f},  // MID_OFF
    {30.0f, 19.0f},  // EXTRA_COVER
    {11.0f, 10.0f},  // SHORT_EXTRA_COVER
    {42.5f, 7.0f},   // COVER
    {12.0f, 4.0f},   // SHORT_COVER
    {46.5f, -1.5f},  // POINT
    {43.5f, -18.0f}, // BW_POINT
    {20.0f, -22.5f}, // SHORT_THIRD_MAN
    {-16.5f, 58.0f}, // LONG_ON
    {5.0f, 60.0f},   // LONG_OFF
    {41.5f, 49.0f},  // DEEP_EXTRA_COVER
    {75.0f, 14.0f},  // DEEP_COVER
    {78.0f, -1.0f},  // DEEP_POINT
    {63.5f, -36.5f}, // DEEP_BW_PONT
    {37.5f, -54.0f}, // THIRD_MAN
    {-12.0f, -52.0f},// EXTRA_FINE_LEG
    {-20.5f, -59.5f},// DEEP_FINE_LEG
    {-58.5f, -41.0f},// LONG_LEG
    {-75.0f, -2.5f}, // DEEP_SQUARE_LEG
    {-61.5f, 35.5f}, // DEEP_MID_WICKET: in from the rope, where a pull along the ground bounces on
    {-37.5f, 53.5f}, // EXTRA_DEEP_MID_WICKET
};

using P = FieldingAttribute::_FIELD_POSITION_ID;

}  // namespace

std::array<Vec2, FieldingAttribute::FIELD_POSITION_COUNT> FieldingAttribute::DefaultFieldPositions() {
    std::array<Vec2, FIELD_POSITION_COUNT> out{};
    for (int i = 0; i < FIELD_POSITION_COUNT; i++)
        out[static_cast<size_t>(i)] = {kMetres[i][0] * UNITS_PER_METRE, kMetres[i][1] * UNITS_PER_METRE};
    return out;
}

std::vector<FieldingAttribute::_FIELD_POSITION_ID> FieldingAttribute::DefaultFieldSet(int index) {
    switch (index) {
        // Powerplay, attacking: a man short on each side for the push, the ring on both sides,
        // deep mid-wicket out.
        case 0: return {P::SHORT_MID_WICKET, P::POINT, P::COVER, P::MID_OFF, P::MID_ON, P::MID_WICKET, P::SQUARE_LEG,
                        P::SHORT_EXTRA_COVER, P::DEEP_MID_WICKET};
        // Powerplay, saving the ring: backward point, a man short on each side, fine leg up, deep
        // square out.
        case 1: return {P::BW_POINT, P::COVER, P::SHORT_MID_WICKET, P::MID_OFF, P::MID_ON, P::MID_WICKET,
                        P::SHORT_FINE_LEG, P::SHORT_EXTRA_COVER, P::DEEP_SQUARE_LEG};
        // Middle overs to the quicks: the ring saving one, long-on, deep cover and deep mid-wicket out.
        case 2: return {P::POINT, P::COVER, P::MID_OFF, P::SHORT_MID_WICKET, P::SQUARE_LEG, P::SHORT_EXTRA_COVER, P::DEEP_COVER,
                        P::LONG_ON, P::DEEP_MID_WICKET};
        // Middle overs to the spinner: both long fielders, deep point and deep square out.
        case 3: return {P::BW_POINT, P::EXTRA_COVER, P::MID_WICKET, P::SHORT_EXTRA_COVER, P::SHORT_MID_WICKET, P::LONG_ON,
                        P::LONG_OFF, P::DEEP_SQUARE_LEG, P::DEEP_POINT};
        // Boundary riders straight and to leg: five out, the ring saving the single.
        case 4: return {P::POINT, P::COVER, P::MID_OFF, P::SHORT_MID_WICKET, P::LONG_ON, P::LONG_OFF, P::DEEP_MID_WICKET,
                        P::DEEP_SQUARE_LEG, P::DEEP_COVER};
        // Boundary riders behind square and in the arc: five out.
        default: return {P::BW_POINT, P::EXTRA_COVER, P::SHORT_MID_WICKET, P::SQUARE_LEG, P::SHORT_EXTRA_COVER, P::LONG_OFF,
                         P::EXTRA_DEEP_MID_WICKET, P::DEEP_POINT, P::DEEP_FINE_LEG};
    }
}

const std::vector<FieldingAttribute::_FIELD_POSITION_ID>& FieldingAttribute::FieldSet(int index) const {
    switch (index) {
        case 0: return FieldSet1;
        case 1: return FieldSet2;
        case 2: return FieldSet3;
        case 3: return FieldSet4;
        case 4: return FieldSet5;
        default: return FieldSet6;
    }
}

bool FieldingAttribute::PositionFor(int setIndex, int fielder, Vec2& out, _FIELD_POSITION_ID* id) const {
    const auto& set = FieldSet(setIndex);
    if (fielder < 0 || fielder >= static_cast<int>(set.size())) {
        Log::Warn("field set " + std::to_string(setIndex) + " has no place for fielder " + std::to_string(fielder) +
                  "; he stays where he is");
        return false;
    }
    const int pos = set[static_cast<size_t>(fielder)];
    if (pos < 0 || pos >= FIELD_POSITION_COUNT) {
        Log::Warn("field set " + std::to_string(setIndex) + " names no field position " + std::to_string(pos) +
                  " for fielder " + std::to_string(fielder) + "; he stays where he is");
        return false;
    }
    out = AllFieldPostions[static_cast<size_t>(pos)];
    // The table is measured from the striker's stumps; the ground has them where the scene says.
    out.y += StrikerStumpsY;
    if (id) *id = static_cast<_FIELD_POSITION_ID>(pos);
    return true;
}

const char* FieldingAttribute::PositionName(int id) {
    return id >= 0 && id < FIELD_POSITION_COUNT ? kPositionNames[id] : "?";
}

const char* FieldingAttribute::DirectionName(int id) {
    return id >= 0 && id < DIRECTION_COUNT ? kDirectionNames[id] : "?";
}
