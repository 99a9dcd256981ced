#pragma once
// The built-in player of `--autoplay`: faces the bowler, picks a shot type and a direction,
// swipes through the real touch input at a moment drawn around the ball's arrival (its skill is
// the spread of that moment), calls runs as a sensible batsman would (and sometimes turns back),
// and now and then picks power-ups on the intro card. Its choices come from the game's one random
// source, so a seeded run repeats.
#include "core/Component.h"
#include "core/Handle.h"
#include "core/Math.h"
#include "fielding/FielderManager.h"
#include "hud/NextBallInfo.h"
#include "hud/NetsLesson.h"
#include "match/BallDynamics.h"
#include "match/BattingControl.h"
#include "powerups/MatchPowerUpSelect.h"


class AutoPlayer : public Component {
public:
    // What it plays with, given by the scene builder.
    Handle<MatchPowerUpSelect> PowerUps;
    Handle<NextBallInfo> NextBall;
    Handle<FielderManager> Fielders;
    Handle<BallDynamics> Ball;
    Handle<BattingControl> Batting;
    // In the nets' lesson: the bot does what each step asks (its shot, its type, its running).
    Handle<NetsLesson> Lesson;

    // Standard deviation, in seconds, of the finger lift around the ideal moment.
    float timingSpread = 0.09f;
    // Chance of leaving a ball alone.
    float leaveChance = 0.08f;

protected:
    void Started() override;
    void FixedStep() override;

private:
    // Settings that pin the bot for measurements (bench/shot_sweep.sh): "autoplay-lift-error",
    // the lift off the ideal moment in seconds; "autoplay-shot", the swipe angle in degrees (0
    // right, 90 up, as the shot table reads it); "autoplay-shot-type", LOFTED, GROUNDED or
    // DEFENSIVE; "autoplay-aim", "bounce" to time the lift on the ball's bounce on the marker as
    // the README tells a player (the lift error is then counted from the bounce);
    // "autoplay-lift-spread", the standard deviation in seconds of a Gaussian lift error drawn
    // every ball on top of the lift error; "autoplay-choose", "line" to play the attacking shot
    // whose reach covers the ball's line (its type, lofted or grounded, picked at random). A
    // pinned bot takes no power-ups and leaves no ball alone. A bad value is logged once a run.
    struct Pins {
        bool liftPinned = false;
        float liftError = 0;
        bool spreadPinned = false;
        float liftSpread = 0;
        bool chooseByLine = false;
        bool anglePinned = false;
        float angle = 0;
        int shotType = -1;  // a BattingControl::SHOT_TYPE, or -1 for the bot's own choice
        bool liftAtBounce = false;  // "autoplay-aim=bounce": the lift is timed on the bounce
        bool Pinned() const {
            return liftPinned || spreadPinned || anglePinned || shotType >= 0 || liftAtBounce || chooseByLine;
        }
    };
    static Pins ReadPins();

    enum class Phase { Idle, Waiting, Swiping, Done };
    void HandleIntro();
    void HandleNextBall();
    void PlanSwipe();
    void DriveSwipe();
    void CallRuns();
    // The lesson's running step: one run set off after the hit, and turned back.
    void RunAndTurnBack();
    // The swipe angle of an attacking shot that meets a ball LINE across from the striker.
    float AngleForLine(float line);
    // Metres from the ground position BALL to the nearest fielder.
    float NearestFielderMetres(Vec2 ball) const;
    float Gaussian(float sigma);

    Pins pins;
    Phase phase = Phase::Idle;
    bool introHandled = false;
    double introSeenAt = -1;
    double panelSeenAt = -1;
    bool planned = false;
    float liftError = 0;     // this ball's lift off the ideal moment, seconds
    double liftAt = 0;       // game time of the finger lift
    double downAt = 0;       // game time of the touch
    Vec2 swipeFrom, swipeTo;
    int swipeStep = 0;
    float lastBallY = 0;
    bool hadContact = false;
    double contactAt = 0;
    bool turnedBackThisRun = false;
    bool greedTried = false;  // one risky run at most per ball
    int runsCalled = 0;
    double nextRunDecision = 0;
};
