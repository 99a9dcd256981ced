/*
 * Keeps a small overhead map in which marker i stands for fielder i. Create makes the markers in
 * index order, and SetHUDFielderPosition later scales a ground position down and moves the marker
 * with that index.
 */
#include "fielding/FieldMiniGround.h"

#include <string>

#include "core/GameObject.h"
#include "ui/Widgets.h"

MiniGround* MiniGround::Create(GameObject* parent, int count, Vec2 size, const char* name) {
    if (!parent) return nullptr;
    GameObject* obj = parent->CreateChild(name);
    auto* map = obj->AddComponent<MiniGround>();
    map->MiniGroundSize = size;
    // A negative count would turn into a huge size_t here.
    map->FieldersPoint.reserve(static_cast<size_t>(count > 0 ? count : 0));
    for (int i = 0; i < count; i++) {
        GameObject* marker = obj->CreateChild("FielderPoint" + std::to_string(i));
        auto* img = marker->AddComponent<Image>();
        img->size = {5, 5};
        img->color = {1, 0.85f, 0.2f, 1};
        img->raycastTarget = false;
        map->FieldersPoint.push_back(marker);
    }
    return map;
}

Vec2 MiniGround::MiniPoint(Vec2 p, Vec2 size) {
    // Example: on a 120 by 88 map, x = 2293.2 is half of GROUND_WIDTH and gives 60.
    return {p.x / GROUND_WIDTH * size.x, p.y / GROUND_HEIGHT * size.y};
}

void MiniGround::SetHUDFielderPosition(int index, Vec2 actualFielderPosition) {
    if (index < 0 || index >= static_cast<int>(FieldersPoint.size())) return;
    GameObject* marker = FieldersPoint[static_cast<size_t>(index)];
    if (!marker) return;
    marker->localPosition = MiniPoint(actualFielderPosition, MiniGroundSize);
}
