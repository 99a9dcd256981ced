/*
 * Checks how a touch drag becomes a cricket shot, from the first touch point through the arrow
 * preview to the release that plays it. Swipes are fed in either as separate began, move and end
 * calls, so that the state in between can be checked, or through helpers that run a whole swipe.
 * The outcome is read from the batsman's animation, the event log and the arrow images. A swipe
 * counts only while the game is running and no earlier shot is in progress, so the fixture
 * unpauses first and tests reset the batsman between shots.
 */
#include "BattingTestScene.h"

using BC = BattingControl;

class SwipeControlTest : public BattingScene {
protected:
    // The base set-up has to run before the unpause, and without the unpause the swipes in these
    // tests would be ignored.
    void SetUp() override {
        BattingScene::SetUp();
        Unpause();
    }
    // The count covers the whole log, so callers take it before a swipe and compare afterwards.
    int shotsPlayed() { return EventLog::GetInstance().Count("shot_played"); }
    bool anyArrowShown() {
        for (Image* img : {swipe().normalArrow, swipe().loftedArrowShadow, swipe().arrow_d0, swipe().arrow_d45,
                           swipe().arrow_d90})
            if (img->gameObject()->IsShownSelf()) return true;
        return false;
    }
};

TEST_F(SwipeControlTest, OnlyASwipeLongerThanTenPixelsPlaysAShot) {
    struct Case {
        Vec2 move;
        bool plays;
    };
    // The limit is on the straight-line length and is exclusive: {6, 8} is exactly 10 px long and
    // plays nothing, while {-8, 6.5} is about 10.3 px and plays, although neither of its parts
    // reaches 10.
    const Case cases[] = {{{0, 0}, false},  {{0, 10}, false}, {{6, 8}, false},   {{0, 10.5f}, true},
                          {{-8, 6.5f}, true}, {{0, 200}, true}, {{-150, -150}, true}};
    for (const auto& c : cases) {
        // Clears the shot left by the previous case; a swipe made during a shot is ignored, so the
        // next case would fail without this.
        batsman->Reset();
        const int before = shotsPlayed();
        SwipeByTouch({270, 300}, Vec2{270, 300} + c.move);
        EXPECT_EQ(shotsPlayed() - before, c.plays ? 1 : 0) << c.move.x << "," << c.move.y;
        EXPECT_EQ(batsman->isPlayingShot, c.plays) << c.move.x << "," << c.move.y;
        // Holds for both outcomes: once the finger is up, the arrows are gone and the shot type
        // button is back, whether or not a shot was played.
        EXPECT_FALSE(anyArrowShown());
        EXPECT_TRUE(batting->ShotTypeButton->IsShownSelf());
    }
}

TEST_F(SwipeControlTest, SwipeDirectionPicksTheShotAndItsLengthStays) {
    // The batsman starts on LOFTED, and two presses of the switch are needed to reach GROUNDED.
    batting->SetShotButtonStateSwitch();
    batting->SetShotButtonStateSwitch();  // GROUNDED
    SwipeByTouch({270, 300}, {270, 520});
    EXPECT_EQ(batsman->CurrentAnimId, BatsmanManager::NORMAL_STRAIGHT_DRIVE);
    EXPECT_FLOAT_EQ(swipe().SwipeDistance, 220);
    const auto& e = EventLog::GetInstance().Recent().back();
    EXPECT_EQ(e["event"], "shot_played");
    EXPECT_FLOAT_EQ(e["angle"].get<float>(), 90);
    EXPECT_FLOAT_EQ(e["length"].get<float>(), 220);

    batsman->Reset();
    SwipeDirect({300, 300}, {200, 200});  // down-left
    EXPECT_EQ(batsman->CurrentAnimId, BatsmanManager::NORMAL_SWEEP);
}

