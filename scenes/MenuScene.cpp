#include "core/Scene.h"
#include "menu/MenuController.h"
#include "scenes/SceneParts.h"
#include "ui/Widgets.h"

// The menu scene: its controller; the screens come with the menus.
void BuildMenuScene(Scene& scene) {
    GameObject* root = scene.CreateObject("Menu");
    ui::Panel(root, "Background", {0, 0}, {540, 960}, {0.13f, 0.45f, 0.2f, 1});
    ui::Label(root, "Title", "RUN CHASE CRICKET", {0, 300}, {520, 60}, 40, Color::White(), true);
    root->AddComponent<MenuController>();
    AddDeveloperMatchEntry(*root);
}
