#pragma once
// The fielding side's ground data, beside the fielder manager: where each of the 41 named field
// positions lies, the six field sets the captain chooses from, and the fielding enumerations
// (positions, the nine facings of the fielder drawings, the fielders' actions).
//
// Ground units, 25 to the metre: the striker's stumps at (0, 0), the bowler's stumps at
// (0, PITCH_LENGTH) up the field, +x the off side of a right-handed batsman. The positions are
// laid out for the boundary ellipse of RECOMMENDED_GROUND_ORIGIN / RECOMMENDED_GROUND_SIZE
// (the rope of the match's PitchGeometry, centred at twice the origin's y): centred 1.6 m behind the striker's stumps,
// 82 m square, 65 m straight and 68 m behind; the deep fielders stand 4 to 7 m inside the rope.
#include <array>
#include <vector>

#include "core/Component.h"
#include "core/Math.h"

class FieldingAttribute : public Component {
public:
    enum _FIELD_POSITION_ID : int {
        SLIP_1 = 0, SLIP_2 = 1, SLIP_3 = 2, SLIP_SHORT = 3, SLIP_LEG = 4, SHORT_LEG = 5, SILLY_POINT = 6,
        SILLY_MID_OFF = 7, SILLY_MID_ON = 8, GULLY = 9, GULLY_LEG = 10, DEEP_SLIP = 11, SHORT_FINE_LEG = 12,
        BW_SQUARE_LEG = 13, SQUARE_LEG = 14, SHORT_SQUARE_LEG = 15, MID_WICKET = 16, SHORT_MID_WICKET = 17,
        EXTRA_MID_WICKET = 18, MID_ON = 19, MID_OFF = 20, EXTRA_COVER = 21, SHORT_EXTRA_COVER = 22, COVER = 23,
        SHORT_COVER = 24, POINT = 25, BW_POINT = 26, SHORT_THIRD_MAN = 27, LONG_ON = 28, LONG_OFF = 29,
        DEEP_EXTRA_COVER = 30, DEEP_COVER = 31, DEEP_POINT = 32, DEEP_BW_PONT = 33, THIRD_MAN = 34,
        EXTRA_FINE_LEG = 35, DEEP_FINE_LEG = 36, LONG_LEG = 37, DEEP_SQUARE_LEG = 38, DEEP_MID_WICKET = 39,
        EXTRA_DEEP_MID_WICKET = 40
    };
    static constexpr int FIELD_POSITION_COUNT = 41;

    // The facings of the fielder drawings (the figure catalogue's kFacingNames order).
    enum _DIRECTION_ID : int {
        BACK = 0, FRONT = 1, LEFT = 2, LEFT_DOWN = 3, LEFT_UP = 4, SLIGHT_BACK = 5, SLIGHT_FRONT = 6,
        SLIGHT_LEFT_DOWN = 7, SLIGHT_LEFT_UP = 8
    };
    static constexpr int DIRECTION_COUNT = 9;

    enum _FIELDER_ANIM_TYPE : int { IDLE = 0, RUNNING = 1, PICKING_UP = 2, THROWING = 3, CATCHING = 4 };

    static constexpr int FIELD_SET_COUNT = 6;
    static constexpr float UNITS_PER_METRE = 25;
    static constexpr float PITCH_LENGTH = 503;  // stumps to stumps, 20.12 m
    // The boundary these positions are laid out for.
    static constexpr Vec2 RECOMMENDED_GROUND_ORIGIN{0, -20};
    static constexpr Vec2 RECOMMENDED_GROUND_SIZE{2050, 1660};
    // The fielding restriction circle: 30 yards from either set of stumps.
    static constexpr float INNER_CIRCLE_RADIUS = 685.8f;

    // Ground position of every named position, indexed by _FIELD_POSITION_ID (scene value).
    std::array<Vec2, FIELD_POSITION_COUNT> AllFieldPostions = DefaultFieldPositions();
    // Entry i is the position of fielder i (scene values; each needs an entry per fielder).
    std::vector<_FIELD_POSITION_ID> FieldSet1 = DefaultFieldSet(0);
    std::vector<_FIELD_POSITION_ID> FieldSet2 = DefaultFieldSet(1);
    std::vector<_FIELD_POSITION_ID> FieldSet3 = DefaultFieldSet(2);
    std::vector<_FIELD_POSITION_ID> FieldSet4 = DefaultFieldSet(3);
    std::vector<_FIELD_POSITION_ID> FieldSet5 = DefaultFieldSet(4);
    std::vector<_FIELD_POSITION_ID> FieldSet6 = DefaultFieldSet(5);

    // The set for INDEX: 0 -> FieldSet1 ... 4 -> FieldSet5, any other value -> FieldSet6.
    const std::vector<_FIELD_POSITION_ID>& FieldSet(int index) const;
    // Where fielder FIELDER stands in set SETINDEX. A set too short for him, or an entry naming
    // no position, gives false (and one log line) so the caller can keep him where he is.
    bool PositionFor(int setIndex, int fielder, Vec2& out, _FIELD_POSITION_ID* id = nullptr) const;
    // Where the ground has the striker's stumps (the table is measured from them); its manager
    // sets it from the pitch.
    float StrikerStumpsY = 0;

    static std::array<Vec2, FIELD_POSITION_COUNT> DefaultFieldPositions();
    // The captain's fields: 0-1 the powerplay (two out), 2-3 the middle overs, 4-5 the fields
    // that protect the boundary (used after the powerplay and at the death).
    static std::vector<_FIELD_POSITION_ID> DefaultFieldSet(int index);
    // "SLIP_1" ...; "?" outside the range.
    static const char* PositionName(int id);
    static const char* DirectionName(int id);
};
