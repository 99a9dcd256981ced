#pragma once
// The contents of each scene (their children are made with ui/UiBuild.h). Every value the scenes set
// (positions, sizes, times) is stated in the builder of its scene.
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
