/*
 * Raises the panel between balls and takes it down again when the player taps it. Showing fills
 * the two labels, brings up the panel and the movement knob, and passes the first-ball flag on for
 * the power-up buttons. Tapping hides the panel first and then hands over to the match controller;
 * without one, the tap ends there.
 */
#include "hud/NextBallInfo.h"

#include "automation/EventLog.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "hud/HUDManager.h"
#include "match/BattingControl.h"
#include "match/GamePlayController.h"
#include "match/MovementControl.h"
#include "powerups/PowerUpData.h"
#include "ui/Widgets.h"

#include "powerups/MatchPowerUpSelect.h"
#include "powerups/PowerUpSelectElement.h"

void NextBallInfo::ShowMovement(bool shown) {
    BattingControl* batting = Batting.Get();
    if (GamePlayController::GetInstance() && batting && batting->MoveBatsman) batting->MoveBatsman->gameObject()->SetShown(shown);
}

void NextBallInfo::ShowNextBallInfo(std::string_view info, std::string_view side, bool isFirstBall) {
    if (BowlInfo) BowlInfo->text = info;
    if (BowlSide) BowlSide->text = side;
    gameObject()->SetShown(true);
    ShowMovement(true);
    auto* gpc = GamePlayController::GetInstance();
    if (gpc && Hud) Hud->ShowPowerUpButtons(isFirstBall);
}

void NextBallInfo::OnFaceBowler() {
    gameObject()->SetShown(false);
    auto* gpc = GamePlayController::GetInstance();
    if (!gpc) {
        Log::Debug("hud: facing the bowler outside a match");
        return;
    }
    gpc->FaceBowler();
    ShowMovement(false);
    bool superShot = false;
    // The pick is charged here, at the tap, and the count is read after the use so that the button
    // gets the number that follows it.
    if (HUDManager* hud = Hud.Get(); hud && hud->PwBtn_SuperShot && hud->PwBtn_SuperShot->Selected()) {
        auto& inv = PowerUpData::GetInstance();
        inv.UsedPowerUp(PowerUpData::SUPER_SHOT);
        hud->PwBtn_SuperShot->SetElementData(inv.GetPowerUpCount(PowerUpData::SUPER_SHOT));
        superShot = true;
    }
    EventLog::GetInstance().Emit("face_bowler", {{"superShot", superShot}});
}
