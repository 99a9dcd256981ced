#pragma once
// The fielders' mini-map in the match display: one marker per fielder, placed at the scaled-down
// ground position of that fielder.
#include <vector>

#include "core/Component.h"
#include "core/Math.h"

class GameObject;

class MiniGround : public Component {
public:
    // The whole drawn ground, in ground units, that the mini-map shows.
    static constexpr float GROUND_WIDTH = 4586.4f;
    static constexpr float GROUND_HEIGHT = 3376.8f;

    std::vector<GameObject*> FieldersPoint;  // marker per fielder index (scene value)
    Vec2 MiniGroundSize{120, 88};            // mini-map size in its own units (scene value)

    // Builds a mini-map object NAME under PARENT with COUNT round markers.
    static MiniGround* Create(GameObject* parent, int count, Vec2 size, const char* name = "MiniGround");

    // Moves marker INDEX to the mini-map point of ground position P (an unknown index does nothing).
    void SetHUDFielderPosition(int index, Vec2 actualFielderPosition);
    // The mini-map point of a ground position for a map of SIZE.
    static Vec2 MiniPoint(Vec2 p, Vec2 size);
};
