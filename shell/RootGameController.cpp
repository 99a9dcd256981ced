/*
 * Switches between menu and match from one shared controller: the menu scene is loaded directly,
 * while the match is requested through a signal after its kits are ready.
 */
#include "shell/RootGameController.h"

#include "ads/AdHelper.h"
#include "audio/SoundHelper.h"
#include "core/Log.h"
#include "core/Registry.h"
#include "core/Scene.h"
#include "shell/MatchEntry.h"

// Indexed by the state values, so the order must follow the enum.
RootGameController::RootGameController() : SceneIds{"Menu", "Game"} {}

RootGameController& RootGameController::GetController() {
    bool made = Registry::Has<RootGameController>();
    auto& controller = Registry::Get<RootGameController>();
    // The video-ad component comes with the root state, so rewards have a home from the start.
    if (!made) AdHelper::GetInstance();
    return controller;
}

void RootGameController::ChangeState(int next) {
    switch (next) {
        case MENU:
            SoundHelper::GetInstance().StopAllSound();
            SceneManager::GetInstance().LoadSceneAsync(SceneIds[MENU]);
            break;
        case INGAME:
            SoundHelper::GetInstance().StopAllSound();
            // The kits must be in place before the signal, since a listener may start loading at
            // once.
            PrepareMatchKits();
            if (matchLoadRequested.ListenerCount() > 0) matchLoadRequested.Emit(SceneIds[INGAME]);
            else Log::Warn("the match can only be entered from the menu scene");
            break;
        default:
            break;  // no action
    }
    // Set last: listeners called during the switch still read the previous state.
    CurrentState = static_cast<_GAME_STATE>(next);
}
