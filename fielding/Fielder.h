#pragma once
// One fielder on the ground: stands idle at his field position, runs where the fielder manager
// sends him, and on arrival catches the ball (it has not touched the ground since the hit) or
// picks it up and throws it in to the keeper. A completed catch is reported as the ball's outcome.
//
// His ground position is his object's local position (his parent stands at the ground origin).
// Each fielder has his own nine idle drawings; the four actions (FielderActionAnim) are one set
// shared by every fielder, moved to whoever acts, since only one fielder acts at a time.
#include <array>
#include <string>

#include "animation/AnimEventListener.h"
#include "art/FigureCatalogue.h"
#include "core/Component.h"
#include "core/Math.h"
#include "match/PitchGeometry.h"
#include "fielding/FieldingAttribute.h"

class AnimationManager;
class BallDynamics;
class FielderManager;
class GameObject;

// One action drawn in all nine facings, indexed by _DIRECTION_ID.
class FielderActionAnim : public Component {
public:
    std::array<AnimationManager*, FieldingAttribute::DIRECTION_COUNT> AnimationList{};

    // Builds an object NAME under PARENT holding one animation per facing from the catalogue's
    // drawings (object names as the catalogue gives them, e.g. "Fielder_P_BACK").
    static FielderActionAnim* Create(GameObject* parent, const std::string& name,
                                     const std::array<FigureCatalogue::Animation, 9>& drawings);
    AnimationManager* For(int direction) const;
};

class Fielder : public AnimEventListener {
public:
    // Where a facing angle (degrees) points the drawing, and whether it is mirrored.
    struct Facing {
        FieldingAttribute::_DIRECTION_ID direction = FieldingAttribute::BACK;
        bool flipped = false;
    };
    static constexpr float THROW_RELEASE_HEIGHT = 170;

    int fielderId = -1;
    int FielderIndex() const { return fielderId; }

    // Scene values. Idle drawings left null are built from the figure catalogue when he is made
    // by Create; the actions are given by the fielder manager.
    std::array<AnimationManager*, FieldingAttribute::DIRECTION_COUNT> IdleAnimations{};
    FielderActionAnim* RunAction = nullptr;
    FielderActionAnim* CatchAction = nullptr;
    FielderActionAnim* PickUpAction = nullptr;
    FielderActionAnim* ThrowAction = nullptr;
    // Multiplies the perspective scale of his drawings (1: the ground's own size).
    float FigureScale = 1;
    // The manager that sent him (ShouldField, the ball, the mini-map); null: the match's own.
    FielderManager* Manager = nullptr;

    AnimationManager* curAnimation = nullptr;
    FieldingAttribute::_FIELDER_ANIM_TYPE curAnimState = FieldingAttribute::IDLE;
    FieldingAttribute::_DIRECTION_ID curDirection = FieldingAttribute::BACK;
    bool isAnimFlipped = false;
    Vec2 speed;      // ground units per fixed step
    Vec2 targetRun;  // where the running fielder makes for

    // Builds a fielder object NAME under PARENT with his nine idle drawings.
    static Fielder* Create(GameObject* parent, const std::string& name, float figureScale = 1);

    void Init(int id);
    void Reset(Vec2 pos);
    // The one way he changes action (STATE a _FIELDER_ANIM_TYPE): placed at POS, facing or
    // running to ENDPOINT with velocity SPD per fixed step.
    void SetFielderStateAnim(int state, Vec2 pos, Vec2 endPoint, Vec2 spd);
    // A fielder sent to the very spot he stands on cannot tell his arrival by distance: he waits
    // STEPS fixed steps there for the ball instead (he arrives one step early, as a runner does).
    void WaitForBall(int steps);

    Vec2 Position() const;
    void OnAnimCycleEnd(AnimationManager* anim) override;
    void OnFrameEventTrigger(AnimationManager* anim, FrameManager* frame) override;

    static Facing FacingFor(float degrees);
    // The facing from FROM towards TO; PREVIOUS when the two points are the same.
    static Facing FacingBetween(Vec2 from, Vec2 to, Facing previous);
    // The drawing's scale at ground Y: 1 - Y * scaleFactor100p / 100.
    static float PerspectiveScale(float y, float scaleFactor100p);

protected:
    void Created() override;
    void Started() override;
    void FixedStep() override;

private:
    void RunStep();
    void ArriveAtBall();
    void PlaceAnimation(AnimationManager* anim, Vec2 pos);
    AnimationManager* AnimationFor(int state, int direction) const;
    // The catch is over: report it (once) and clear the ball.
    void CompleteCatch();
    void ReleaseThrow();
    FielderManager* Owner() const;
    BallDynamics* TheBall() const;
    float StrikerWicketPos() const;
    float ScaleFactor() const;
    bool OutOfBoundary(Vec2 p) const;
    // The manager's (a default one for a fielder without a manager).
    const PitchGeometry& Pitch() const;
    void MoveMarker(Vec2 p) const;

    bool idleSetUp = false;
    bool actionsSetUp = false;
    bool ballReleased = false;
    bool catchReported = false;
    int waitSteps = -1;
};