TEST_F(SwipeControlTest, NothingHappensWhilePausedOrMidShot) {
    controller->SetPauseState(true);
    swipe().OnTouchBegan({270, 300});
    swipe().OnTouchMove({270, 400});
    EXPECT_FALSE(anyArrowShown());
    EXPECT_TRUE(batting->ShotTypeButton->IsShownSelf());
    swipe().OnTouchEnd({270, 400});
    EXPECT_FALSE(batsman->isPlayingShot);

    Unpause();
    SwipeDirect({270, 300}, {270, 400});
    // An assert, because the rest of the test means nothing unless a shot is now in progress. The
    // batsman is deliberately not reset before the next swipe.
    ASSERT_EQ(batsman->CurrentAnimId, BatsmanManager::LOFTED_STRAIGHT_DRIVE);
    const int before = shotsPlayed();
    SwipeDirect({270, 300}, {400, 300});  // the first shot is still being played
    EXPECT_EQ(batsman->CurrentAnimId, BatsmanManager::LOFTED_STRAIGHT_DRIVE);
    EXPECT_EQ(shotsPlayed(), before);
    EXPECT_FALSE(anyArrowShown());
}

TEST_F(SwipeControlTest, SwipeCutOffByAPauseLeavesNoArrowAndNoShot) {
    swipe().OnTouchBegan({270, 300});
    swipe().OnTouchMove({270, 400});
    ASSERT_TRUE(anyArrowShown());
    ASSERT_FALSE(batting->ShotTypeButton->IsShownSelf());
    // The pause falls between move and end, so the touch end arrives while paused. It must still
    // leave the arrow hidden, but must not play the 100 px swipe.
    controller->SetPauseState(true);
    swipe().OnTouchEnd({270, 400});
    EXPECT_FALSE(anyArrowShown());
    EXPECT_FALSE(batsman->isPlayingShot);
}

TEST_F(SwipeControlTest, TouchThatBeganWhilePausedIsNotMeasuredFromAnOldStart) {
    // Leaves (100, 100) behind as a start point. If the later move were measured from it, the
    // swipe would be about 264 px long and would play a shot.
    SwipeDirect({100, 100}, {100, 300});
    batsman->Reset();
    controller->SetPauseState(true);
    swipe().OnTouchBegan({270, 300});  // ignored
    Unpause();
    swipe().OnTouchMove({272, 301});  // far from the old start, 2 px from this touch's start
    swipe().OnTouchEnd({272, 301});
    EXPECT_FALSE(batsman->isPlayingShot);
    EXPECT_FALSE(anyArrowShown());
}

TEST_F(SwipeControlTest, LoftedArrowDrawingFollowsTheSwipeAngle) {
    struct Case {
        float a;
        int drawing;  // 0, 45, 90
    };
    // The bands depend on the size of the angle, not its sign: up to 30 gives drawing 0, above 30
    // to 75 gives 45, above 75 to 105 gives 90, above 105 to 150 gives 45, and beyond that 0
    // again. Each upper limit belongs to the band below it, so 75 is still 45 but 75.5 is 90.
    const Case cases[] = {{0, 0},       {30, 0},     {30.5f, 45},  {75, 45},   {75.5f, 90},   {90, 90},
                          {105, 90},    {105.5f, 45}, {150, 45},   {151, 0},   {180, 0},      {-30, 0},
                          {-30.5f, 45}, {-75, 45},   {-75.5f, 90}, {-105, 90}, {-105.5f, 45}, {-150, 45},
                          {-150.5f, 0}, {-180, 0}};
    for (const auto& c : cases) {
        Image* want = c.drawing == 0 ? swipe().arrow_d0 : c.drawing == 45 ? swipe().arrow_d45 : swipe().arrow_d90;
        EXPECT_EQ(swipe().LoftedArrowFor(c.a), want) << c.a;
    }
}

