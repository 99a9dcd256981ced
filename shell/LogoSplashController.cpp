#include "shell/LogoSplashController.h"

#include <algorithm>

#include "core/GameObject.h"
#include "platform/Application.h"
#include "shell/LegacyPrefImport.h"
#include "shell/RootGameController.h"
#include "ui/UiBuild.h"
#include "ui/Widgets.h"

// The first GetController call also brings up the ad helper. A failed import only colours its
// report red; the move to the menu does not depend on it.
void LogoSplashController::Started() {
    RootGameController::GetController();
    StartSequence(SplashSequence());
    auto& app = Application::GetInstance();
    auto outcome = LegacyPrefImport::Run(app.Setting("legacy-root", "/data/data/"), app.Identifier());
    if (DebugPref) {
        DebugPref->text = outcome.report;
        if (outcome.attempted && !outcome.succeeded) DebugPref->color = Color::Red();
    }
}

Sequence LogoSplashController::SplashSequence() {
    co_await WaitSeconds(SplashTime * 1.5f);
    // A page may still be fetching the menus' pictures and sounds: the splash waits for them, its
    // logo still up (the page's loading card stays away once the game draws).
    while (!Application::GetInstance().ContentReady(Application::Content::Menus)) co_await WaitFrameTime();
    if (LogoScreen) LogoScreen->SetShown(false);
    co_await WaitSeconds(SplashTime * 0.5f);
    RootGameController::GetController().ChangeState(RootGameController::MENU);
}

float LogoSplashController::SplashTimeAfter(double seen) {
    constexpr float kDefault = 2.0f, kShortest = 0.5f;
    // Written as a negation so that NaN, like zero or a negative, gives the default.
    if (!(seen > 0)) return kDefault;
    // Halved because the splash lasts twice this value: 1 s seen gives 1.5, a 3 s splash; 3 s seen
    // gives 0.5, the shortest.
    return std::max(kShortest, kDefault - static_cast<float>(seen) / 2.0f);
}

LogoSplashController* BuildLogoSplash(GameObject* root) {
    ui::Panel(root, "Background", {0, 0}, {540, 960}, kSplashBackground)->SetDrawLayer(DrawLayer::Ground);
    GameObject* logo = root->CreateChild("LogoScreen");
    logo->SetDrawLayer(DrawLayer::Hud);
    ui::Picture(logo, "Badge", "Sprites/UI/Logo", {0, 90});
    ui::Label(logo, "Title", "RUN CHASE", {0, -150}, {520, 80}, 64, {0.95f, 0.75f, 0.2f, 1}, true);
    ui::Label(logo, "Subtitle", "CRICKET", {0, -215}, {520, 50}, 40, Color::White(), true);
    // The import report is for developers: kept in the scene, not shown to the player.
    Text* debug = ui::Label(root, "DebugPref", "", {0, -400}, {520, 100}, 12, Color::White());
    debug->gameObject()->SetShown(false);
    debug->gameObject()->SetDrawLayer(DrawLayer::Hud);
    auto* splash = root->AddComponent<LogoSplashController>();
    splash->LogoScreen = logo;
    splash->SplashTime = LogoSplashController::SplashTimeAfter(Application::GetInstance().LaunchShownSeconds());
    splash->DebugPref = debug;
    return splash;
}
