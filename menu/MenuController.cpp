#include "menu/MenuController.h"

#include <iterator>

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
void Show(GameObject* o, bool shown) {
    if (o) o->SetShown(shown);
}
void Show(const Handle<GameObject>& o, bool shown) { Show(o.Get(), shown); }

template <class T>
GameObject* ObjectOf(const Handle<T>& component) {
    T* c = component.Get();
    return c ? c->gameObject() : nullptr;
}

// Everything that depends on which screen is shown, one row per menu state, in the enum's order:
// its name in the event log, its screen, what a switch to it does with the banner, what it does
// before the screen shows and after the switch is logged (either may be null), and what the back
// key does there.
enum class Banner { Show, Hide, Keep };
struct MenuScreen {
    MenuController::_MENU_STATE state;
    const char* name;
    GameObject* (*screen)(const MenuController&);
    Banner banner;
    void (*before)(MenuController&);
    void (*after)(MenuController&);
    void (*back)(MenuController&);
};
constexpr MenuScreen kScreens[] = {
    {MenuController::HOME, "HOME", [](const MenuController& m) { return ObjectOf(m.Parts().HomeScreen); }, Banner::Show, nullptr,
     nullptr,
     [](MenuController& m) {
         if (m.Parts().HomeScreen) m.Parts().HomeScreen->OnBackKey();
     }},
    {MenuController::QC_SELECT, "QC_SELECT", [](const MenuController& m) { return ObjectOf(m.Parts().QuickChallenge); },
     Banner::Hide, nullptr, nullptr,
     [](MenuController& m) {
         if (m.Parts().QuickChallenge) m.Parts().QuickChallenge->OnBack();
     }},
    {MenuController::TOURNAMENT_SELECT, "TOURNAMENT_SELECT",
     [](const MenuController& m) { return ObjectOf(m.Parts().TournamentSelect); }, Banner::Hide, nullptr, nullptr,
     [](MenuController& m) {
         if (m.Parts().TournamentSelect) m.Parts().TournamentSelect->OnBack();
     }},
    // The banner stays as the screen before left it (the end screen of a match, say). The
    // screen is filled before it shows: the standings, the next match, the play-offs.
    {MenuController::TOURNAMENT_STATUS, "TOURNAMENT_STATUS",
     [](const MenuController& m) { return ObjectOf(m.Parts().TournamentDetail); }, Banner::Keep,
     [](MenuController& m) {
         ManagerScreenTDetails* d = m.Parts().TournamentDetail.Get();
         if (!d) return;
         if (d->PointTable) d->PointTable->SetPointTable(IPLTournament::GetInstance().teamId);
         d->SetNextChallenge();
         if (d->KnockOutTable) d->KnockOutTable->SetFinalsData();
     },
     [](MenuController& m) {
         if (m.Parts().TournamentDetail) m.Parts().TournamentDetail->LogStatus();
     },
     [](MenuController& m) {
         if (m.Parts().TournamentDetail) m.Parts().TournamentDetail->OnBack();
     }},
    {MenuController::CHALLENGE_END, "CHALLENGE_END", [](const MenuController& m) { return ObjectOf(m.Parts().ChallengeResult); },
     Banner::Keep, nullptr, nullptr,
     [](MenuController& m) {
         if (!m.Parts().ChallengeResult) return;
         auto& codes = CodeChallenges::GetInstance();
         const std::string code = codes.IsActive() ? codes.ActiveCode() : std::string();
         m.Parts().ChallengeResult->OnContinue();
         // After a friend's code, back leads to the code's pop-up, where both results stay
         // listed, rather than to a bare home screen.
         if (!code.empty() && m.CurrentState() == MenuController::HOME && m.Parts().HomeScreen)
             if (auto* enter = m.Parts().HomeScreen->gameObject()->GetComponent<EnterCodePopup>()) enter->OpenWith(code);
     }},
    // The player's records, filled anew each time they show.
    {MenuController::STATS, "STATS", [](const MenuController& m) { return ObjectOf(m.Parts().StatsScreen); }, Banner::Hide,
     [](MenuController& m) {
         if (m.Parts().StatsScreen) m.Parts().StatsScreen->Refresh();
     },
     nullptr,
     [](MenuController& m) {
         if (m.Parts().StatsScreen) m.Parts().StatsScreen->OnBack();
     }},
};
static_assert(std::size(kScreens) == MenuController::STATS + 1, "one row for every menu state");

constexpr bool RowsInOrder() {
    for (size_t i = 0; i < std::size(kScreens); i++)
        if (kScreens[i].state != static_cast<MenuController::_MENU_STATE>(i)) return false;
    return true;
}
static_assert(RowsInOrder(), "the rows follow the menu states");

// A state that is none of the enum's (a bad cast) answers as home.
const MenuScreen& Row(MenuController::_MENU_STATE s) {
    return s >= 0 && static_cast<size_t>(s) < std::size(kScreens) ? kScreens[s] : kScreens[MenuController::HOME];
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

GameObject* MenuController::ScreenObject(_MENU_STATE s) const { return Row(s).screen(*this); }

void MenuController::Started() {
    SoundHelper::GetInstance().LoadClips();  // the menus' own sounds are here by now
    SoundHelper::GetInstance().PlayLoopSound(SoundHelper::BG_MUSIC_MENU, false);
    const bool pending = ChallengeManager::GetInstance().CurrentChallenge().challengeID != ChallengeManager::INVALID_CHALLENGE;
    CurrentMenu = pending ? CHALLENGE_END : HOME;
    // Every other screen is hidden; the banner is left as it is.
    for (const MenuScreen& row : kScreens)
        if (row.state != CurrentMenu) Show(row.screen(*this), false);
    currentScreen = ScreenObject(CurrentMenu);
    Show(currentScreen, true);
    EventLog::GetInstance().Emit("menu_screen", {{"screen", Row(CurrentMenu).name}});
}

void MenuController::ChangeScreen(_MENU_STATE next) {
    if (loadingStarted) return;  // the match is on its way: the screens stay as they are
    const MenuScreen& row = Row(next);
    Show(currentScreen, false);
    auto& ads = AdMediationManager::GetInstance();
    if (row.banner == Banner::Show) ads.ShowBannerAd();
    else if (row.banner == Banner::Hide) ads.HideBannerAd();
    currentScreen = row.screen(*this);
    if (row.before) row.before(*this);
    Show(currentScreen, true);
    CurrentMenu = row.state;
    EventLog::GetInstance().Emit("menu_screen", {{"screen", row.name}});
    if (row.after) row.after(*this);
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
    Row(CurrentMenu).back(*this);
}

void MenuController::Frame() {
    AdMediationManager& ads = AdMediationManager::GetInstance();
    if (Button* b = RewardPopUpBTN.Get()) b->interactable = ads.HasRewardedVideo();
    // Watched videos reach the menu here, one at a time, each granted once.
    if (auto reward = ads.TakePendingReward()) RewardPowerUpReceived(*reward);
    if (Input::GetInstance().BackPressed()) HandleBackKey();
}
