#pragma once
// The contents of each scene and the few helpers the builders share. Every value the scenes set
// (positions, sizes, times) is stated in the builder of its scene.
#include <string>

#include "core/Color.h"
#include "core/Math.h"

class Scene;
class GameObject;
class Image;
class Text;
class Button;

void BuildSplashScene(Scene& scene);
void BuildMenuScene(Scene& scene);
void BuildGameScene(Scene& scene);
// In the menu scene: the developer entry `--match BAT BOWL` goes straight into that quick challenge.
void AddDeveloperMatchEntry(GameObject& menuRoot);

// The developer entry `--match BAT BOWL`: short team names; false (with a message) if unknown.
bool CheckMatchTeams(const std::string& bat, const std::string& bowl);

namespace ui {
GameObject* Panel(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size, Color colour);
Image* Picture(GameObject* parent, const std::string& name, const std::string& sprite, Vec2 pos);
Text* Label(GameObject* parent, const std::string& name, const std::string& text, Vec2 pos, Vec2 size,
            float fontSize, Color colour, bool bold = false);
}  // namespace ui
