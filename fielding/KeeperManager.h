#pragma once
// The wicket-keeper behind the striker's stumps: crouches as the bowler runs in, takes the
// delivery standing or diving at the moment the ball reaches his line, and tells the ball flight
// where his gloves are so that throws from the field are aimed there.
#include "core/Component.h"
#include "core/Math.h"

class AnimationManager;

class KeeperManager : public Component {
public:
    enum _KEEPER_ANIM_STATE { IDLE = 0, KEEP_NORMAL = 1, KEEP_JUMP = 2, SIT_DOWN = 3 };

    // His reach at his line (open interval) and the line that decides which way he faces.
    static constexpr float REACH_MIN_X = -40;
    static constexpr float REACH_MAX_X = 120;
    // Scene values: his reach as the scene sets it (the defaults above unless it says otherwise).
    float ReachMinX = REACH_MIN_X;
    float ReachMaxX = REACH_MAX_X;
    static constexpr float FACING_SPLIT_X = 64;
    static constexpr int NORMAL_TAKE_FRAME = 3;
    static constexpr int JUMP_TAKE_FRAME = 4;

    // Scene values; animations left null are built from the figure catalogue when the scene starts.
    AnimationManager* KeeperIdle = nullptr;
    AnimationManager* KeeperSit = nullptr;
    AnimationManager* KeeperKeepNormal = nullptr;
    AnimationManager* KeeperKeepJump = nullptr;

    AnimationManager* currentKeeperAnim = nullptr;
    _KEEPER_ANIM_STATE curState = IDLE;
    bool animFlipped = false;

    void KeeperReady();
    // Where (ground position) and in how many seconds the delivery crosses the keeper's line.
    void SetKeepBall(Vec3 pos, float reachTime);
    // The x of the gloves in the current pose.
    float GetKeeperOffset() const;
    void Reset();

    // What SetKeepBall decides, without starting anything: the take, the mirroring and the wait.
    struct KeepPlan {
        _KEEPER_ANIM_STATE take = KEEP_NORMAL;
        bool flipped = false;
        float delay = 0;
    };
    KeepPlan PlanKeep(Vec3 pos, float reachTime) const;

protected:
    void Started() override;

private:
    Sequence TriggerKeeperKeep(float t, _KEEPER_ANIM_STATE keepState, bool isFlip);
    void SwitchTo(AnimationManager* anim);
};
