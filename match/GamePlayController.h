#pragma once
// The one controller of the match scene: it holds every actor of the match, drives each ball as
// one cycle (face the bowler, run-up, delivery, contact, outcome, reset), owns the pause state,
// the boundary test and the dismissal kinds. Actors reach each other through GetInstance().
#include <string>
#include <utility>

#include "core/Component.h"
#include "core/Math.h"

class GameObject;
class WicketManager;
class BattingControl;
class BatsmanManager;
class BowlerManager;
class KeeperManager;
class FielderManager;
class UmpireManager;
class BallDynamics;
class HUDManager;
class NextBallInfo;
class PauseScreen;
class ParticleEffect;

class GamePlayController : public Component {
public:
    enum _OUT_TYPE { BOWLED = 0, CAUGHT = 1, RUNOUT = 2, NOT_OUT = 3 };

    // The controller of the running match, or null outside one.
    static GamePlayController* GetInstance() { return _instance; }

    float ScaleFactor100p = 0.0227f;
    float StrikerWicketPos = 0;
    float StrikerBatPos = 0;
    float WicketKeeperPos = 0;
    Vec3 InitialGroundPos;
    Vec3 InitialGroundScale{1, 1, 1};
    Vec2 GroundOrigin;
    Vec2 GroundSize{1, 1};

    WicketManager* Wickets = nullptr;
    BattingControl* BattingUI = nullptr;
    BatsmanManager* Batsman = nullptr;
    BowlerManager* Bowler = nullptr;
    KeeperManager* Keeper = nullptr;
    FielderManager* Fielders = nullptr;
    UmpireManager* Umpire = nullptr;
    BallDynamics* Ball = nullptr;
    HUDManager* HudElements = nullptr;
    NextBallInfo* NextBallPause = nullptr;
    PauseScreen* PauseMenu = nullptr;
    GameObject* FieldGround = nullptr;
    GameObject* PauseButton = nullptr;
    GameObject* IntroCard = nullptr;  // the match's intro card, over everything until tapped
    ParticleEffect* ParticlaEmmitingSystem = nullptr;

    float batHitRegionRange = 80;

    bool GamePaused() const { return paused; }
    // Between balls until the player faces the bowler: no run-up starts, whatever else unpauses.
    bool WaitingToFace() const { return waitingToFace; }
    bool CheckBallHit() const { return ballCollideBat; }

    // True when the ground position lies beyond the boundary ellipse, whose centre is at
    // (GroundOrigin.x, 2 * GroundOrigin.y); a point on the ellipse is inside.
    bool CheckPositionOutOfBoundary(Vec2 pos) const {
        float dx = (pos.x - GroundOrigin.x) / GroundSize.x;
        float dy = (pos.y - 2 * GroundOrigin.y) / GroundSize.y;
        return dx * dx + dy * dy > 1;
    }

    void InitiateNextBall();
    // The intro card's tap: the first ball is prepared once every actor of the match has started
    // (on the scene's next pass at the earliest), so a tap in the frame the scene comes up, or on
    // its first step, still gets the bowler's pitch area and the pitch marker.
    void StartFirstBall();
    void CheckBatHit();
    void EndBallCycle();
    void LoadMenu();
    void SetPauseState(bool state);
    // The next-ball panel's face-the-bowler action: the one way out of waiting to face.
    void FaceBowler();
    void OnGamePause();
    // The player left the game (the page hidden, the app in the background, the window without
    // focus): a running match pauses as with the pause button, without the interstitial the button
    // asks for, since the player did not ask to stop.
    void OnPlayerLeft();
    // The phone's back key in the match: closes a closable interstitial, resumes from the pause
    // screen, stays on the quit confirmation and on the intro card, and otherwise pauses.
    void OnBackKey();

    // The timing class (a BallResult::_HIT_TIMING) of a contact `k` frames late (negative: early).
    static int TimingFor(int k);

protected:
    void Created() override;
    void Started() override;
    void FixedStep() override;
    void Frame() override;
    void Destroyed() override;

private:
    // The next-ball panel's two texts for the current bowler.
    std::pair<const char*, const char*> BowlerTexts() const;
    // Shows the next-ball panel, or leaves it to the pause screen to bring back if the player has
    // the game paused (a panel over the pause screen would face the bowler from under it).
    void ShowNextBallPanel(bool isFirstBall);
    Sequence FirstBall();
    Sequence StartBallCycle();
    Sequence ResetBallCycle();
    Sequence LoadMenuScene();
    void PauseMatch();

    static inline GamePlayController* _instance = nullptr;
    bool paused = true;
    bool ballCollideBat = false;
    bool waitingToFace = true;
    int presenceListener = 0;
};
