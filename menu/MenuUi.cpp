/*
 * Hands logo drawing to the loading screen's routine and switches groups of objects between shown
 * and hidden.
 */
#include "menu/MenuUi.h"

#include "art/PowerUpPictures.h"
#include "core/GameObject.h"
#include "hud/LoadingScreen.h"
#include "resources/Resources.h"
#include "ui/Widgets.h"

void MenuUi::ShowLogo(Image* logo, int team) { LoadingScreen::ShowLogo(logo, team); }

// Hiding runs second, so an object in both lists ends up hidden.
void MenuUi::Open(std::initializer_list<GameObject*> show, std::initializer_list<GameObject*> hide) {
    for (GameObject* o : show)
        if (o) o->SetShown(true);
    for (GameObject* o : hide)
        if (o) o->SetShown(false);
}
