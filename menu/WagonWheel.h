#pragma once
// A wagon wheel: a small picture of the ground (the rope's ellipse and the pitch) with one line
// from the striker's stumps to where each scoring shot went, coloured by its runs (1 to 3, 4, 6),
// and a cross for each wicket where it fell. Its lines are made as they are first needed (on a
// menu screen, never in a match) and kept for the next showing.
#include <vector>

#include "core/Color.h"
#include "core/Component.h"
#include "core/Math.h"

class GameObject;
class Image;

class WagonWheel : public Component {
public:
    // One shot or wicket, in ground metres from the striker's stumps (x across, y up the field).
    struct Mark {
        float x = 0, y = 0;
        int runs = 0;
        bool wicket = false;
    };
    // The rope: 82 m square of the wicket, its centre 1.6 m behind the stumps, 66.4 m from the
    // centre to the straight and the fine rope.
    static constexpr float kRopeX = 82.0f, kRopeY = 66.4f, kCentreBehind = 1.6f;
    static const Color kSingles, kFour, kSix, kWicket;

    // Pixels on the drawn ground per metre; the striker's stumps' place on it.
    float pixelsPerMetre = 1;
    Vec2 stumps;

    void Show(const std::vector<Mark>& marks);
    int LinesShown() const { return linesShown; }
    int WicketsShown() const { return wicketsShown; }
    // Where a mark at ground metres (X, Y) is drawn, in this object's own units.
    Vec2 Place(float x, float y) const { return {stumps.x + x * pixelsPerMetre, stumps.y + y * pixelsPerMetre}; }

    // A wheel WIDTH across under PARENT at POS.
    static WagonWheel* Build(GameObject* parent, const char* name, Vec2 pos, float width);

private:
    Image* Line(int i);
    GameObject* Cross(int i);
    GameObject* lineLayer = nullptr;
    GameObject* crossLayer = nullptr;
    std::vector<Image*> lines;
    std::vector<GameObject*> crosses;
    int linesShown = 0;
    int wicketsShown = 0;
};
