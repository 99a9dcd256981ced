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

// Inside the thirty-yard circle: near one of the two sets of stumps or beside the pitch between them.
bool InsideCircle(Vec2 p) {
    float y = p.y < 0 ? 0 : (p.y > FA::PITCH_LENGTH ? FA::PITCH_LENGTH : p.y);
    return Vec2::Distance(p, {0, y}) <= FA::INNER_CIRCLE_RADIUS;
}

TEST(FieldingAttributePositions, BoundaryIsAbout65To70Metres) {
    EXPECT_GE(FA::RECOMMENDED_GROUND_SIZE.x / FA::UNITS_PER_METRE, 65);
    EXPECT_LE(FA::RECOMMENDED_GROUND_SIZE.x / FA::UNITS_PER_METRE, 70);
    EXPECT_GE(FA::RECOMMENDED_GROUND_SIZE.y / FA::UNITS_PER_METRE, 65);
    EXPECT_LE(FA::RECOMMENDED_GROUND_SIZE.y / FA::UNITS_PER_METRE, 70);
}

TEST(FieldingAttributePositions, DeepFieldersStandJustInsideTheRopeAndTheRingInsideTheCircle) {
    const auto pos = FA::DefaultFieldPositions();
    for (int id = 0; id < FA::FIELD_POSITION_COUNT; id++) {
        const Vec2 p = pos[static_cast<size_t>(id)];
        const bool deep = id >= FA::LONG_ON || id == FA::DEEP_SLIP;
        EXPECT_LT(RopeFraction(p), 1) << FA::PositionName(id);
        if (id >= FA::LONG_ON) {
            EXPECT_GT(RopeFraction(p), 0.9f) << FA::PositionName(id) << " is not on the boundary";
            EXPECT_FALSE(InsideCircle(p)) << FA::PositionName(id);
        } else if (!deep && id != FA::SHORT_THIRD_MAN) {
            EXPECT_TRUE(InsideCircle(p)) << FA::PositionName(id) << " is outside the ring";
        }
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
            out += InsideCircle(p) ? 0 : 1;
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
        for (auto id : FA::DefaultFieldSet(s)) n += InsideCircle(pos[static_cast<size_t>(id)]) ? 0 : 1;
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
