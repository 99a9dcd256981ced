// The ball cycle controller's own rules: timing classes by lateness and the boundary ellipse.
#include <gtest/gtest.h>

#include "hud/BallResult.h"
#include "match/GamePlayController.h"

TEST(GamePlayControllerTest, LatenessGivesTheTimingClass) {
    // k is the shot's contact frame minus the frame showing when the ball is met, so above zero
    // the bat has yet to arrive. Both sides of each class edge are tried, such as 4 and 3.
    const std::pair<int, BallResult::_HIT_TIMING> cases[] = {
        {9, BallResult::LATE},        {4, BallResult::LATE},       {3, BallResult::JUST_LATE},
        {2, BallResult::JUST_LATE},   {1, BallResult::PERFECT},    {0, BallResult::PERFECT},
        {-1, BallResult::PERFECT},    {-2, BallResult::JUST_EARLY}, {-3, BallResult::JUST_EARLY},
        {-4, BallResult::EARLY},      {-12, BallResult::EARLY},
    };
    for (auto [k, want] : cases) EXPECT_EQ(GamePlayController::TimingFor(k), want) << "k = " << k;
}

TEST(GamePlayControllerTest, TheRopeIsAnEllipseAndAPointOnItIsInside) {
    struct Probe : GamePlayController {};  // the controller without a scene
    Probe gc;
    // This has to come before SetPitch, as the rope set below would put the point out.
    EXPECT_FALSE(gc.CheckPositionOutOfBoundary({1e6f, -1e6f}));  // no rope: nothing is out
    PitchGeometry pitch;
    pitch.ropeCentre = {0, 100};
    pitch.ropeSize = {400, 300};
    gc.SetPitch(pitch);
    // ropeSize holds half-axes, not full widths: from centre y 100 the rope reaches 100 + 300 =
    // 400 and 100 - 300 = -200.
    const std::pair<Vec2, bool> cases[] = {
        {{0, 399}, false}, {{0, 400}, false}, {{0, 401}, true}, {{0, -200}, false},
        {{0, -201}, true}, {{400, 100}, false}, {{401, 100}, true}, {{0, 100}, false},
    };
    for (auto [pos, out] : cases)
        EXPECT_EQ(gc.CheckPositionOutOfBoundary(pos), out) << pos.x << ", " << pos.y;
}