TEST_F(SwipeControlTest, LoftedArrowIsDrawnFromTheBatsmanAlongTheSwipe) {
    ASSERT_EQ(batting->ShotTypeSelection, BC::LOFTED);
    // The batsman is dragged before his position is read, so the arrows are compared with where he
    // stands now, not with the touch point at (300, 300).
    knob().OnDragBatsman(Vec2{270, 40});
    knob().OnDragBatsman(Vec2{310, 40});
    const Vec2 figure = batsman->curBatsmanAnim->gameObject()->WorldPosition();
    swipe().OnTouchBegan({300, 300});
    // 120 degrees, 100 px long.
    const Vec2 end{300 - 50.0f, 300 + 86.60254f};
    swipe().OnTouchMove(end);
    Image* shadow = swipe().loftedArrowShadow;
    Image* arch = swipe().arrow_d45;
    EXPECT_EQ(swipe().CurrentIndicator(), shadow);
    EXPECT_EQ(swipe().CurrentLoftedArrow(), arch);
    EXPECT_TRUE(shadow->gameObject()->IsShownSelf());
    EXPECT_TRUE(arch->gameObject()->IsShownSelf());
    EXPECT_FALSE(swipe().arrow_d0->gameObject()->IsShownSelf());
    EXPECT_FALSE(swipe().normalArrow->gameObject()->IsShownSelf());
    EXPECT_FALSE(batting->ShotTypeButton->IsShownSelf());
    EXPECT_NEAR(shadow->gameObject()->localRotation, 120, 1e-3f);
    // Both axes are scaled by swipe length over image width, so the picture keeps its proportions
    // while its length matches the 100 px swipe.
    EXPECT_NEAR(shadow->gameObject()->localScale.x, 100 / shadow->size.x, 1e-4f);
    EXPECT_NEAR(shadow->gameObject()->localScale.y, 100 / shadow->size.x, 1e-4f);
    // Past the vertical the arch is mirrored so it still bulges upwards.
    EXPECT_NEAR(arch->gameObject()->localScale.y, -100 / arch->size.x, 1e-4f);
    for (Image* img : {shadow, arch}) {
        Vec2 at = img->gameObject()->WorldPosition();
        EXPECT_NEAR(at.x, figure.x, 1e-3f);
        EXPECT_NEAR(at.y, figure.y, 1e-3f);
    }
    // Steepening the swipe swaps the drawing.
    swipe().OnTouchMove({300, 420});
    EXPECT_EQ(swipe().CurrentLoftedArrow(), swipe().arrow_d90);
    EXPECT_TRUE(swipe().arrow_d90->gameObject()->IsShownSelf());
    EXPECT_FALSE(arch->gameObject()->IsShownSelf());
    // A swipe of exactly 90 degrees is not yet past the vertical, so the drawing is not mirrored.
    EXPECT_GT(swipe().arrow_d90->gameObject()->localScale.y, 0);
    swipe().OnTouchEnd({300, 420});
    EXPECT_EQ(batsman->CurrentAnimId, BatsmanManager::LOFTED_STRAIGHT_DRIVE);
    EXPECT_FALSE(swipe().arrow_d90->gameObject()->IsShownSelf());
    EXPECT_TRUE(batting->ShotTypeButton->IsShownSelf());
}

TEST_F(SwipeControlTest, GroundedSwipeShowsTheGroundArrowOnly) {
    batting->SetShotButtonStateSwitch();
    batting->SetShotButtonStateSwitch();  // GROUNDED
    swipe().OnTouchBegan({300, 300});
    swipe().OnTouchMove({300, 305});  // not a swipe yet
    EXPECT_FALSE(anyArrowShown());
    // The same touch goes on from 5 px to 80 px, so the arrow appears as soon as the length passes
    // the limit, without a new touch.
    swipe().OnTouchMove({380, 300});
    EXPECT_TRUE(swipe().normalArrow->gameObject()->IsShownSelf());
    for (Image* img : {swipe().loftedArrowShadow, swipe().arrow_d0, swipe().arrow_d45, swipe().arrow_d90})
        EXPECT_FALSE(img->gameObject()->IsShownSelf());
    EXPECT_NEAR(swipe().normalArrow->gameObject()->localRotation, 0, 1e-4f);
    EXPECT_NEAR(swipe().normalArrow->gameObject()->localScale.x, 80 / swipe().normalArrow->size.x, 1e-4f);
}
