#pragma once
// The swipe that plays a shot: a touch anywhere on the screen whose direction picks the shot and
// whose length sets its power. While the finger moves, an arrow drawn from the batsman shows the
// direction and length (a ground arrow for grounded and defensive shots, a shadow with an arched
// arrow for lofted ones). Fed once per frame from the first touch.
#include "core/Component.h"
#include <cstdint>

#include "core/Math.h"

class Image;
class BattingControl;
class BatsmanManager;

class SwipeControl : public Component {
public:
    // A touch has to travel more than this (window pixels) to count as a swipe.
    static constexpr float kSwipeThreshold = 10.0f;

    // The last swipe's length in window pixels (read-only; stays after the swipe ends).
    const float& SwipeDistance = swipeLength;
    // Whether swiping is allowed (Reset allows it again).
    bool& isSwipeEnable = shotSwipeEnable;

    // Scene pictures. The arrows are drawn pointing along +x from their pivot.
    Image* normalArrow = nullptr;        // grounded and defensive shots
    Image* loftedArrowShadow = nullptr;  // lofted shots: the ball's ground track
    Image* arrow_d0 = nullptr;           // lofted arrow for flat directions
    Image* arrow_d45 = nullptr;          // ... diagonal
    Image* arrow_d90 = nullptr;          // ... steep

    void Reset();
    void OnTouchBegan(Vec2 point);
    void OnTouchMove(Vec2 point);
    // LIFTEDAT: the game moment the finger came off (negative: now). The shot is timed from it,
    // so neither the rendered frame rate nor a release held over to the next frame moves the
    // swing against the ball.
    void OnTouchEnd(Vec2 point, double liftedAt = -1);

    // The lofted arrow drawing for a swipe angle A (degrees, -180..180).
    Image* LoftedArrowFor(float a) const;
    // Direction of FROM -> TO in degrees, 0 right, 90 up, -180..180.
    static float SwipeAngle(Vec2 from, Vec2 to);

    // Read by tests and the bot.
    bool IsPressed() const { return isPressed; }
    Image* CurrentLoftedArrow() const { return loftedArrow; }
    Image* CurrentIndicator() const { return directionIndicator; }
    Vec3 PositionOffset() const { return positionOffset; }

protected:
    void Created() override;
    void Frame() override;

private:
    bool Blocked() const;
    BattingControl* Panel() const;
    // The panel's striker.
    BatsmanManager* Striker() const;
    bool LoftedSelected() const;
    void PlaceAt(Image* img, Vec3 groundPos) const;
    static void ScaleTo(Image* img, float length, bool flipY);

    Vec2 swipeStart, swipeEnd;
    Vec3 positionOffset;
    float swipeLength = 0;
    bool isPressed = false;
    bool shotSwipeEnable = true;
    Image* loftedArrow = nullptr;
    Image* directionIndicator = nullptr;
    // The touch now followed began while swiping was allowed; moves and ends of a touch whose
    // start was ignored (paused, mid-shot) must not measure from an old start point.
    bool tracking = false;
};
