#pragma once
// Builds the match HUD's objects on the 540 x 960 canvas and wires its components together:
// the score strip along the top, the ball result and timing in the middle, the next-ball panel
// with the super-shot and reverse-ball buttons, their confirmation, the pause button, the pause
// screen with its quit confirmation, and the ribbon burst. The scene connects the returned parts
// to GamePlayController (HudElements, NextBallPause, PauseMenu, PauseButton, ParticlaEmmitingSystem).
class GameObject;
class HUDManager;
class HUDFooter;
class BallResult;
class NextBallInfo;
class PauseScreen;
class ParticleEffect;
class PowerUpSelectElement;
class MatchPowerUpSelect;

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
};

// POWERUPS may be null (set HUDManager::PowerUpUI later). Button actions reach the match through
// GamePlayController::GetInstance() when they are tapped.
MatchHud BuildMatchHud(GameObject* parent, MatchPowerUpSelect* powerUps = nullptr);
