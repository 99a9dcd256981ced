#pragma once
// The match HUD's root and the one path from a ball's outcome to the challenge score: every
// outcome report goes through ShowBallResult. Also the per-ball super-shot and reverse-ball buttons.
#include <functional>
#include <vector>

#include "core/Component.h"
#include "core/Handle.h"
#include "match/GamePlayController.h"

class GameObject;
class HUDFooter;
class BallResult;
class PowerUpSelectElement;
class OverStrip;

class HUDManager : public Component {
public:
    // The footer, the result, the buttons and the popup are built under the HUD root this
    // component sits on, and live as long as it.
    HUDFooter* FooterManager = nullptr;
    BallResult* BallCycleFeedBack = nullptr;
    Handle<MatchPowerUpSelect> PowerUpUI;  // the match's power-ups (the scene's, apart from the HUD)
    PowerUpSelectElement* PwBtn_ReverseBall = nullptr;
    PowerUpSelectElement* PwBtn_SuperShot = nullptr;
    GameObject* ReverseBallPopup = nullptr;  // the reverse ball's confirmation panel
    OverStrip* OverStripView = nullptr;      // this over's balls

    // The outcome report of a ball: score -1 is out, 0..6 runs; addedRun runs completed before it;
    // dist the six's distance in metres.
    void ShowBallResult(int score, GamePlayController::_OUT_TYPE outState, int addedRun, float dist);
    void ShowPowerUpButtons(bool isFirstBall);
    void OnSuperShot();
    void OnReverseBall();
    // The confirmation panel's confirm: undoes the last ball and spends one reverse ball, once.
    void ReverseBallConfirm();
    // The confirmation panel's cancel.
    void OnReverseBallCancel();

    // Where a hit along PATH (its landing points) went from FROM: its last point inside the rope,
    // or the rope where it crossed (OUTSIDE says which side a ground point is on).
    static Vec2 ShotEnd(const std::vector<BallDynamics::_BallPositionData>& path, Vec2 from,
                        const std::function<bool(Vec2)>& outside);

protected:
    void Created() override;
    void Started() override;
};
