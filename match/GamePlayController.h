#pragma once
// The one controller of the match scene: it drives each ball as one cycle (face the bowler,
// run-up, delivery, contact, outcome, reset), owns the pause state, the boundary test and the
// dismissal kinds. It announces the cycle's steps by signals (the fielding side and the HUD
// listen); what it asks of the bowler and of the pop-ups it is given at set-up by the scene builder.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Component.h"
#include "core/Handle.h"
#include "core/Math.h"
#include "core/Signal.h"
#include "match/BallDynamics.h"
#include "match/BattingControl.h"
#include "match/BowlerAttribute.h"
#include "match/HitTiming.h"
#include "match/OutType.h"
#include "match/PitchGeometry.h"
#include "game/MatchMode.h"
#include "powerups/MatchPowerUpSelect.h"
#include "powerups/PowerUpData.h"

class GameObject;
class WicketManager;

class GamePlayController : public Component, public OutType {
public:

    // The controller of the running match, or null outside one.
    static GamePlayController* GetInstance();

    // What the next delivery is made of: the bowler in use, his side and where he pitches it.
    struct DeliveryPlan {
        BowlerAttribute::_BowlerProfile bowler = BowlerAttribute::FastProfile();
        bool overTheWicket = false;
        float lengthStart = 0, lengthEnd = 0, lineStart = 0, lineEndTop = 0, lineEndBottom = 0;
    };
    // The pop-ups' side of the cycle (the HUD's, given by the scene builder).
    struct Popups {
        // Shows the next-ball panel with the bowler's two texts.
        std::function<void(const char* info, const char* side, bool isFirstBall)> showNextBall;
        // Opens the pause screen; true when it took the next-ball panel down to do so.
        std::function<bool()> openPause;
        // The back key: true when a pop-up took it (the quit question stays, the pause screen resumes).
        std::function<bool()> backKey;
        // The chase is over: shows its result over the field and calls DONE when the player may
        // leave (after a short stay, or at once on a tap).
        std::function<void(bool won, std::function<void()> done)> showMatchResult;
    };

    // The run-up starts: the bowler runs in, the keeper gets ready (the striker follows).
    Signal<> RunUpStarted;
    // Every actor back to its place for the next ball, in the order they connected.
    Signal<> BallCycleReset;
    // The bat met the ball: the timing class.
    Signal<HitTiming::_HIT_TIMING> ContactTiming;
    // The hit ball is on its way, with the positions its flight was simulated through.
    Signal<const std::vector<BallDynamics::_BallPositionData>&> BallHit;
    // The match is over or quit: the shell takes the player back to the menu.
    Signal<> LeaveForMenu;

    // What the match is: a chase (the default) or the nets, which score nothing, end no chase
    // and show no ad.
    void SetMode(const MatchMode& m) { mode = m; }
    const MatchMode& Mode() const { return mode; }
    // Between balls, after the plan changed (the nets' bowler picked): the coming ball is
    // planned again and the next-ball panel names its bowler. Nothing while a ball is live.
    void ReplanNextBall();

    void SetDeliveryPlan(std::function<std::optional<DeliveryPlan>()> plan) { deliveryPlan = std::move(plan); }
    void SetPopups(Popups p) { popups = std::move(p); }
    void SetPowerUps(MatchPowerUpSelect* picks);
    // True while the power-up ID is active this match.
    bool PowerUpActive(PowerUpData::PW_ID id) const;

    // The pitch and the rope, the scene's values; the actors are handed theirs at set-up
    // (ConnectMatchSide), so set it first.
    void SetPitch(const PitchGeometry& geometry) { pitch = geometry; }
    const PitchGeometry& Pitch() const { return pitch; }
    // Where the view of the field starts each ball: the ground object's position and zoom.
    void SetStartView(Vec2 position, Vec2 scale) {
        startViewPosition = position;
        startViewScale = scale;
    }

    // The batting side and the ball, as the scene builder makes them.
    struct MatchSide {
        GameObject* fieldGround = nullptr;  // moved and zoomed as the view follows each ball
        BatsmanManager* batsman = nullptr;
        BattingControl* batting = nullptr;
        BallDynamics* ball = nullptr;
        WicketManager* wickets = nullptr;
    };
    // What the ball cycle drives (ConnectMatchSide gives it, and the side's own references).
    void SetMatchSide(const MatchSide& side);
    // The HUD's pause button (shown while a ball can be played) and the match's intro card (over
    // everything until tapped).
    void SetPauseButton(GameObject* button) { pauseButton = button; }
    void SetIntroCard(GameObject* card) { introCard = card; }

    bool GamePaused() const { return paused; }
    // Between balls until the player faces the bowler: no run-up starts, whatever else unpauses.
    bool WaitingToFace() const { return waitingToFace; }
    bool CheckBallHit() const { return ballCollideBat; }

    // True when the ground position lies beyond the rope; a point on it is inside.
    bool CheckPositionOutOfBoundary(Vec2 pos) const { return pitch.OutsideRope(pos); }

    void InitiateNextBall();
    // The intro card's tap: the first ball is prepared once every actor of the match has started
    // (on the scene's next pass at the earliest), so a tap in the frame the scene comes up, or on
    // its first step, still gets the bowler's pitch area and the pitch marker.
    void StartFirstBall();
    void CheckBatHit();
    // The ball ends when DONE is emitted: the display of the ball's outcome (its result, or a
    // display that follows it, such as a replay) tells the match it is over, and the match ends
    // the ball. Each emit ends a ball: give it the signal of the last display in line.
    void EndBallWhenDone(Signal<>& done);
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

    // The timing class of a contact `k` frames late (negative: early).
    static HitTiming::_HIT_TIMING TimingFor(int k);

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
    void EndBallCycle();
    // Draws the coming ball's pitch point, pace and movement from the bowler's plan.
    void PlanDelivery();
    Sequence FirstBall();
    Sequence StartBallCycle();
    Sequence ResetBallCycle();
    Sequence LoadMenuScene();
    void PauseMatch();
    // Between balls and on the pause screen the field's clock is paused: the ball, the fielders
    // and the figures on the ground stand still (the running batsmen excepted).
    void HoldField(bool hold);

    std::function<std::optional<DeliveryPlan>()> deliveryPlan;  // empty: no bowler to plan with
    Popups popups;
    Handle<MatchPowerUpSelect> powerUps;
    Handle<BatsmanManager> batsman;
    Handle<BattingControl> batting;
    Handle<BallDynamics> ball;
    Handle<GameObject> fieldGround;
    Handle<GameObject> pauseButton;
    Handle<GameObject> introCard;
    PitchGeometry pitch;
    MatchMode mode;
    Vec2 startViewPosition{0, 0};
    Vec2 startViewScale{1, 1};
    bool paused = true;
    bool ballCollideBat = false;
    bool waitingToFace = true;
};
