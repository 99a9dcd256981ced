#pragma once
// The nets: ball after ball with no chase. The session watches each delivery (the swipe, the
// moment the finger came off, the ball reaching the bat, the contact), ends the ball once it is
// done with (a ball met: two and a half seconds after the contact and any run is over, or at
// once on a boundary; a ball not met: as the keeper takes it or it bowls the striker), and then
// says what happened in pictures: a timing bar, the shot and its swipe's direction, the miss
// hint, and a running count. It picks the bowler (FAST, OFF SPIN, or MIXED by turns, an over
// each) between balls.
#include <array>
#include <optional>
#include <string>

#include "core/Component.h"
#include "core/Handle.h"
#include "core/Signal.h"
#include "fielding/BowlerManager.h"
#include "game/MatchMode.h"
#include "hud/NetsTiming.h"
#include "match/BallDynamics.h"
#include "match/BattingControl.h"
#include "match/GamePlayController.h"
#include "match/HitTiming.h"

class GameObject;
class Image;
class Text;

class NetsSession : public Component {
public:
    // One ball in the nets, as the summary shows it and the lesson judges it.
    struct Ball {
        MatchMode::Bowling bowler = MatchMode::Bowling::FAST;  // FAST or OFF_SPIN: who bowled it
        bool swung = false;
        std::optional<float> lift;  // signed seconds from the middle of the PERFECT window
        int timing = -1;            // the contact's HitTiming, or -1 with no contact
        int shot = -1;              // BatsmanManager's shot id, or -1 with no swipe
        float angle = 0;            // the swipe's direction, degrees (0 right, 90 up)
        int shotType = 0;           // BattingControl's SHOT_TYPE when the shot was played
        bool connected = false;
        std::string hint;           // EARLY, LATE or MISSED for a swing the ball beat
        bool ran = false, turnedBack = false;
        bool bowled = false;
        // The timing class's name: the contact's, else the bar's zone (NONE with no swipe).
        const char* TimingName() const;
    };

    // Scene references, from BuildNetsHud and ConnectNets.
    Handle<BallDynamics> BallRef;
    Handle<BattingControl> Batting;
    Handle<BowlerManager> Bowler;
    Handle<GamePlayController> Match;
    std::array<Image*, 3> BowlerButtons{};  // FAST, OFF SPIN, MIXED
    GameObject* Summary = nullptr;
    Image* Tick = nullptr;
    Text* TimingText = nullptr;
    Text* ZoneText = nullptr;
    Text* ShotText = nullptr;
    GameObject* Arrow = nullptr;  // points the swipe's way (its local rotation)
    Text* HintText = nullptr;
    Text* CountText = nullptr;
    float BarHalfWidth = 230;

    // The ball is over (the match ends it).
    Signal<> BallDone;
    // The ball's summary, after it is shown.
    Signal<const Ball&> BallPlayed;

    // The player's pick (logged `nets_bowler`); SetBowling is the pick the nets open with.
    void ChooseBowler(MatchMode::Bowling b);
    void SetBowling(MatchMode::Bowling b);
    MatchMode::Bowling Bowling() const { return bowling; }
    int Balls() const { return balls; }
    int PerfectContacts() const { return perfects; }
    int BestStreak() const { return bestStreak; }
    const Ball& Last() const { return last; }
    // Before each ball: the bowler the pick asks for (the nets' over is six balls).
    void ApplyBowler();
    // The shot name as the summary writes it ("LOFTED COVER DRIVE", "BLOCK").
    static std::string ShotName(int shot);
    static const char* TypeName(int shotType);

    void OnShot(int shot, float angle, double liftedAt);
    void OnContact(HitTiming::_HIT_TIMING timing);
    void OnBallResult(bool bowled);
    void OnReset();

protected:
    void Started() override;
    void FixedStep() override;

private:
    void Finish();
    void ShowSummary();
    void ShowBowlerPick();

    MatchMode::Bowling bowling = MatchMode::Bowling::MIXED;
    MatchMode::Bowling current = MatchMode::Bowling::FAST;
    Ball now, last;
    bool live = false, finished = false, hit = false;
    double liftedAt = -1;          // on the ball's clock
    std::optional<double> bandAt;  // the ball's clock when it reached the band's front
    float lastY = 0, lastVy = 0;
    double lastT = 0;
    float ballYAtLift = 0, lineAtBat = 0;
    bool lineSeen = false;
    float sinceHit = 0;
    int balls = 0, perfects = 0, streak = 0, bestStreak = 0;
};

// The nets' panel on the canvas object UI: the bowler pick along the top, the summary card
// under it. ConnectNets wires it to the ball cycle and makes the session end each ball.
NetsSession* BuildNetsHud(GameObject* ui, MatchMode::Bowling bowling);
void ConnectNets(NetsSession& nets, GamePlayController& gc, BallDynamics* ball, BattingControl* batting,
                 BowlerManager* bowler);
