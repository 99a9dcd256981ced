#pragma once
// The single owner of the switch between the menus and the match: records the state, silences
// all sound at every switch, prepares both teams' kits before the match loads, asks for the load.
#include <array>
#include <string>

#include "core/Signal.h"

class RootGameController {
public:
    // A fixed underlying type: any requested value is recorded, even one that is no state.
    enum _GAME_STATE : int { MENU = 0, INGAME = 1 };

    static RootGameController& GetController();

    void ChangeState(int next);
    _GAME_STATE CurrentState = MENU;
    std::array<std::string, 2> SceneIds;
    // Entering the match: the scene that shows the loading card (the menu) hears the scene's
    // name and runs the load; with nobody listening the match is not entered.
    Signal<const std::string&> matchLoadRequested;

    RootGameController();
};
