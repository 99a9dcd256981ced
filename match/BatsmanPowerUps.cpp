#include "match/BatsmanPowerUps.h"

#include "hud/HUDManager.h"
#include "match/GamePlayController.h"
#include "powerups/MatchPowerUpSelect.h"

bool BatsmanPowerUps::SuperShotActive() {
    auto* gc = GamePlayController::GetInstance();
    return gc && gc->HudElements && gc->HudElements->PowerUpUI &&
           gc->HudElements->PowerUpUI->CheckActive(PowerUpData::SUPER_SHOT);
}
