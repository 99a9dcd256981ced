#pragma once
// The menu scene's controller. For now it owns the asynchronous scene load that the root state
// asks of it; the screens come with the menus.
#include <string>

#include "core/Component.h"

class MenuController : public Component {
public:
    enum _MENU_STATE { HOME = 0, QC_SELECT = 1, TOURNAMENT_SELECT = 2, TOURNAMENT_STATUS = 3, CHALLENGE_END = 4 };
    static MenuController* Instance();
    _MENU_STATE CurrentMenu = HOME;

    // Waits 0.1 s, starts loading SCENENAME and checks once per frame until it is done.
    Sequence StartAsyncLoad(std::string sceneName);

protected:
    void Created() override;
    void Destroyed() override;
};
