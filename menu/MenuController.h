#pragma once
// The menu scene's controller: picks the screen the scene opens on, switches screens, starts a
// match behind the loading overlay, runs the asynchronous scene load for the root state, and
// hands the rewards of watched videos on. Screens reach it through Instance().
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/Component.h"
#include "core/Handle.h"
#include "hud/LoadingScreen.h"
#include "menu/ManagerScreenChallengeEnd.h"
#include "menu/ManagerScreenHome.h"
#include "menu/ManagerScreenQcSelect.h"
#include "menu/ManagerScreenStats.h"
#include "menu/ManagerScreenTDetails.h"
#include "menu/ManagerScreenTSelect.h"
#include "ui/Widgets.h"

// The screens, pop-ups and buttons of the menu scene, made by its builder (handles: the
// controller also runs in scenes that lack some of them).
struct MenuSceneParts {
    Handle<Button> RewardPopUpBTN;
    Handle<ManagerScreenHome> HomeScreen;
    Handle<ManagerScreenQcSelect> QuickChallenge;
    Handle<ManagerScreenTSelect> TournamentSelect;
    Handle<ManagerScreenTDetails> TournamentDetail;
    Handle<ManagerScreenChallengeEnd> ChallengeResult;
    Handle<ManagerScreenStats> StatsScreen;
    Handle<LoadingScreen> LoadingTimeInfo;
    Handle<GameObject> PW_Inventory;
    Handle<GameObject> RewardAdPop;
    Handle<Image> RewardResultIcon;
    // Pop-ups that the back key closes before anything else, whatever the screen.
    std::vector<Handle<GameObject>> BackClosablePopups;
};

// (The parts are a private base, so the controller names them directly; others read them
// through Parts().)
class MenuController : public Component, private MenuSceneParts {
public:
    enum _MENU_STATE { HOME = 0, QC_SELECT = 1, TOURNAMENT_SELECT = 2, TOURNAMENT_STATUS = 3, CHALLENGE_END = 4, STATS = 5 };
    static MenuController* Instance();

    // The scene builder hands the parts over once it has made them (before the scene goes live).
    void SetParts(MenuSceneParts parts) { static_cast<MenuSceneParts&>(*this) = std::move(parts); }
    const MenuSceneParts& Parts() const { return *this; }
    // The screen that is up.
    _MENU_STATE CurrentState() const { return CurrentMenu; }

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
    void SetPowerUpReward(std::function<void()> grant) { onPowerUpReward = std::move(grant); }

protected:
    void Created() override;
    void Started() override;
    void Frame() override;
    void Destroyed() override;

private:
    GameObject* ScreenObject(_MENU_STATE s) const;
    void HandleBackKey();
    bool loadingStarted = false;
    _MENU_STATE CurrentMenu = HOME;
    Handle<GameObject> currentScreen;
    std::function<void()> onPowerUpReward;
};
