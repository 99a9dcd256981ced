#include "render/Renderer.h"
#include "ui/Widgets.h"

void DrawList::Collect() {
    items.clear();
    ForEachGraphic([&](Graphic& g, const Affine2& world) { items.push_back({&g, world}); });
}
