#pragma once
// The fielding captain: picks a field set for the phase of the innings (a fresh one every over),
// puts the fielders back after every ball, and when the ball is hit sends the one fielder who can
// reach a landing or bounce point in time, running at exactly the speed that brings him there with
// the ball. If nobody can, the nearest man still gives chase; a ball that comes to rest inside
// the field with nobody to take it is collected by the nearest fielder.
#include <vector>

#include "core/Component.h"
#include "core/Handle.h"
#include "core/Math.h"
#include "core/Signal.h"
#include "fielding/FieldMiniGround.h"
#include "fielding/FieldingAttribute.h"
#include "match/PitchGeometry.h"
#include "match/BallDynamics.h"

class BallDynamics;
class Fielder;
class GameObject;
class MiniGround;

class FielderManager : public Component {
public:
    static constexpr int DEFAULT_FIELDER_COUNT = 9;
    // A ball moving less than this per fixed step (ground units) counts as at rest ...
    static constexpr float BALL_REST_STEP = 0.05f;
    // ... once it has done so for this many steps in a row.
    static constexpr int BALL_REST_STEPS = 10;

    // Scene values.
    float FielderRunSpeed = 5;  // ground units per fixed step
    std::vector<Fielder*> AllFielders;  // made by Create under the manager's own object, living as long as it
    FieldingAttribute* FieldData = nullptr;  // the attribute beside the manager when left null
    // The pitch and the rope (handed over when the match is set up); the field data measures
    // its positions from these stumps.
    void SetPitch(const PitchGeometry& geometry);
    const PitchGeometry& Pitch() const { return pitch; }
    Handle<MiniGround> MiniMap;              // the HUD's mini-map of the field (empty: none)
    Handle<BallDynamics> Ball;               // the ball they field
    Handle<RBTWControl> Running;             // the batsmen stop running when a catch is held

    // A fielder held a catch: the striker is out, caught.
    Signal<> Caught;

    int currentFieldSet = 0;
    // Whether the fielder sent for this ball may field it (else he only chases it to the rope).
    // The choice sets it; a reset clears it.
    bool ShouldField() const { return fieldBall; }
    void SetShouldField(bool mayField) { fieldBall = mayField; }

    // Builds the manager on an object NAME under FIELDGROUND (at its origin, so ground positions
    // are local positions) with its FieldingAttribute, FIELDERCOUNT fielders and the shared
    // action drawings.
    static FielderManager* Create(GameObject* fieldGround, int fielderCount = DEFAULT_FIELDER_COUNT,
                                  float figureScale = 1, const char* name = "Fielders");

    void SelectFieldSetAI(int ballCount);
    void SetFieldPosition(int index);
    void SelectProperFielder();
    void Reset();

    // The two sets the captain chooses between at BALLCOUNT.
    struct SetPair {
        int first = 0, second = 1;
    };
    static SetPair FieldSetCandidates(int ballCount);

    // Who goes for the hit ball, decided from where the fielders stand and the ball's simulated
    // points, without moving anyone.
    struct FielderChoice {
        int fielder = -1;    // -1: nobody (no points)
        int point = -1;      // index of the point he makes for
        bool canField = false;
        float distance = 0;  // from him to the point that decided the choice
        float eta = 0;       // seconds until the ball is at the point he makes for
        Vec2 target;
        Vec2 velocity;       // per fixed step
        int waitSteps = -1;  // >= 0: he stands on the point and waits this many steps
    };
    static FielderChoice ChooseFielder(const std::vector<Vec2>& fielders,
                                       const std::vector<BallDynamics::_BallPositionData>& points, float runSpeed,
                                       float fixedStep);
    // The nearest fielder to P (a tie keeps the lower index); -1 when there are none.
    static int NearestFielder(const std::vector<Vec2>& fielders, Vec2 p, float* distance = nullptr);

    BallDynamics* TheBall() const;
    MiniGround* TheMiniMap() const;
    // The position id fielder I stands at in the set in force.
    int PositionIdOf(int fielder) const;

protected:
    void Created() override;
    void Started() override;
    void FixedStep() override;

private:
    void SendFielder(const FielderChoice& choice, const char* reason);
    void CollectBallAtRest();
    int CurrentBallCount() const;

    bool started = false;
    bool fieldBall = false;
    PitchGeometry pitch;
    bool pitchGiven = false;  // else the field data keeps its own stumps
    std::vector<Vec2> fielderPositions;  // kept between calls so a hit allocates nothing
    Vec2 lastBallPos;
    int restSteps = 0;
    bool collectSent = false;
};
