/*
 * Helpers for screen builders: each creates a named child under the given parent, places it by
 * local position and attaches one widget, which the parent's object tree then holds.
 */
#include "scenes/SceneParts.h"

#include "core/GameObject.h"
#include "ui/Widgets.h"

namespace ui {
// Returns the object rather than its image, so callers can set a draw layer or hang children on
// it; the other two return the widget.
GameObject* Panel(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size, Color colour) {
    GameObject* o = parent->CreateChild(name);
    o->localPosition = pos;
    auto* img = o->AddComponent<Image>();
    img->size = size;
    img->color = colour;
    return o;
}

Image* Picture(GameObject* parent, const std::string& name, const std::string& sprite, Vec2 pos) {
    GameObject* o = parent->CreateChild(name);
    o->localPosition = pos;
    auto* img = o->AddComponent<Image>();
    img->SetSprite(Resources::LoadSprite(sprite));
    return img;
}

Text* Label(GameObject* parent, const std::string& name, const std::string& text, Vec2 pos, Vec2 size,
            float fontSize, Color colour, bool bold) {
    GameObject* o = parent->CreateChild(name);
    o->localPosition = pos;
    auto* t = o->AddComponent<Text>();
    t->text = text;
    t->size = size;
    t->fontSize = fontSize;
    t->color = colour;
    t->bold = bold;
    return t;
}
}  // namespace ui
