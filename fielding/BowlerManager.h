#pragma once
// The computer's bowler at the far end: idle stance between balls, the run-up that releases the
// delivery on its "release_ball" frame, the bowler's profile, the pitch area deliveries land in,
// and the change between the fast bowler and the off-spinner after every over.
#include <optional>

#include "animation/AnimEventListener.h"
#include "core/Component.h"
#include "core/Math.h"
#include "core/Signal.h"
#include "match/BowlerAttribute.h"

class AnimationManager;

class BowlerManager : public AnimEventListener {
public:
    static constexpr int FAST_RELEASE_FRAME = 15;
    static constexpr int SPIN_RELEASE_FRAME = 11;

    // Scene values. Animations left null are built from the figure catalogue when the scene starts.
    AnimationManager* BowlerStand = nullptr;
    AnimationManager* FastBowler_RO = nullptr;
    AnimationManager* FastBowler_RR = nullptr;
    AnimationManager* OffSpinBowler_RO = nullptr;
    AnimationManager* OffSpinBowler_RR = nullptr;
    // Where the idle stance stands for each kind and side (local positions under this object's parent).
    Vec2 FastPos_RO{-30, 330};
    Vec2 FastPos_RR{30, 330};
    Vec2 OffSpinPos_RO{-25, 310};
    Vec2 OffSpinPos_RR{25, 310};
    bool OverTheWicket = false;
    // The pitch area deliveries land in (ground units): length along y, line across x.
    float PitchLengthStart = -200;
    float PitchLengthEnd = -20;
    float PitchLineStart = -25;
    float PitchLineEndTop = 30;
    float PitchLineEndBottom = 10;
    // Optional scene values: a pitch area for each kind of bowler. When given, the five bounds
    // above follow the bowler in use (a spinner pitches it further up and wider, to turn back in).
    struct PitchArea {
        float lengthStart, lengthEnd, lineStart, lineEndTop, lineEndBottom;
    };
    std::optional<PitchArea> FastPitch, SpinPitch;

    // The ball leaves his hand (the run-up's "release_ball" frame): the ball flies from here.
    Signal<> DeliveryReleased;

    AnimationManager* curBowlerAnim = nullptr;
    BowlerAttribute::_BowlerProfile curBowler = BowlerAttribute::FastProfile();
    // A chase changes the bowler at the end of each over; the nets pick him themselves.
    bool ChangesByOver = true;

    BowlerAttribute::_BowlerProfile CurrentBowler() const { return curBowler; }

    void SetBowler(BowlerAttribute::BOWLER_TYPE type, bool isRight);
    void StartBowlerRun();
    void Reset();

    void OnAnimCycleEnd(AnimationManager* anim) override;
    void OnFrameEventTrigger(AnimationManager* anim, FrameManager* frame) override;

protected:
    void Created() override;
    void Started() override;

private:
    void PlaceStance();
    void ApplyPitchArea();
    AnimationManager* RunUpFor() const;
};
