/*
 * Asks the running match's controller on every call, so nothing is cached here.
 */
#include "match/BatsmanPowerUps.h"

#include "match/GamePlayController.h"

bool BatsmanPowerUps::SuperShotActive() {
    auto* gc = GamePlayController::GetInstance();
    return gc && gc->PowerUpActive(PowerUpData::SUPER_SHOT);
}
