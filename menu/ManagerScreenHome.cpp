#include "menu/ManagerScreenHome.h"

#include "audio/SoundHelper.h"
#include "core/GameObject.h"
#include "menu/HowToPages.h"
#include "menu/MenuController.h"
#include "platform/Application.h"
#include "ui/Widgets.h"

namespace {
void Switch(MenuController::_MENU_STATE next) {
    if (auto* menu = MenuController::Instance()) menu->ChangeScreen(next);
}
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

void ManagerScreenHome::Started() { Show(ExitBox, false); }

void ManagerScreenHome::OnQuickChallenge() { Switch(MenuController::QC_SELECT); }
void ManagerScreenHome::OnTournament() { Switch(MenuController::TOURNAMENT_SELECT); }

void ManagerScreenHome::OnSound() {
    auto& sound = SoundHelper::GetInstance();
    sound.SetEnableBgMusic(!sound.MusicEnabled());
    if (ButtonSound) ButtonSound->SetSprite(sound.MusicEnabled() ? SoundOn : SoundOff, false);
}

void ManagerScreenHome::OnInfo() {
    if (HowTo) HowTo->Open();
    else Show(InfoBox, true);
}
void ManagerScreenHome::OnInfoClose() { Show(InfoBox, false); }
void ManagerScreenHome::OnRateUs() { Application::GetInstance().OpenURL(StoreLink()); }
void ManagerScreenHome::OnExitBack() { Show(ExitBox, false); }
void ManagerScreenHome::OnExitConfirm() { Application::GetInstance().Quit(); }

void ManagerScreenHome::OnBackKey() {
    if (Shown(InfoBox)) Show(InfoBox, false);
    else if (Shown(ExitBox)) Show(ExitBox, false);
    else Show(ExitBox, true);
}
