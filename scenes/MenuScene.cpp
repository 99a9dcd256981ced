// The menu scene ("Menu"): the stadium backdrop, the five screens, their pop-ups and the loading
// overlay, wired to the one MenuController. The screens' layouts are their builders' (menu/,
// powerups/); this builder puts them together.
#include "ads/AdMediationManager.h"
#include "ads/VideoAdIntegration.h"
#include "art/MenuPictures.h"
#include "core/GameObject.h"
#include "core/Scene.h"
#include "menu/CodePopups.h"
#include "hud/LoadingScreen.h"
#include "menu/LoadingOverlay.h"
#include "menu/ManagerScreenChallengeEnd.h"
#include "menu/ManagerScreenHome.h"
#include "menu/ManagerScreenStats.h"
#include "menu/ManagerScreenTDetails.h"
#include "menu/MenuAutoPlayer.h"
#include "menu/MenuController.h"
#include "menu/MenuScreens.h"
#include "platform/Application.h"
#include "powerups/MenuRewardUi.h"
#include "powerups/RewardAdPopUp.h"
#include "scenes/SceneParts.h"
#include "ui/UiBuild.h"
#include "ui/Widgets.h"

void BuildMenuScene(Scene& scene) {
    GameObject* root = scene.CreateObject("Menu");
    Image* background = ui::Picture(root, "Background", MenuPictures::kBackground, {0, 0});
    background->raycastTarget = false;
    background->gameObject()->SetDrawLayer(DrawLayer::Ground);
    // The controller first, so the screens' buttons find it.
    auto* menu = root->AddComponent<MenuController>();
    MenuSceneParts parts;
    ManagerScreenHome* home = BuildHomeScreen(root);
    parts.HomeScreen = home;
    parts.QuickChallenge = BuildQuickChallengeScreen(root);
    parts.TournamentSelect = BuildTournamentSelectScreen(root);
    ManagerScreenTDetails* status = BuildTournamentStatusScreen(root);
    parts.TournamentDetail = status;
    ManagerScreenChallengeEnd* end = BuildChallengeEndScreen(root);
    parts.ChallengeResult = end;
    ManagerScreenStats* stats = BuildStatsScreen(root);
    parts.StatsScreen = stats;
    // The rewarded videos: the offer and its opener, the inventory, the reward panels.
    MenuRewardUi rewards = BuildMenuRewardUi(root, home->gameObject());
    parts.RewardPopUpBTN = rewards.RewardPopUpBTN;
    parts.PW_Inventory = rewards.PW_Inventory;
    parts.RewardAdPop = rewards.RewardAdPop;
    parts.RewardResultIcon = rewards.RewardResultIcon;
    Handle<RewardAdPopUp> offer = rewards.offer;
    menu->SetPowerUpReward([offer] {
        if (RewardAdPopUp* o = offer.Get()) o->GrantReward();
    });
    for (GameObject* p : {rewards.rewardResultPopup, rewards.rewardPanel, rewards.RewardAdPop, rewards.PW_Inventory})
        parts.BackClosablePopups.push_back(p);
    VideoAdIntegration::PlaceIn(root);
    // The banner keeps off the quick-challenge screen.
    AdMediationManager::GetInstance().QCScreenBG = "Menu/QuickChallenge";
    LoadingScreen* overlay = BuildLoadingOverlay(root);
    parts.LoadingTimeInfo = overlay;
    overlay->gameObject()->SetDrawLayer(DrawLayer::Overlays);
    // Pop-ups the back key closes first (the home screen's own two follow its rules).
    if (auto* reset = status->ResetConfirmation) parts.BackClosablePopups.push_back(reset);
    if (auto* retry = end->RetryConfirmAdPopup) parts.BackClosablePopups.push_back(retry);
    if (auto* reset = stats->ResetConfirmation) parts.BackClosablePopups.push_back(reset);
    // Challenge codes: ENTER CODE on the home screen, CHALLENGE A FRIEND on the end screen.
    EnterCodePopup* enter = BuildEnterCodeEntry(home->gameObject());
    ChallengeFriendPopup* share = BuildChallengeFriend(end->gameObject());
    parts.BackClosablePopups.push_back(enter->Popup);
    parts.BackClosablePopups.push_back(share->Popup);
    menu->SetParts(std::move(parts));

    auto& app = Application::GetInstance();
    if (app.Setting("autoplay") == "1" && app.Setting("match-bat").empty()) root->AddComponent<MenuAutoPlayer>();
    AddDeveloperMatchEntry(*root);
}
