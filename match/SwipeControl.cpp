/*
 * Follows touch 0 through one swipe and turns it into a shot. Frame passes each phase on: the
 * start fixes the origin and picks the arrow, moves past the threshold stretch and turn it and set
 * isPressed, and the end hands the angle and lift time to the panel's PlayShot, then calls Reset.
 * Each handler asks Blocked first, and tracking ties moves and ends to a start that was accepted.
 * Panel and striker are looked up on each call, not stored.
 */
#include "match/SwipeControl.h"

#include <cmath>

#include "animation/AnimationManager.h"
#include "core/GameObject.h"
#include "core/Time.h"
#include "input/Input.h"
#include "match/BatsmanManager.h"
#include "match/BattingControl.h"
#include "match/GamePlayController.h"
#include "ui/Widgets.h"

namespace {
void Hide(Image* img) {
    if (!img) return;
    // The zero scale stays until the next ScaleTo, so an arrow shown again has no size before a
    // swipe length is applied.
    img->gameObject()->localScale = {0, 0};
    img->gameObject()->SetShown(false);
}
}  // namespace

void SwipeControl::Created() {
    // Our input layer already reports the mouse as touch 0, so there is nothing to switch on.
}

float SwipeControl::SwipeAngle(Vec2 from, Vec2 to) {
    Vec2 d = to - from;
    return std::atan2(d.y, d.x) * 180.0f / 3.14159265358979f;
}

BattingControl* SwipeControl::Panel() const { return BattingControl::Of(gameObject()); }

BatsmanManager* SwipeControl::Striker() const {
    BattingControl* bc = Panel();
    return bc ? bc->Batsman.Get() : nullptr;
}

bool SwipeControl::LoftedSelected() const {
    BattingControl* bc = Panel();
    // Grounded and defensive shots both count as not lofted, and so does a missing panel, which
    // leads to the ground arrow.
    return bc && bc->ShotTypeSelection == BattingControl::LOFTED;
}

bool SwipeControl::Blocked() const {
    if (!shotSwipeEnable) return true;
    auto* gc = GamePlayController::GetInstance();
    // Outside a match there is nobody to bat; while the field stands still nobody bats either.
    if (!gc || gc->CheckBallHit()) return true;
    BatsmanManager* striker = Striker();
    // Without a striker this yields false, so the swipe is still followed and its arrows are
    // placed from the zero position.
    return striker && (striker->gameObject()->IsPaused() || striker->isPlayingShot);
}

Image* SwipeControl::LoftedArrowFor(float a) const {
    // The steep band has to be tested first because it lies inside the diagonal one. An angle of
    // 90 gives arrow_d90, 120 gives arrow_d45 and 170 gives arrow_d0. Lower bounds are open and
    // upper ones closed above the axis, mirrored below it, so 75 and -75 are both diagonal.
    if ((a > 75 && a <= 105) || (a >= -105 && a < -75)) return arrow_d90;
    if ((a > 30 && a <= 150) || (a >= -150 && a < -30)) return arrow_d45;
    return arrow_d0;
}

void SwipeControl::PlaceAt(Image* img, Vec3 groundPos) const {
    if (!img) return;
    // The arrow starts at the batsman, wherever in the hierarchy the arrows are kept.
    BatsmanManager* striker = Striker();
    const AnimationManager* figure = striker ? striker->curBatsmanAnim : nullptr;
    const GameObject* ground = figure ? figure->gameObject()->Parent() : nullptr;
    // The position is taken as local to the parent of the batsman's current figure and converted
    // to world space; with no figure or parent it is used as it stands.
    Vec2 world = ground ? ground->WorldTransform().Apply({groundPos.x, groundPos.y}) : Vec2{groundPos.x, groundPos.y};
    img->gameObject()->SetWorldPosition(world);
}

void SwipeControl::ScaleTo(Image* img, float length, bool flipY) {
    if (!img) return;
    // An image of no width counts as 1 wide, which avoids dividing by zero. A 120 pixel swipe on a
    // 60 wide image gives scale 2 on both axes, so the arrow thickens as it lengthens.
    float w = img->size.x > 0 ? img->size.x : 1.0f;
    float s = length / w;
    img->gameObject()->localScale = {s, flipY ? -s : s};
}

