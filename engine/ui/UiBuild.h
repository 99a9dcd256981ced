#pragma once
// Building canvas objects by hand: a named child at a position with an Image or a Text on it.
// Positions and sizes are canvas units relative to the parent, as everywhere on the canvas.
#include <string>

#include "core/Color.h"
#include "core/Math.h"

class GameObject;
class Image;
class Text;

namespace ui {
// A child of PARENT called NAME, placed at POS.
GameObject* AddChild(GameObject* parent, const std::string& name, Vec2 pos);
// A child with a sprite-less Image of SIZE: a plain rectangle of COLOUR until a sprite is set.
Image* AddImage(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size, Color colour = Color::White());
// The same, handing back the child rather than its Image.
GameObject* Panel(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size, Color colour);
// A child showing the sprite at resource path SPRITE at its native size.
Image* Picture(GameObject* parent, const std::string& name, const std::string& sprite, Vec2 pos);
// A child with a Text.
Text* Label(GameObject* parent, const std::string& name, const std::string& text, Vec2 pos, Vec2 size,
            float fontSize, Color colour, bool bold = false);
}  // namespace ui
