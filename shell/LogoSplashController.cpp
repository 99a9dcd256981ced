#include "shell/LogoSplashController.h"

#include "core/GameObject.h"
#include "platform/Application.h"
#include "shell/LegacyPrefImport.h"
#include "shell/RootGameController.h"
#include "ui/Widgets.h"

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
    if (LogoScreen) LogoScreen->SetShown(false);
    co_await WaitSeconds(SplashTime * 0.5f);
    RootGameController::GetController().ChangeState(RootGameController::MENU);
}