void SwipeControl::Frame() {
    Input& in = Input::GetInstance();
    if (in.TouchCount() < 1) return;
    const Touch& t = in.GetTouch(0);
    switch (t.phase) {
        case TouchPhase::Began: OnTouchBegan(t.position); break;
        case TouchPhase::Moved: OnTouchMove(t.position); break;
        case TouchPhase::Ended: OnTouchEnd(t.position, t.time); break;
        case TouchPhase::Stationary: break;
    }
}

void SwipeControl::OnTouchBegan(Vec2 point) {
    if (Blocked()) return;
    tracking = true;
    swipeStart = point;
    swipeLength = 0;
    BatsmanManager* striker = Striker();
    // Read once per swipe, so the arrows keep their origin even if the batsman moves while the
    // finger is down.
    positionOffset = striker ? striker->GetBatsmanPosition() : Vec3{};
    if (LoftedSelected()) {
        directionIndicator = loftedArrowShadow;
        if (!loftedArrow) loftedArrow = arrow_d0;
        PlaceAt(loftedArrow, positionOffset);
    } else {
        directionIndicator = normalArrow;
    }
    PlaceAt(directionIndicator, positionOffset);
}

void SwipeControl::OnTouchMove(Vec2 point) {
    if (Blocked() || !tracking) return;
    swipeLength = Vec2::Distance(swipeStart, point);
    if (swipeLength <= kSwipeThreshold) return;
    const bool lofted = LoftedSelected();
    if (directionIndicator && !directionIndicator->gameObject()->IsShownSelf()) {
        directionIndicator->gameObject()->SetShown(true);
        if (lofted && loftedArrow) loftedArrow->gameObject()->SetShown(true);
    }
    const float a = SwipeAngle(swipeStart, point);
    if (directionIndicator) {
        ScaleTo(directionIndicator, swipeLength, false);
        directionIndicator->gameObject()->localRotation = a;
    }
    if (lofted) {
        Image* drawing = LoftedArrowFor(a);
        // Only the drawing current at the touch's start was placed there, so a newly chosen one
        // must be positioned before it is shown.
        if (drawing != loftedArrow) {
            if (loftedArrow) loftedArrow->gameObject()->SetShown(false);
            loftedArrow = drawing;
            PlaceAt(loftedArrow, positionOffset);
            if (loftedArrow) loftedArrow->gameObject()->SetShown(true);
        }
        if (loftedArrow) {
            loftedArrow->gameObject()->localRotation = a;
            // Turned past the vertical the arch would hang upside down; mirror it back.
            ScaleTo(loftedArrow, swipeLength, a > 90 || a <= -90);
        }
    }
    isPressed = true;
    if (BattingControl* bc = Panel()) bc->SetUIControlState(false);
}

void SwipeControl::OnTouchEnd(Vec2 point, double liftedAt) {
    if (Blocked()) {
        // The swipe was cut off (paused, or the ball got hit meanwhile): no shot, and no arrow
        // left standing on the field.
        if (tracking) {
            // Cleared by hand because Reset would also set shotSwipeEnable back to true and so
            // lift a block that is still wanted.
            tracking = false;
            isPressed = false;
            Hide(directionIndicator);
            for (Image* img : {normalArrow, loftedArrowShadow, arrow_d0, arrow_d45, arrow_d90}) Hide(img);
        }
        return;
    }
    if (!tracking) return;
    if (isPressed) {
        swipeEnd = point;
        // PlayShot receives no length, so swipeLength, readable through SwipeDistance, must hold
        // the final value before the call.
        swipeLength = Vec2::Distance(swipeStart, swipeEnd);
        const float a = SwipeAngle(swipeStart, swipeEnd);
        BattingControl* bc = Panel();
        if (bc) {
            bc->PlayShot(a, liftedAt);
            bc->SetUIControlState(true);
        }
    }
    Reset();
}

void SwipeControl::Reset() {
    isPressed = false;
    shotSwipeEnable = true;
    tracking = false;
    // Every drawing is cleared, not only the current type's: the type may have changed since the
    // arrows were put up.
    Hide(directionIndicator);
    for (Image* img : {normalArrow, loftedArrowShadow, arrow_d0, arrow_d45, arrow_d90}) Hide(img);
}
