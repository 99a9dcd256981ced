/*
 * Each builder goes through AddChild, which creates the child and sets its local position; the
 * others then put one Image or Text on it, fill in its fields and hand back a plain pointer for
 * further changes.
 */
#include "ui/UiBuild.h"

#include "core/GameObject.h"
#include "resources/Resources.h"
#include "ui/Widgets.h"

namespace ui {
GameObject* AddChild(GameObject* parent, const std::string& name, Vec2 pos) {
    GameObject* o = parent->CreateChild(name);
    o->localPosition = pos;
    return o;
}

Image* AddImage(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size, Color colour) {
    auto* img = AddChild(parent, name, pos)->AddComponent<Image>();
    img->size = size;
    img->color = colour;
    return img;
}

GameObject* Panel(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size, Color colour) {
    return AddImage(parent, name, pos, size, colour)->gameObject();
}

Image* Picture(GameObject* parent, const std::string& name, const std::string& sprite, Vec2 pos) {
    auto* img = AddChild(parent, name, pos)->AddComponent<Image>();
    // SetSprite also takes over the picture's size by default, so a 120 x 80 sprite gives a 120 x
    // 80 element; with a null sprite the size would stay at 100 x 100.
    img->SetSprite(Resources::LoadSprite(sprite));
    return img;
}

Text* Label(GameObject* parent, const std::string& name, const std::string& text, Vec2 pos, Vec2 size,
            float fontSize, Color colour, bool bold) {
    auto* t = AddChild(parent, name, pos)->AddComponent<Text>();
    t->text = text;
    t->size = size;
    t->fontSize = fontSize;
    t->color = colour;
    t->bold = bold;
    return t;
}
}  // namespace ui
