#pragma once
// The striker: plays his flip-book animations (idle, getting ready, stance and nineteen shots),
// turns a swipe's direction and the chosen shot type into a shot, and at bat-ball contact turns
// the shot and the ball's sideways offset into the hit ball's speed, direction and elevation.
//
// Shot timing. A shot starts at the moment the finger lifts at the end of the swipe, and its
// frames are timed on the game clock (a frame shorter than a fixed step is passed over), so the
// display's frame rate changes nothing. The contact test (GamePlayController::CheckBatHit) meets
// the ball on the first fixed step on which a shot is playing and the ball is inside the hitting
// band (PitchGeometry batLineY +- hitBandHalf, 80 units), and rates it by the frame lateness
// k = perfectFrame - connectFrame: PERFECT for |k| <= 1, LATE for k >= 4. Two things follow:
//  - a swipe that ends once the ball is already inside the band is met on the very next step, at
//    frame 0 or 1 of the shot, so k is 5 to 9 and the shot is LATE whatever the frame times are;
//  - a swipe that ends before the ball reaches the band is met as the ball comes into it, at the
//    frame the shot has got to by then.
// The wind-up frames (0 .. P-2, P the perfect frame) share kWindUpTime (0.10 s, backlift and
// downswing) whatever P is, so every shot has the same perfect moment; the three frames around
// contact are held kContactStay (0.06 s) each, a 0.18 s perfect window. A finger lifted 0.12 to
// 0.30 s before the ball reaches the band meets it PERFECT. The band's front edge is where the
// drawn bat meets the ball, level with the striker's front foot, and the bowlers pitch it 0.18
// to 0.30 s short of there: lifting the finger as the ball bounces on the marker is on time.
// The follow-through (frames P+2 on) keeps the catalogue's 0.05 s, so a shot lasts about half a
// second: a swipe far too early is over before the ball arrives, and the player may swipe again.
#include <array>
#include <memory>
#include <string>

#include "animation/AnimEventListener.h"
#include "core/Component.h"
#include "core/Math.h"
#include "core/Handle.h"
#include "match/MovementControl.h"
#include "match/ShotType.h"

class AnimationManager;
class GameObject;

class BatsmanManager : public AnimEventListener {
public:
    enum _BATSMAN_ANIM_ID {
        NORMAL_COVER_DRIVE = 0,
        NORMAL_OFF_DRIVE = 1,
        NORMAL_STRAIGHT_DRIVE = 2,
        NORMAL_ON_DRIVE = 3,
        NORMAL_PULL = 4,
        NORMAL_FLICK = 5,
        NORMAL_SWEEP = 6,
        NORMAL_SQUARE_CUT = 7,
        LOFTED_COVER_DRIVE = 8,
        LOFTED_OFF_DRIVE = 9,
        LOFTED_STRAIGHT_DRIVE = 10,
        LOFTED_ON_DRIVE = 11,
        LOFTED_PULL = 12,
        LOFTED_FLICK = 13,
        LOFTED_SWEEP = 14,
        LOFTED_SQUARE_CUT = 15,
        DEFENCE_OFF_DRIVE = 16,
        DEFENCE_STRAIGHT_DRIVE = 17,
        DEFENCE_ON_DRIVE = 18,
        STAND_IDLE = 19,
        GETTING_READY = 20,
        STANCE = 21,
    };

    // The answer of GetHitData, copied whole.
    struct _ShotHitData {
        float speed = 0;      // ground speed, units per fixed step
        float direction = 0;  // degrees, 0 along ground +x, 90 up the field
        float elevation = 0;  // initial vertical speed per step
        int connectFrame = 0;
        int perfectFrame = 0;
        bool shouldConnect = false;
    };

    // Frame times of the shots (see the header comment).
    static constexpr float kWindUpTime = 0.10f;
    static constexpr float kContactStay = 0.06f;
    static constexpr float kFollowThroughStay = 0.05f;
    // The deviation of a ball met off the sweet spot is clamped to +- this many degrees.
    static constexpr float MAX_DEVIATION = 20.0f;

