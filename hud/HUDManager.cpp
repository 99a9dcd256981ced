#include "hud/HUDManager.h"

#include <algorithm>

#include "automation/EventLog.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "game/ChallengeManager.h"
#include "game/Scorecard.h"
#include "hud/BallResult.h"
#include "hud/HUDFooter.h"
#include "hud/OverStrip.h"
#include "powerups/PowerUpData.h"

#include "powerups/MatchPowerUpSelect.h"
#include "powerups/PowerUpSelectElement.h"

void HUDManager::Created() {
    if (ReverseBallPopup) ReverseBallPopup->SetShown(false);
}

// The scene sets the references after the component is made; hide the panel again once it runs.
void HUDManager::Started() {
    if (ReverseBallPopup) ReverseBallPopup->SetShown(false);
    // The match starts its chase from the record as it was set up: no balls on the card yet.
    Scorecard::GetInstance().Begin();
}

void HUDManager::ShowBallResult(int score, GamePlayController::_OUT_TYPE outState, int addedRun, float dist) {
    auto& cm = ChallengeManager::GetInstance();
    cm.UpdateScore(std::max(score, 0) + addedRun, score == -1);
    auto& card = Scorecard::GetInstance();
    // A hit keeps where it went (a catch: where it was taken, aimed by the catch).
    card.Record(std::max(score, 0) + addedRun, score == -1 ? static_cast<int>(outState) : Scorecard::NO_WICKET);
    EventLog::GetInstance().Emit("outcome_reported", {{"score", score},
                                                      {"outState", static_cast<int>(outState)},
                                                      {"addedRun", addedRun},
                                                      {"dist", dist},
                                                      {"challenge", EventLog::Later(&ChallengeManager::Fields, cm.CurrentChallenge())}});
    if (FooterManager) FooterManager->UpdateResult();
    if (OverStripView) OverStripView->Refresh();
    if (BallCycleFeedBack)
        BallCycleFeedBack->ShowResult(score, outState, dist);
    else
        Log::Warn("hud: no result display; the ball cannot end");
}

void HUDManager::ShowPowerUpButtons(bool isFirstBall) {
    auto& inv = PowerUpData::GetInstance();
    const int superCount = inv.GetPowerUpCount(PowerUpData::SUPER_SHOT);
    const int reverseCount = inv.GetPowerUpCount(PowerUpData::REVERSE_BALL);
    // Clears a selection still on from before. The toggle is made only when selected, since
    // otherwise it would switch the button on.
    if (PwBtn_SuperShot && PwBtn_SuperShot->Selected()) {
        if (PowerUpUI) PowerUpUI->HudShowDisableLast();
        PwBtn_SuperShot->ToggleSelecton();
    }
    if (PwBtn_SuperShot) {
        PwBtn_SuperShot->gameObject()->SetShown(superCount > 0);
        PwBtn_SuperShot->SetElementData(superCount);
    }
    if (PwBtn_ReverseBall) {
        // On the first ball there is no earlier one to take back, so the button stays hidden even
        // with a count of 2.
        PwBtn_ReverseBall->gameObject()->SetShown(reverseCount > 0 && !isFirstBall);
        PwBtn_ReverseBall->SetElementData(reverseCount);
    }
}

void HUDManager::OnSuperShot() {
    if (!PwBtn_SuperShot) return;
    PwBtn_SuperShot->ToggleSelecton();
    // Read after the toggle, so this is the new state. No power-up is spent here.
    const bool on = PwBtn_SuperShot->Selected();
    if (PowerUpUI) {
        if (on)
            PowerUpUI->EnableHudShow(PowerUpData::SUPER_SHOT);
        else
            PowerUpUI->HudShowDisableLast();
    }
    EventLog::GetInstance().Emit("super_shot", {{"selected", on}});
}

void HUDManager::OnReverseBall() {
    // Only opens the question; the power-up is spent in ReverseBallConfirm.
    if (PowerUpData::GetInstance().GetPowerUpCount(PowerUpData::REVERSE_BALL) < 1) return;
    if (ReverseBallPopup) ReverseBallPopup->SetShown(true);
}

void HUDManager::ReverseBallConfirm() {
    if (ReverseBallPopup) ReverseBallPopup->SetShown(false);
    auto& inv = PowerUpData::GetInstance();
    // A second confirm for the same ball finds nothing to undo: it must not cost a power-up.
    const bool undone = inv.GetPowerUpCount(PowerUpData::REVERSE_BALL) > 0 && ChallengeManager::GetInstance().ReverseLastBall();
    if (undone) {
        Scorecard::GetInstance().RemoveLast();
        if (FooterManager) FooterManager->UpdateResult();
        if (OverStripView) OverStripView->Refresh();
        inv.UsedPowerUp(PowerUpData::REVERSE_BALL);
    }
    const int left = inv.GetPowerUpCount(PowerUpData::REVERSE_BALL);
    if (PwBtn_ReverseBall) {
        PwBtn_ReverseBall->SetElementData(left);
        // Only one ball can be taken back: the button has nothing more to do until the next panel.
        if (undone) PwBtn_ReverseBall->gameObject()->SetShown(false);
    }
    EventLog::GetInstance().Emit("reverse_ball", {{"undone", undone},
                                                  {"spent", undone},
                                                  {"left", left},
                                                  {"challenge", EventLog::Later(&ChallengeManager::Fields, ChallengeManager::GetInstance().CurrentChallenge())}});
}

void HUDManager::OnReverseBallCancel() {
    if (ReverseBallPopup) ReverseBallPopup->SetShown(false);
}

Vec2 HUDManager::ShotEnd(const std::vector<BallDynamics::_BallPositionData>& path, Vec2 from,
                         const std::function<bool(Vec2)>& outside) {
    Vec2 inside = from;
    for (const auto& p : path) {
        const Vec2 at{p.Position.x, p.Position.y};
        if (!outside(at)) {
            inside = at;
            continue;
        }
        // Halve the step between the last point inside and this one until it sits on the rope.
        Vec2 lo = inside, hi = at;
        for (int i = 0; i < 24; i++) {
            const Vec2 mid{(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f};
            (outside(mid) ? hi : lo) = mid;
        }
        return lo;
    }
    return inside;
}
