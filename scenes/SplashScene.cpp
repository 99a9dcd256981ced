#include "core/Scene.h"
#include "scenes/SceneParts.h"
#include "shell/LogoSplashController.h"
#include "ui/Widgets.h"

// The logo splash: the badge and the title on the night-blue of the stadium sky.
void BuildSplashScene(Scene& scene) {
    GameObject* root = scene.CreateObject("Splash");
    ui::Panel(root, "Background", {0, 0}, {540, 960}, {0.06f, 0.09f, 0.22f, 1});
    GameObject* logo = root->CreateChild("LogoScreen");
    ui::Picture(logo, "Badge", "Sprites/UI/Logo", {0, 90});
    ui::Label(logo, "Title", "RUN CHASE", {0, -150}, {520, 80}, 64, {0.95f, 0.75f, 0.2f, 1}, true);
    ui::Label(logo, "Subtitle", "CRICKET", {0, -215}, {520, 50}, 40, Color::White(), true);
    // The import report is for developers: kept in the scene, not shown to the player.
    Text* debug = ui::Label(root, "DebugPref", "", {0, -400}, {520, 100}, 12, Color::White());
    debug->gameObject()->SetShown(false);
    auto* splash = root->AddComponent<LogoSplashController>();
    splash->LogoScreen = logo;
    splash->DebugPref = debug;
}