    // Builds the striker under PARENT (an object at the ground origin, normally the field ground):
    // one object NAME with the 22 animations as children, standing at ground position STANDAT,
    // drawn at FIGURESCALE, and the BatsmanManager on it with every animation linked.
    static BatsmanManager* Create(GameObject* parent, Vec2 standAt, float figureScale = 1.0f,
                                  const std::string& name = "Batsman");
    // Stay time of frame FRAME of the shot ID (0..18).
    static float ShotFrameStay(int id, int frame);
    // The shot for a swipe of DEGREE with shot type TYPE.
    static _BATSMAN_ANIM_ID ShotForSwipe(ShotType::SHOT_TYPE type, float degree);
    // Whether shot ID meets a ball DIROFFSET across from the striker, MARGIN units inside the
    // edges of its reach (the reach GetHitData tests, without power-ups).
    static bool ShotReaches(int id, float dirOffset, float margin = 0);

    // The shot tables, indexed by the shot's index in its family.
    float NormalDirection[8];
    float LoftedDirection[8];
    float DefenceDirection[3];
    float NormalHitSpeed[8];
    float LoftedHitSpeed[8];
    float DefenceHitSpeed[3];
    float NormalElevation[8];
    float LoftedElevation[8];
    float DefenceElevation[3];
    int PerfectConnectFrame[19];

    // The striker's animations (scene references), in shot-index order.
    std::array<AnimationManager*, 8> NormalShots{};
    std::array<AnimationManager*, 8> LoftedShots{};
    std::array<AnimationManager*, 3> DefenseShots{};
    AnimationManager* PlayerStand = nullptr;
    AnimationManager* GettingReady = nullptr;
    AnimationManager* Stance = nullptr;

    AnimationManager* curBatsmanAnim = nullptr;
    Handle<MovementControl> Movement;  // the knob that places him across the crease

    // A shot animation is playing (read-only).
    const bool& isPlayingShot = playingShot;
    // The animation now current (read-only).
    const _BATSMAN_ANIM_ID& CurrentAnimId = curAnim;

    // The striker gets ready as the bowler runs in.
    void MakeBatsmanReady();
    // Plays the shot that a swipe of DEGREE picks for CURSHOTTYPE, timed from game time LIFTEDAT
    // (the moment the finger came off; negative: now).
    void PlayShotAnim(ShotType::SHOT_TYPE curShotType, float degree, double liftedAt = -1);
    // At contact: the hit of the current shot for a ball DIROFFSET across from the striker, with
    // the reach widened by RANGEEXTENTION on both sides.
    _ShotHitData GetHitData(float dirOffset, float rangeExtention);
    // The current animation's local position (ground coordinates).
    Vec3 GetBatsmanPosition() const;
    // Sets the current animation's local x.
    void MoveBatsman(float x);
    // Hides the current animation (the batsmen have started running).
    void DisableShotAnim();
    // Back to the idle figure.
    void Reset();

    // Sets every animation up with the batting kit and this listener and goes idle. Called when
    // the scene starts (Create's animations are linked before that).
    void SetupAnimations();

    void OnAnimCycleEnd(AnimationManager* anim) override;
    void OnFrameEventTrigger(AnimationManager* anim, FrameManager* frame) override;

    // The animation of ID, or null.
    AnimationManager* AnimationFor(_BATSMAN_ANIM_ID id) const;

protected:
    void Created() override;
    void Started() override;

private:
    void SwitchTo(AnimationManager* anim, _BATSMAN_ANIM_ID id, bool loop, double startedAt = -1);
    float CurrentMoveOffset() const;

    bool playingShot = false;
    _BATSMAN_ANIM_ID curAnim = STAND_IDLE;
    bool setUp = false;
};
