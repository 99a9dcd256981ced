#include "menu/LoadingOverlay.h"

#include "core/GameObject.h"
#include "hud/LoadingScreen.h"
#include "ui/UiBuild.h"
#include "ui/Widgets.h"

LoadingScreen* BuildLoadingOverlay(GameObject* parent) {
    // The component sits on the whole overlay, so hiding itself also frees the menu below for taps.
    GameObject* layer = parent->CreateChild("LoadingTimeInfo");
    LoadingScreen::DimScreen(layer);
    // Swallows the taps meant for the menu below while the match loads.
    auto* tap = layer->AddComponent<Button>();
    auto* screen = layer->AddComponent<LoadingScreen>(false);

    GameObject* card = layer->CreateChild("LoadingCard");
    LoadingScreen::CardBackground(card);
    screen->BuildTitleAndTeams(card);
    screen->LoadingCircle = LoadingScreen::SizedPicture(card, "LoadingCircle", {0, -200}, {96, 96}, "Sprites/UI/Spinner");
    screen->LoadingText = ui::Label(card, "LoadingText", "LOADING", {0, -300}, {300, 44}, 34, Color::White(), true);
    tap->AddListener([screen] { screen->OnScreenTap(); });
    return screen;
}
