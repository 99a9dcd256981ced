#pragma once
// The menu scene's controller: picks the screen the scene opens on, switches screens, starts a
// match behind the loading overlay, runs the asynchronous scene load for the root state, and
// hands the rewards of watched videos on. Screens reach it through Instance().
#include <functional>
#include <string>
#include <vector>

#include "core/Component.h"

class Button;
class GameObject;
class Image;
class LoadingScreen;
class ManagerScreenHome;
class ManagerScreenQcSelect;
class ManagerScreenTSelect;
class ManagerScreenTDetails;
class ManagerScreenChallengeEnd;

class MenuController : public Component {
public:
    enum _MENU_STATE { HOME = 0, QC_SELECT = 1, TOURNAMENT_SELECT = 2, TOURNAMENT_STATUS = 3, CHALLENGE_END = 4 };
    static MenuController* Instance();

    Button* RewardPopUpBTN = nullptr;
    _MENU_STATE CurrentMenu = HOME;
    ManagerScreenHome* HomeScreen = nullptr;
    ManagerScreenQcSelect* QuickChallenge = nullptr;
    ManagerScreenTSelect* TournamentSelect = nullptr;
    ManagerScreenTDetails* TournamentDetail = nullptr;
    ManagerScreenChallengeEnd* ChallengeResult = nullptr;
    LoadingScreen* LoadingTimeInfo = nullptr;
    GameObject* PW_Inventory = nullptr;
    GameObject* RewardAdPop = nullptr;
    Image* RewardResultIcon = nullptr;
    GameObject* currentScreen = nullptr;
    // Pop-ups that the back key closes before anything else, whatever the screen (scene data).
    std::vector<GameObject*> BackClosablePopups;

    void ChangeScreen(_MENU_STATE next);
    // Shows the loading overlay and asks the root state for the match; once per menu scene.
    void InitiateLoadingGame();
    // Waits 0.1 s, starts loading SCENENAME and checks once per frame until it is done.
    Sequence StartAsyncLoad(std::string sceneName);
    void OpenInventory();
    void OpenRewardAdPopUp();
    // A watched rewarded video: true for a power-up, false for the retry of a lost match.
    void RewardPowerUpReceived(bool pwUp);
    bool LoadingStarted() const { return loadingStarted; }
    // True while a pop-up over the screens is up (the back key belongs to it).
    bool AnyPopupShown() const;

    // What the power-up reward does (set by the scene: the offer's grant).
    std::function<void()> onPowerUpReward;

protected:
    void Created() override;
    void Started() override;
    void Frame() override;
    void Destroyed() override;

private:
    GameObject* ScreenObject(_MENU_STATE s) const;
    void HandleBackKey();
    bool loadingStarted = false;
};
