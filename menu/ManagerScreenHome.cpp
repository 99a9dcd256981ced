/*
 * Handlers behind the home screen's buttons: they switch the menu to another screen, start a match
 * directly, or open and close pop-ups. The two direct starts (nets and today's chase) first settle
 * what is to be played, then hide the banner and begin loading, and they do nothing once a load
 * has started. A store link that fails to open reports back through a callback, which puts up a
 * short-lived note.
 */
#include "menu/ManagerScreenHome.h"

#include "ads/AdMediationManager.h"
#include "audio/SoundHelper.h"
#include "game/DailyChase.h"
#include "game/MatchMode.h"
#include "core/GameObject.h"
#include "core/Handle.h"
#include "menu/HowToPages.h"
#include "menu/LessonOffer.h"
#include "menu/MenuController.h"
#include "platform/Application.h"
#include "ui/Widgets.h"

namespace {
void Switch(MenuController::_MENU_STATE next) {
    if (auto* menu = MenuController::Instance()) menu->ChangeScreen(next);
}
// Both helpers accept null, and a missing pop-up counts as closed, so the back key passes on to
// the next case.
void Show(GameObject* o, bool shown) {
    if (o) o->SetShown(shown);
}
bool Shown(GameObject* o) { return o && o->IsShown(); }
}  // namespace

std::string ManagerScreenHome::StoreLink() {
    // A build with no store of its own (the web page) names the game's page instead.
    const std::string page = Application::GetInstance().Setting("store-page");
    if (!page.empty()) return page;
    return "market://details?id=" + Application::GetInstance().Identifier();
}

void ManagerScreenHome::Started() {
    Show(ExitBox, false);
    Show(LinkFailedNote, false);
    if (Offer) Offer->OfferIfDue();
}

void ManagerScreenHome::OnQuickChallenge() { Switch(MenuController::QC_SELECT); }
void ManagerScreenHome::OnTournament() { Switch(MenuController::TOURNAMENT_SELECT); }
void ManagerScreenHome::OnStats() { Switch(MenuController::STATS); }

void ManagerScreenHome::OnNets(bool lesson) {
    auto* menu = MenuController::Instance();
    if (!menu || menu->LoadingStarted()) return;
    // Chosen after the guard, so a second tap during loading cannot change the mode.
    MatchModeChoice::GetInstance().Choose(MatchMode::Nets(lesson));
    AdMediationManager::GetInstance().HideBannerAd();
    menu->InitiateLoadingGame();
}

void ManagerScreenHome::OnTodaysChase() {
    auto* menu = MenuController::Instance();
    if (!menu || menu->LoadingStarted()) return;
    auto& daily = DailyChase::GetInstance();
    const auto today = daily.Today(Application::GetInstance().Setting("today"));
    // The date is tested before it is dereferenced; with no date, or when Play() declines, the
    // home screen stays as it is.
    if (!today || !daily.Play(*today)) return;
    // The home screen's banner would stay over the match.
    AdMediationManager::GetInstance().HideBannerAd();
    menu->InitiateLoadingGame();
}

void ManagerScreenHome::OnSound() {
    auto& sound = SoundHelper::GetInstance();
    sound.SetEnableBgMusic(!sound.MusicEnabled());
    // The picture follows the state read back after the switch.
    if (ButtonSound) ButtonSound->SetSprite(sound.MusicEnabled() ? SoundOn : SoundOff, false);
}

void ManagerScreenHome::OnInfo() {
    if (HowTo) HowTo->Open();
    else Show(InfoBox, true);
}
void ManagerScreenHome::OnInfoClose() { Show(InfoBox, false); }
void ManagerScreenHome::OnRateUs() {
    // The answer may come after this screen is gone, so the callback keeps a Handle and tests it
    // instead of using this.
    Handle<ManagerScreenHome> self = this;
    Application::GetInstance().OpenURL(StoreLink(), [self](bool opened) {
        if (ManagerScreenHome* home = self.Get(); home && !opened) home->ShowLinkFailed();
    });
}

void ManagerScreenHome::ShowLinkFailed() {
    if (!LinkFailedNote || !gameObject()->IsShown()) return;  // the player has gone on to another screen
    LinkFailedNote->SetShown(true);
    // Ends an earlier countdown, so each failure gets its full time: failures at 0 s and 2 s hide
    // the note at 5 s, not at 3 s.
    StopAllSequences();
    StartSequence(HideNoteLater());
}

Sequence ManagerScreenHome::HideNoteLater() {
    co_await WaitSeconds(kNoteSeconds);
    Show(LinkFailedNote, false);
}
void ManagerScreenHome::OnExitBack() { Show(ExitBox, false); }
void ManagerScreenHome::OnExitConfirm() { Application::GetInstance().Quit(); }

// One press closes one pop-up: with both up, the information box goes first.
void ManagerScreenHome::OnBackKey() {
    if (Shown(InfoBox)) Show(InfoBox, false);
    else if (Shown(ExitBox)) Show(ExitBox, false);
    else Show(ExitBox, true);
}
