#pragma once
// Where the pitch and the rope lie on the ground (ground units, 25 to the metre): one value the
// match scene fills from its layout and hands to every actor that needs it when it sets the
// match up. A default value is a pitch with the striker's stumps at y = -280 and no rope (a lone
// actor in a test).
#include "core/Math.h"

struct PitchGeometry {
    // The drawn depth of the game's ground: 2.27 % smaller for every 100 units up the field.
    static constexpr float kGroundPerspective = 0.0227f;

    float strikerStumpsY = -280;  // the striker's stumps; the fielding positions are measured from them
    float batLineY = -338;        // the middle of the hitting band in front of the striker
    float hitBandHalf = 80;       // the band runs from batLineY - hitBandHalf to batLineY + hitBandHalf
    float keeperLineY = -400;     // where the keeper takes a ball that passes the bat
    float perspective = kGroundPerspective;  // how much smaller a thing is drawn for every 100 units up the field
    // The rope: an ellipse with this centre and these half-axes. A zero size is no rope.
    Vec2 ropeCentre{0, 0};
    Vec2 ropeSize{0, 0};

    bool HasRope() const { return ropeSize.x > 0 && ropeSize.y > 0; }
    // True beyond the rope (a point on it is inside); never without a rope.
    bool OutsideRope(Vec2 pos) const {
        if (!HasRope()) return false;
        float dx = (pos.x - ropeCentre.x) / ropeSize.x;
        float dy = (pos.y - ropeCentre.y) / ropeSize.y;
        return dx * dx + dy * dy > 1;
    }
    // The drawn size of something standing at ground y.
    float PerspectiveScale(float groundY) const { return 1.0f + (groundY / -100.0f) * perspective; }
};
