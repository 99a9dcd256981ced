#include "menu/MenuController.h"

#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Registry.h"
#include "core/Scene.h"
#include "ads/AdMediationManager.h"
#include "powerups/PowerUpData.h"
#include "shell/RootGameController.h"

namespace {
struct MenuSlot {
    MenuController* instance = nullptr;
};
}  // namespace

MenuController* MenuController::Instance() { return Registry::Get<MenuSlot>().instance; }

void MenuController::Created() {
    auto& slot = Registry::Get<MenuSlot>();
    if (slot.instance && slot.instance != this) {
        Log::Debug("a second MenuController removes itself");
        gameObject()->DestroyComponent(this);
        return;
    }
    slot.instance = this;
    // The root state and the power-up inventory exist from the first menu on (the inventory
    // loads its counts and saves the store as it is made).
    RootGameController::GetController();
    PowerUpData::GetInstance();
    // The ad services start with the menus, so the first interstitial asked for has a unit.
    AdMediationManager::GetInstance();
}

void MenuController::Destroyed() {
    auto& slot = Registry::Get<MenuSlot>();
    if (slot.instance == this) slot.instance = nullptr;
}

Sequence MenuController::StartAsyncLoad(std::string sceneName) {
    co_await WaitSeconds(0.1f);
    auto load = SceneManager::GetInstance().LoadSceneAsync(sceneName);
    while (!load->isDone) co_await WaitFrameTime();
}
