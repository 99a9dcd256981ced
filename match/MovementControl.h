#pragma once
// The sideways movement knob, shown between balls: dragging it moves the striker across the
// crease. The offset is measured from where the current drag began.
#include "core/Component.h"
#include "core/Math.h"

class Image;
class BatsmanManager;

class MovementControl : public Component {
public:
    // The knob's reach: an offset strictly inside (MIN_OFFSET, MAX_OFFSET) is taken.
    static constexpr float MIN_OFFSET = -130.0f;
    static constexpr float MAX_OFFSET = 160.0f;

    Image* MoveIndecator = nullptr;  // the knob

    // The knob's drag event (raised repeatedly while dragged); reads the first touch.
    void OnDragBatsman();
    // The same with the drag's window position (what the knob's DragHandler reports).
    void OnDragBatsman(Vec2 windowPos);
    void OnDragEnd();
    // The striker's sideways offset: the knob's local x.
    float MoveOffset() const;
    void Reset();

    bool IsDragging() const { return started; }

private:
    // The striker the knob places: the one of the panel it belongs to.
    BatsmanManager* Striker() const;
    bool started = false;
    Vec2 startPos;
};
