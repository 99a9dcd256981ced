#include "menu/MenuController.h"

#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Registry.h"
#include "core/Scene.h"
#include "core/SingleSlot.h"
#include "ads/AdMediationManager.h"
#include "powerups/PowerUpData.h"
#include "shell/RootGameController.h"

MenuController* MenuController::Instance() { return SingleSlot<MenuController>::Instance(); }

void MenuController::Created() {
    if (!SingleSlot<MenuController>::Claim(this, "MenuController")) return;
    // The root state and the power-up inventory exist from the first menu on (the inventory
    // loads its counts and saves the store as it is made).
    RootGameController::GetController();
    PowerUpData::GetInstance();
    // The ad services start with the menus, so the first interstitial asked for has a unit.
    AdMediationManager::GetInstance();
}

void MenuController::Destroyed() { SingleSlot<MenuController>::Release(this); }

Sequence MenuController::StartAsyncLoad(std::string sceneName) {
    co_await WaitSeconds(0.1f);
    auto load = SceneManager::GetInstance().LoadSceneAsync(sceneName);
    while (!load->isDone) co_await WaitFrameTime();
}
