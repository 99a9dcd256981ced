#include "menu/MenuController.h"

#include "ads/AdHelper.h"
#include "ads/AdMediationManager.h"
#include "ads/HouseAds.h"
#include "audio/SoundHelper.h"
#include "automation/EventLog.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Scene.h"
#include "core/Registry.h"
#include "platform/Application.h"
#include "game/ChallengeManager.h"
#include "game/CodeChallenges.h"
#include "game/IPLTournament.h"
#include "input/Input.h"
#include "hud/LoadingScreen.h"
#include "menu/CodePopups.h"
#include "menu/ManagerScreenChallengeEnd.h"
#include "menu/ManagerScreenHome.h"
#include "menu/ManagerScreenQcSelect.h"
#include "menu/ManagerScreenTDetails.h"
#include "menu/ManagerScreenTSelect.h"
#include "powerups/PowerUpData.h"
#include "powerups/RewardAdPopUp.h"
#include "shell/RootGameController.h"
#include "ui/Widgets.h"

namespace {
const char* ScreenName(MenuController::_MENU_STATE s) {
    switch (s) {
        case MenuController::HOME: return "HOME";
        case MenuController::QC_SELECT: return "QC_SELECT";
        case MenuController::TOURNAMENT_SELECT: return "TOURNAMENT_SELECT";
        case MenuController::TOURNAMENT_STATUS: return "TOURNAMENT_STATUS";
        case MenuController::CHALLENGE_END: return "CHALLENGE_END";
        case MenuController::STATS: return "STATS";
    }
    return "?";
}

void Show(GameObject* o, bool shown) {
    if (o) o->SetShown(shown);
}
void Show(const Handle<GameObject>& o, bool shown) { Show(o.Get(), shown); }

template <class T>
GameObject* ObjectOf(const Handle<T>& component) {
    T* c = component.Get();
    return c ? c->gameObject() : nullptr;
}
}  // namespace

MenuController* MenuController::Instance() { return Registry::Instance<MenuController>(); }

void MenuController::Created() {
    if (!Registry::Claim(this, "MenuController")) return;
    // The root state and the power-up inventory exist from the first menu on (the inventory
    // loads its counts and saves the store as it is made).
    RootGameController::GetController().matchLoadRequested.Connect(
        *this, [this](const std::string& sceneName) { StartSequence(StartAsyncLoad(sceneName)); });
    PowerUpData::GetInstance();
    // The ad services start with the menus, so the first interstitial asked for has a unit.
    AdMediationManager::GetInstance();
}

void MenuController::Destroyed() { Registry::Release(this); }

GameObject* MenuController::ScreenObject(_MENU_STATE s) const {
    switch (s) {
        case HOME: return ObjectOf(HomeScreen);
        case QC_SELECT: return ObjectOf(QuickChallenge);
        case TOURNAMENT_SELECT: return ObjectOf(TournamentSelect);
        case TOURNAMENT_STATUS: return ObjectOf(TournamentDetail);
        case CHALLENGE_END: return ObjectOf(ChallengeResult);
        case STATS: return ObjectOf(StatsScreen);
    }
    return nullptr;
}

void MenuController::Started() {
    SoundHelper::GetInstance().LoadClips();  // the menus' own sounds are here by now
    SoundHelper::GetInstance().PlayLoopSound(SoundHelper::BG_MUSIC_MENU, false);
    for (_MENU_STATE s : {QC_SELECT, TOURNAMENT_SELECT, TOURNAMENT_STATUS, STATS}) Show(ScreenObject(s), false);
    const bool pending = ChallengeManager::GetInstance().CurrentChallenge().challengeID != ChallengeManager::INVALID_CHALLENGE;
    CurrentMenu = pending ? CHALLENGE_END : HOME;
    currentScreen = ScreenObject(CurrentMenu);
    Show(ScreenObject(pending ? HOME : CHALLENGE_END), false);
    Show(currentScreen, true);
    EventLog::GetInstance().Emit("menu_screen", {{"screen", ScreenName(CurrentMenu)}});
}

