/*
 * Moves the batsman sideways with the knob and checks that the knob's offset and the batsman's x
 * agree. Most drags call the handlers directly, with a first call that sets the starting point and
 * later ones that move; one goes through the input layer instead.
 */
#include "BattingTestScene.h"

class MovementControlTest : public BattingScene {
protected:
    // Drags the knob from window x 270 by DISTANCE in steps of STEP.
    void Drag(float distance, float step) {
        knob().OnDragBatsman(Vec2{270, 40});
        float sign = distance < 0 ? -1.0f : 1.0f;
        // The small allowance keeps rounding in the summed steps from dropping the last move.
        for (float d = step; d <= std::fabs(distance) + 1e-4f; d += step) knob().OnDragBatsman(Vec2{270 + sign * d, 40});
        knob().OnDragEnd();
    }
};

TEST_F(MovementControlTest, KnobStopsAtTheLastPlaceInsideItsRange) {
    struct Case {
        float distance, step, stopsAt;
    };
    // A move to -130 or 160 is refused, not clamped, so the knob keeps its last accepted place. By
    // sevens it reaches 154 and the next move, 161, is ignored; a single move of 160 leaves it at
    // 0.
    const Case cases[] = {{200, 10, 150}, {200, 1, 159}, {200, 7, 154}, {-200, 10, -120},
                          {-200, 1, -129}, {100, 25, 100}, {-130, 130, 0}, {160, 160, 0}};
    for (const auto& c : cases) {
        // Without this, the cases that expect 0 would still show the offset of the case before.
        knob().Reset();
        Drag(c.distance, c.step);
        EXPECT_FLOAT_EQ(knob().MoveOffset(), c.stopsAt) << c.distance << " by " << c.step;
        EXPECT_FLOAT_EQ(batsman->GetBatsmanPosition().x, c.stopsAt) << c.distance << " by " << c.step;
    }
}

TEST_F(MovementControlTest, EveryDragStartsFromZeroAndResetReturnsHome) {
    Drag(100, 10);
    ASSERT_FLOAT_EQ(knob().MoveOffset(), 100);
    const auto& placed = EventLog::GetInstance().Recent().back();
    EXPECT_EQ(placed["event"], "batsman_placed");
    EXPECT_FLOAT_EQ(placed["offset"].get<float>(), 100);
    knob().OnDragBatsman(Vec2{400, 40});  // a new drag: only notes where it began
    EXPECT_FLOAT_EQ(knob().MoveOffset(), 100);
    // The offset is 410 - 400 = 10 from the new start, not added to the earlier 100.
    knob().OnDragBatsman(Vec2{410, 40});
    EXPECT_FLOAT_EQ(knob().MoveOffset(), 10);
    knob().OnDragEnd();
    knob().Reset();
    EXPECT_FLOAT_EQ(knob().MoveOffset(), 0);
    EXPECT_FLOAT_EQ(batsman->GetBatsmanPosition().x, 0);
}

TEST_F(MovementControlTest, KnobFollowsTheFingerThroughItsDragHandler) {
    // A fresh panel hides the knob, so it is shown before the pointer goes down on it.
    knob().gameObject()->SetShown(true);
    // The knob rests at canvas (-45, -282): window (225, 198).
    Input::GetInstance().PointerDown(0, {225, 198});
    RunFrames(1);
    Input::GetInstance().PointerMove(0, {285, 200});
    RunFrames(1);
    EXPECT_FLOAT_EQ(knob().MoveOffset(), 60);
    EXPECT_FLOAT_EQ(batsman->GetBatsmanPosition().x, 60);
    Input::GetInstance().PointerUp(0, {285, 200});
    RunFrames(1);
    EXPECT_FALSE(knob().IsDragging());
    EXPECT_FALSE(batsman->isPlayingShot);  // paused between balls: the drag is no swipe
}

TEST_F(MovementControlTest, RangeIsInCanvasUnitsWhateverTheWindowSize) {
    // Twice the fixture's window in both directions, so two pixels make one canvas unit.
    Screen::SetSize(1080, 1920);
    knob().OnDragBatsman(Vec2{540, 80});
    knob().OnDragBatsman(Vec2{740, 80});  // 200 window pixels = 100 canvas units
    EXPECT_FLOAT_EQ(knob().MoveOffset(), 100);
    knob().OnDragBatsman(Vec2{860, 80});  // 160: outside
    EXPECT_FLOAT_EQ(knob().MoveOffset(), 100);
}
