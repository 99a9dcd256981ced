#include "menu/MenuUi.h"

#include "art/PowerUpPictures.h"
#include "core/GameObject.h"
#include "game/TeamData.h"
#include "resources/Resources.h"
#include "ui/Widgets.h"

void MenuUi::ShowLogo(Image* logo, int team) {
    if (!logo) return;
    if (auto sprite = TeamData::GetLogo(team)) {
        logo->sprite = sprite;
        logo->color = Color::White();
    } else {
        logo->sprite = Resources::LoadSprite(PowerUpPictures::kTeamBadge);
        Color kit = TeamData::GetKitColor(team);
        logo->color = kit.a > 0 ? Color{kit.r, kit.g, kit.b, 1} : Color::White();
    }
}

void MenuUi::Open(std::initializer_list<GameObject*> show, std::initializer_list<GameObject*> hide) {
    for (GameObject* o : show)
        if (o) o->SetShown(true);
    for (GameObject* o : hide)
        if (o) o->SetShown(false);
}