void MenuController::ChangeScreen(_MENU_STATE next) {
    if (loadingStarted) return;  // the match is on its way: the screens stay as they are
    Show(currentScreen, false);
    auto& ads = AdMediationManager::GetInstance();
    switch (next) {
        case HOME:
            currentScreen = ObjectOf(HomeScreen);
            ads.ShowBannerAd();
            break;
        case QC_SELECT:
            currentScreen = ObjectOf(QuickChallenge);
            ads.HideBannerAd();
            break;
        case TOURNAMENT_SELECT:
            ads.HideBannerAd();
            currentScreen = ObjectOf(TournamentSelect);
            break;
        case TOURNAMENT_STATUS:
            currentScreen = ObjectOf(TournamentDetail);
            if (TournamentDetail) {
                if (TournamentDetail->PointTable) TournamentDetail->PointTable->SetPointTable(IPLTournament::GetInstance().teamId);
                TournamentDetail->SetNextChallenge();
                if (TournamentDetail->KnockOutTable) TournamentDetail->KnockOutTable->SetFinalsData();
            }
            break;
        case STATS:
            ads.HideBannerAd();
            currentScreen = ObjectOf(StatsScreen);
            if (StatsScreen) StatsScreen->Refresh();
            break;
        default:
            break;
    }
    Show(currentScreen, true);
    CurrentMenu = next;
    EventLog::GetInstance().Emit("menu_screen", {{"screen", ScreenName(next)}});
    if (next == TOURNAMENT_STATUS && TournamentDetail) TournamentDetail->LogStatus();
}

void MenuController::InitiateLoadingGame() {
    if (loadingStarted) return;  // one match per menu scene, however often play is tapped
    loadingStarted = true;
    Show(ObjectOf(LoadingTimeInfo), true);
    RootGameController::GetController().ChangeState(RootGameController::INGAME);
}

Sequence MenuController::StartAsyncLoad(std::string sceneName) {
    co_await WaitSeconds(0.1f);
    // A page may still be fetching the match's pictures: the match waits for them.
    while (!Application::GetInstance().ContentReady(Application::Content::Match)) co_await WaitFrameTime();
    SoundHelper::GetInstance().LoadClips();  // the match's sounds came with its pictures
    auto load = SceneManager::GetInstance().LoadSceneAsync(sceneName);
    while (!load->isDone) co_await WaitFrameTime();
}

void MenuController::OpenInventory() { Show(PW_Inventory, true); }
void MenuController::OpenRewardAdPopUp() {
    // The offer's own opening also brings back one that is still falling away.
    if (auto* offer = RewardAdPop ? RewardAdPop->GetComponent<RewardAdPopUp>() : nullptr) offer->Open();
    else Show(RewardAdPop, true);
}

void MenuController::RewardPowerUpReceived(bool pwUp) {
    if (!pwUp) {
        if (ChallengeResult) ChallengeResult->OnRetryRewardReceived();
        else Log::Info("retry reward with no challenge end screen: nothing to replay");
        return;
    }
    if (onPowerUpReward) onPowerUpReward();
}

bool MenuController::AnyPopupShown() const {
    for (const Handle<GameObject>& h : BackClosablePopups)
        if (GameObject* p = h.Get(); p && p->IsShown()) return true;
    return false;
}

void MenuController::HandleBackKey() {
    if (loadingStarted) return;  // the match is loading: nothing to go back to
    // An ad on top has the key: it closes one whose close button is up, as in the match.
    if (HouseAds::GetInstance().BackKey() || AdMediationManager::IsAdOnScreen()) return;
    for (const Handle<GameObject>& h : BackClosablePopups)
        if (GameObject* p = h.Get(); p && p->IsShown()) {
            p->SetShown(false);
            return;
        }
    switch (CurrentMenu) {
        case HOME:
            if (HomeScreen) HomeScreen->OnBackKey();
            break;
        case QC_SELECT:
            if (QuickChallenge) QuickChallenge->OnBack();
            break;
        case TOURNAMENT_SELECT:
            if (TournamentSelect) TournamentSelect->OnBack();
            break;
        case TOURNAMENT_STATUS:
            if (TournamentDetail) TournamentDetail->OnBack();
            break;
        case CHALLENGE_END: {
            if (!ChallengeResult) break;
            auto& codes = CodeChallenges::GetInstance();
            const std::string code = codes.IsActive() ? codes.ActiveCode() : std::string();
            ChallengeResult->OnContinue();
            // After a friend's code, back leads to the code's pop-up, where both results stay
            // listed, rather than to a bare home screen.
            if (!code.empty() && CurrentMenu == HOME && HomeScreen)
                if (auto* enter = HomeScreen->gameObject()->GetComponent<EnterCodePopup>()) enter->OpenWith(code);
            break;
        }
        case STATS:
            if (StatsScreen) StatsScreen->OnBack();
            break;
    }
}

void MenuController::Frame() {
    AdMediationManager& ads = AdMediationManager::GetInstance();
    if (Button* b = RewardPopUpBTN.Get()) b->interactable = ads.HasRewardedVideo();
    // Watched videos reach the menu here, one at a time, each granted once.
    if (auto reward = ads.TakePendingReward()) RewardPowerUpReceived(*reward);
    if (Input::GetInstance().BackPressed()) HandleBackKey();
}
