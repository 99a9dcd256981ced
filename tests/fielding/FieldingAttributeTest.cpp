// The named positions lie where they lie on a cricket ground, and the captain's six fields are
// fields a captain would set.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "fielding/FielderManager.h"
#include "fielding/FieldingAttribute.h"

namespace {

using FA = FieldingAttribute;

// Radius fraction of the recommended boundary ellipse (1 on the rope).
float RopeFraction(Vec2 p) {
    const Vec2 c{FA::RECOMMENDED_GROUND_ORIGIN.x, 2 * FA::RECOMMENDED_GROUND_ORIGIN.y};
    const float dx = (p.x - c.x) / FA::RECOMMENDED_GROUND_SIZE.x;
    const float dy = (p.y - c.y) / FA::RECOMMENDED_GROUND_SIZE.y;
    return std::sqrt(dx * dx + dy * dy);
}

// A boundary rider: nearer the rope than the stumps.
bool Out(Vec2 p) { return RopeFraction(p) > 0.8f; }

// Metres from the striker's stumps to the rope along DEGREES (0 square on the off side, 90 straight).
float RopeMetres(float degrees) {
    const float a = degrees * 3.14159265f / 180.0f;
    float r = 0;
    while (RopeFraction({r * std::cos(a), r * std::sin(a)}) < 1) r += 5;
    return r / FA::UNITS_PER_METRE;
}

TEST(FieldingAttributePositions, TheGroundIsWideSquareAndShorterStraight) {
    // Lofted shots carry furthest square and behind, least straight (the drag of a ball hit up
    // the field): the rope follows them.
    EXPECT_GE(RopeMetres(90), 60);
    EXPECT_LE(RopeMetres(90), 70);
    for (float square : {0.0f, 180.0f}) {
        EXPECT_GE(RopeMetres(square), 78);
        EXPECT_LE(RopeMetres(square), 90);
    }
    EXPECT_GE(RopeMetres(270), 64);
    EXPECT_LE(RopeMetres(270), 75);
}

TEST(FieldingAttributePositions, DeepFieldersStandJustInsideTheRopeAndTheRingBeyondAGroundedDrive) {
    const auto pos = FA::DefaultFieldPositions();
    for (int id = 0; id < FA::FIELD_POSITION_COUNT; id++) {
        const Vec2 p = pos[static_cast<size_t>(id)];
        EXPECT_LT(RopeFraction(p), 1) << FA::PositionName(id);
        // Deep mid-wicket stands in from the rope, where a pull along the ground bounces on.
        if (id >= FA::LONG_ON && id != FA::EXTRA_FINE_LEG && id != FA::DEEP_EXTRA_COVER) {
            EXPECT_GT(RopeFraction(p), id == FA::DEEP_MID_WICKET ? 0.75f : 0.85f)
                << FA::PositionName(id) << " is not on the boundary";
        }
    }
    // A well-timed drive along the ground first comes down up to 37 m out (a pull), and a fielder
    // covers a few metres before it does: the ring stands beyond, to stop it on the bounce.
    for (auto id : {FA::POINT, FA::BW_POINT, FA::COVER, FA::EXTRA_COVER, FA::MID_OFF, FA::MID_ON, FA::MID_WICKET,
                    FA::SQUARE_LEG, FA::BW_SQUARE_LEG}) {
        const float m = pos[static_cast<size_t>(id)].Length() / FA::UNITS_PER_METRE;
        EXPECT_GE(m, 35) << FA::PositionName(id);
        EXPECT_LE(m, 50) << FA::PositionName(id);
    }
}

struct Where {
    FA::_FIELD_POSITION_ID id;
    int side;    // +1 off side (+x), -1 leg side, 0 straight
    int behind;  // +1 behind the striker's stumps, -1 in front, 0 square
};

TEST(FieldingAttributePositions, SideAndDepthOfTheNamedPositions) {
    const Where table[] = {
        {FA::SLIP_1, 1, 1},       {FA::GULLY, 1, 1},          {FA::THIRD_MAN, 1, 1},   {FA::SLIP_LEG, -1, 1},
        {FA::DEEP_FINE_LEG, -1, 1}, {FA::SHORT_FINE_LEG, -1, 1}, {FA::POINT, 1, 0},    {FA::SQUARE_LEG, -1, 0},
        {FA::DEEP_POINT, 1, 0},   {FA::DEEP_SQUARE_LEG, -1, 0}, {FA::COVER, 1, -1},     {FA::MID_OFF, 1, -1},
        {FA::LONG_OFF, 1, -1},    {FA::MID_ON, -1, -1},       {FA::LONG_ON, -1, -1},   {FA::MID_WICKET, -1, -1},
        {FA::DEEP_MID_WICKET, -1, -1}, {FA::EXTRA_DEEP_MID_WICKET, -1, -1},
    };
    const auto pos = FA::DefaultFieldPositions();
    for (const auto& w : table) {
        const Vec2 p = pos[static_cast<size_t>(w.id)];
        const char* n = FA::PositionName(w.id);
        if (w.side > 0) {
            EXPECT_GT(p.x, 0) << n;
        }
        if (w.side < 0) {
            EXPECT_LT(p.x, 0) << n;
        }
        if (w.behind > 0) {
            EXPECT_LT(p.y, -100) << n;
        }
        if (w.behind < 0) {
            EXPECT_GT(p.y, 100) << n;
        }
        if (w.behind == 0) {
            EXPECT_LT(std::fabs(p.y), 150) << n;
        }
    }
    // Long-off and long-on stand beyond the bowler, the slips level with a keeper standing back.
    EXPECT_GT(pos[FA::LONG_OFF].y, FA::PITCH_LENGTH * 2);
    EXPECT_LT(pos[FA::SLIP_1].y, pos[FA::SLIP_3].y);
}

TEST(FieldingAttributeSets, SixFieldsForTheirPhases) {
    const auto pos = FA::DefaultFieldPositions();
    // Powerplay sets 0-1 may have two men out, the others five.
    const int maxOut[FA::FIELD_SET_COUNT] = {2, 2, 5, 5, 5, 5};
    for (int s = 0; s < FA::FIELD_SET_COUNT; s++) {
        const auto set = FA::DefaultFieldSet(s);
        ASSERT_GE(static_cast<int>(set.size()), FielderManager::DEFAULT_FIELDER_COUNT) << s;
        std::set<int> distinct(set.begin(), set.end());
        EXPECT_EQ(distinct.size(), set.size()) << "set " << s << " names a position twice";
        int out = 0, off = 0, leg = 0;
        for (auto id : set) {
            ASSERT_GE(id, 0);
            ASSERT_LT(id, FA::FIELD_POSITION_COUNT);
            const Vec2 p = pos[static_cast<size_t>(id)];
            out += Out(p) ? 1 : 0;
            (p.x > 0 ? off : leg)++;
        }
        EXPECT_LE(out, maxOut[s]) << "set " << s;
        EXPECT_GE(out, s < 2 ? 1 : 3) << "set " << s;
        // Nobody leaves a whole side of the field empty.
        EXPECT_GE(off, 3) << "set " << s;
        EXPECT_GE(leg, 3) << "set " << s;
    }
    // The boundary-saving sets protect more than the middle-overs sets.
    auto outOf = [&](int s) {
        int n = 0;
        for (auto id : FA::DefaultFieldSet(s)) n += Out(pos[static_cast<size_t>(id)]) ? 1 : 0;
        return n;
    };
    EXPECT_GE(outOf(4), outOf(2));
    EXPECT_GE(outOf(5), outOf(3));
}

TEST(FieldingAttributeSets, IndexBeyondTheFifthIsTheSixthAndBadEntriesAreRefused) {
    FA fa;
    EXPECT_EQ(&fa.FieldSet(5), &fa.FieldSet6);
    EXPECT_EQ(&fa.FieldSet(17), &fa.FieldSet6);
    EXPECT_EQ(&fa.FieldSet(-1), &fa.FieldSet6);
    EXPECT_EQ(&fa.FieldSet(0), &fa.FieldSet1);
    fa.FieldSet2 = {FA::SLIP_1, static_cast<FA::_FIELD_POSITION_ID>(55)};
    Vec2 p{7, 7};
    EXPECT_TRUE(fa.PositionFor(1, 0, p));
    EXPECT_EQ(p, fa.AllFieldPostions[FA::SLIP_1]);
    EXPECT_FALSE(fa.PositionFor(1, 1, p));  // names no position
    EXPECT_FALSE(fa.PositionFor(1, 2, p));  // the set is too short
    EXPECT_EQ(p, fa.AllFieldPostions[FA::SLIP_1]);
}

}  // namespace
