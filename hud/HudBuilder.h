#pragma once
// Builds the match HUD's objects on the 540 x 960 canvas and wires its components together:
// the score strip along the top, the ball result and timing in the middle, the next-ball panel
// with the super-shot and reverse-ball buttons, their confirmation, the pause button, the pause
// screen with its quit confirmation, and the ribbon burst. ConnectMatchHud then makes the parts
// listen to the ball cycle, the ball and the fielders.
class GameObject;
class GamePlayController;
class BallDynamics;
class FielderManager;
class HUDManager;
class HUDFooter;
class BallResult;
class NextBallInfo;
class PauseScreen;
class MatchResultCard;
class ParticleEffect;
class PowerUpSelectElement;
class MatchPowerUpSelect;
class OverStrip;

struct MatchHud {
    GameObject* root = nullptr;
    HUDManager* hud = nullptr;
    HUDFooter* footer = nullptr;
    BallResult* result = nullptr;
    NextBallInfo* nextBall = nullptr;
    PauseScreen* pause = nullptr;
    GameObject* pauseButton = nullptr;
    GameObject* quitPopup = nullptr;
    GameObject* reversePopup = nullptr;
    PowerUpSelectElement* superShotButton = nullptr;
    PowerUpSelectElement* reverseBallButton = nullptr;
    ParticleEffect* celebration = nullptr;
    MatchResultCard* matchResult = nullptr;
    OverStrip* overStrip = nullptr;
};

// POWERUPS may be null (set HUDManager::PowerUpUI later). Button actions reach the match through
// GamePlayController::GetInstance() when they are tapped.
MatchHud BuildMatchHud(GameObject* parent, MatchPowerUpSelect* powerUps = nullptr);

// The HUD's side of the match: the next-ball panel and the pause screen as the controller's
// pop-ups, the timing and the ball's result (from the ball, or a catch from FIELDERS, which may be
// null) on the HUD, and the ribbon burst on a boundary.
// Unless SCORED (the nets), no ball's result is counted or shown and the result does not end the
// ball: the caller ends it.
void ConnectMatchHud(const MatchHud& hud, GamePlayController& gc, BallDynamics* ball, FielderManager* fielders,
                     bool scored = true);
