#pragma once
// The scene builders. Each puts its scene together from the screens' builders, which sit with
// the screens' behaviour (shell/ for the splash, menu/ and powerups/ for the menus, hud/ for the
// match's HUD) and hold their layouts (positions, sizes, times); the splash and menu builders set
// only what ties the screens together, the match builder also lays out the field and its actors.
#include <string>

#include "core/Color.h"
#include "core/Math.h"
#include "ui/UiBuild.h"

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
