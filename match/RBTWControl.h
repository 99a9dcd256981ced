#pragma once
// The running panel of the batting controls: one button to set off for a run or turn back, two
// markers crossing on a strip, and the two batsmen running on the ground. It counts the runs
// completed on this ball; the ball flight reads the count and whether they are still running.
//
// Running does not hold while the match is paused: the run and turn-back steps wait plain fixed
// steps and the five ground figures run in ProcessMode::Always, so a run under way when the
// player pauses is still completed (the ball and the fielders stand still meanwhile).
#include <functional>
#include <memory>

#include "core/Component.h"
#include "core/Handle.h"
#include "core/Math.h"
#include "match/BatsmanManager.h"
#include "match/PitchGeometry.h"
#include "resources/Resources.h"

class AnimationManager;
class GameObject;
class Image;

class RBTWControl : public Component {
public:
    // Canvas layout that Create gives the panel (540 x 960, origin at the centre): the strip over
    // the pitch above the striker's head, clear of his crease and of the timing and result
    // pop-ups higher up; the button
    // bottom left, away from the shot-type button (bottom right), so that a tap meant for the
    // one can never land on the other.
    static constexpr Vec2 kPanelPos{0, 0};
    static constexpr Vec2 kStripPos{-70, -215};
    static constexpr Vec2 kButtonPos{-195, -360};
    static constexpr Vec2 kButtonSize{120, 120};
    static constexpr Vec2 kMarkerSize{44, 44};

    // Builds the whole panel under CANVAS (a UI parent at the canvas centre): the strip with its
    // two markers, the run button with its two pictures and its Button action, and the five
    // batsmen figures under GROUND (the field ground object; null leaves the figures to be given
    // by the scene), then calls Setup(). The panel starts hidden; the ball cycle shows it at the
    // hit. Pass the returned component's object to BattingControl::Create as its running control.
    static RBTWControl* Create(GameObject* canvas, GameObject* ground);

    // Panel parts (scene values).
    GameObject* Batsman = nullptr;  // marker of the striker on the strip
    GameObject* Runner = nullptr;   // marker of his partner
    Handle<BatsmanManager> Striker;  // his shot stops when a run is called
    // True while the ball is thrown back to the keeper (given at set-up: the ball's state).
    std::function<bool()> BallComingBack;
    Image* RunStatusButton = nullptr;
    std::shared_ptr<const Sprite> TakeRun;
    std::shared_ptr<const Sprite> CancelRun;

    bool isTakingRun = false;
    bool isGoingBack = false;
    int runCount = 0;
    float runningTime = 0.7f;
    float pitchLength = 260;  // strip length between the markers' homes
    float speed = 0;          // marker movement per fixed step; its sign is the direction
    Vec2 hudStrikerPos;
    Vec2 hudRunnerPos;

    // Ground figures (scene values). Animations left null are built from the figure catalogue
    // under FigureParent by Setup(); made with the panel by the same builder, they go with it.
    AnimationManager* StrikerAnim = nullptr;
    AnimationManager* RunnerAnim = nullptr;
    AnimationManager* RBTW_RunFront = nullptr;
    AnimationManager* RBTW_RunBack = nullptr;
    AnimationManager* RBTW_ReachFront = nullptr;
    AnimationManager* RBTW_ReachBack = nullptr;
    AnimationManager* RunnerStand = nullptr;
    Handle<GameObject> FigureParent;  // the ground object the figures stand in
    float FigureScale = 1;               // drawn size of the figures before the depth scale
    // The pitch the figures run on (handed over when the match is set up): their depth scale.
    void SetPitch(const PitchGeometry& geometry) { pitch = geometry; }
    Vec2 groundStrikerPosStart{0, -300};
    Vec2 groundStrikerPosL{-20, -260};
    Vec2 groundRunnerPosL{-20, 260};
    Vec2 groundStrikerPosR{40, -260};
    Vec2 groundRunnerPosR{40, 260};
    float ReachAnimOffset = 100;
    Vec2 groundSpeedStriker;
    Vec2 groundSpeedRunner;

    bool isRunning() const { return isTakingRun || isGoingBack; }
    bool TurningBack() const { return isGoingBack; }
    int Runs() const { return runCount; }

    // The panel's state when it is first set up: speeds, the markers' homes (their positions
    // now), the figures built if missing and dressed in the batting team's kit, the partner
    // standing at the far end. Call it once the scene values are set and before the first ball:
    // the panel itself starts hidden, so this cannot wait for it to be shown. Create calls it.
    void Setup();

    // The run button's tap. Ignored while the button is hidden (after the middle of a run, during
    // a turn-back, once running has been stopped for the ball).
    void OnRunState();
    // Stops the running at once (boundary, return to the keeper, a catch) and hides the button.
    void StopRBTW();
    // After every ball: no runs, markers home, panel hidden.
    void Reset();
    // Shows or hides the whole panel.
    void SetShown(bool shown);

    // The strip end a marker at X stands at or heads from: true for the right (far) end.
    static bool AtRightEnd(float x) { return x > 0; }

protected:
    void Created() override;
    void Started() override;

private:
    Sequence RunSequence();
    Sequence TurnBackSequence();
    bool RunStep();
    bool TurnBackStep();
    void ComputeGroundSpeeds();
    void SetButtonPicture(const std::shared_ptr<const Sprite>& pic);
    void SetButtonShown(bool shown);
    bool ButtonShown() const;
    void RightEndArrival();
    void LeftEndArrival();
    void LeftHomecoming();
    void RightHomecoming();
    void StartRun();
    void TurnBack();
    void PlaceAndPlay(AnimationManager*& slot, AnimationManager* anim, Vec2 pos, bool loop);
    void PlaceFigure(AnimationManager* anim, Vec2 pos) const;
    void MoveFigure(AnimationManager* anim, Vec2 by) const;
    void ResetFigures();
    void BuildMissingFigures();
    // Metres the striker still has to run to the crease he is heading for.
    float StrikerMetresToGo() const;
    float LaneMetres() const;
    void ApplyMarkers();
    bool BallReturningToKeeper() const;
    Vec2 outwardStrikerSpeed;
    Vec2 outwardRunnerSpeed;
    bool setUp = false;
    // The markers' x on the strip, kept here so the stepping works without marker objects too.
    float batsmanX = 0;
    float runnerX = 0;
    PitchGeometry pitch;
};
