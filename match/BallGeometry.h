#pragma once
// A rectangle on the ground plane (ground units), used for the stumps' target area and for the
// part of the field inside which the view does not follow the ball.
#include "core/Math.h"

struct GroundRect {
    float x = 0, y = 0;           // the corner with the smallest x and y
    float width = 0, height = 0;  // never negative

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    // Edges count as inside.
    bool Contains(Vec2 p) const { return p.x >= xMin() && p.x <= xMax() && p.y >= yMin() && p.y <= yMax(); }
};

namespace BallGeometry {
// The drawn size of something standing at ground y: it shrinks by `scaleFactor100p` for every
// 100 units further up the field.
inline float PerspectiveScale(float groundY, float scaleFactor100p) { return 1.0f + (groundY / -100.0f) * scaleFactor100p; }
}  // namespace BallGeometry
