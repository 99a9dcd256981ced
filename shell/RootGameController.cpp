#include "shell/RootGameController.h"

#include "audio/Audio.h"
#include "core/Log.h"
#include "core/Registry.h"
#include "core/Scene.h"
#include "menu/MenuController.h"
#include "shell/MatchEntry.h"

RootGameController::RootGameController() : SceneIds{"Menu", "Game"} {}

RootGameController& RootGameController::GetController() { return Registry::Get<RootGameController>(); }

namespace {
void StopAllSound() {
    SceneManager::GetInstance().ForEachScene([](Scene& s) {
        std::function<void(GameObject&)> visit = [&](GameObject& o) {
            for (auto& c : o.Components())
                if (auto* a = dynamic_cast<AudioSource*>(c.get())) a->Stop();
            for (auto& ch : o.Children()) visit(*ch);
        };
        for (auto& r : s.Roots()) visit(*r);
    });
}
}  // namespace

void RootGameController::ChangeState(int next) {
    switch (next) {
        case MENU:
            StopAllSound();
            SceneManager::GetInstance().LoadSceneAsync(SceneIds[MENU]);
            break;
        case INGAME:
            StopAllSound();
            PrepareMatchKits();
            if (auto* menu = MenuController::Instance()) menu->StartSequence(menu->StartAsyncLoad(SceneIds[INGAME]));
            else Log::Warn("the match can only be entered from the menu scene");
            break;
        default:
            break;  // no action
    }
    CurrentState = static_cast<_GAME_STATE>(next);
}
