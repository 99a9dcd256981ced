#include "core/Scene.h"
#include "scenes/SceneParts.h"
#include "shell/LogoSplashController.h"

// The logo splash ("Splash"): the splash screen alone.
void BuildSplashScene(Scene& scene) { BuildLogoSplash(scene.CreateObject("Splash")); }
