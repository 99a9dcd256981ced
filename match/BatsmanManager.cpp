/*
 * Builds a batsman's animations, plays the shot a swipe asks for and works out what that shot does
 * to the ball. Animation ids tie it together: they index the catalogue, the reach, pivot and
 * perfect frame tables and, less the family's first id, the normal, lofted and defence arrays. A
 * shot goes from ShotForSwipe through PlayShotAnim to SwitchTo, which alone with Reset changes the
 * current figure. GetHitData then reads that current id, so it has to be asked before another
 * animation takes over.
 */
#include "match/BatsmanManager.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "animation/AnimationManager.h"
#include "art/FigureCatalogue.h"
#include "automation/EventLog.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Random.h"
#include "game/TeamData.h"
#include "match/BatsmanPowerUps.h"
#include "match/BattingControl.h"
#include "match/GamePlayController.h"
#include "match/MovementControl.h"
#include "ui/Widgets.h"

namespace {

constexpr int kShotCount = 19;

// Where each shot reaches: a ball whose sideways offset lies in [low, high] can be met. The
// defence shots block whatever comes.
struct Reach {
    // Both bounds are in the units of GetHitData's dirOffset and count as inside. They are ignored
    // when `everywhere` is set.
    float low, high;
    bool everywhere;
};
constexpr Reach kReach[kShotCount] = {
    {30, 190, false},   {0, 140, false},   {-100, 100, false}, {-130, 10, false}, {-150, 60, false},
    {-190, 30, false},  {-200, 20, false}, {40, 200, false},   {40, 190, false},  {0, 150, false},
    {-100, 120, false}, {-120, 100, false}, {-130, 80, false}, {-170, 40, false}, {-200, 20, false},
    {40, 200, false},   {0, 0, true},      {0, 0, true},       {0, 0, true},
};
// The sideways offset at which a shot's deviation is at its wildest.
constexpr float kPivot[kShotCount] = {60, 40, 1, -65, -30, -95, -125, 125, 105, 70,
                                      30, -35, -30, -70, -120, 115, 60, 1, -60};
// Indexed by shot id. ShotFrameStay divides by this value less one, so an entry must be at least
// 2.
constexpr int kPerfectFrame[kShotCount] = {6, 7, 6, 7, 9, 9, 6, 8, 6, 7, 6, 7, 9, 9, 6, 8, 6, 7, 6};

const char* AnimName(int id) {
    return id >= 0 && id < static_cast<int>(FigureCatalogue::kBatsman.size()) ? FigureCatalogue::kBatsman[id].name : "?";
}

// The shot index of a grounded or lofted shot for swipe angle A.
int AttackingShotIndex(float a) {
    // Each sector is listed for positive and for negative angles: 20 and -340 both give 0. What no
    // test catches, such as 300 or -60, falls through to 7.
    if ((a >= 0 && a < 30) || (a > -360 && a <= -330)) return 0;
    if ((a >= 30 && a < 65) || (a > -330 && a <= -295)) return 1;
    if ((a >= 65 && a < 100) || (a > -295 && a <= -260)) return 2;
    if ((a >= 100 && a < 130) || (a > -260 && a <= -230)) return 3;
    if ((a >= 130 && a < 160) || (a > -230 && a <= -200)) return 4;
    if ((a >= 160 && a < 200) || (a > -200 && a <= -160)) return 5;
    if ((a >= 200 && a < 270) || (a > -160 && a <= -110)) return 6;
    return 7;
}

int DefenceShotIndex(float a) {
    // Upward and downward swipes are folded together: 30 and 330 give 0, 90 and 270 give 1, and
    // what remains, around 180, gives 2.
    if ((a >= 0 && a < 45) || (a > -45 && a <= 0) || (a >= 315 && a < 360) || (a > -360 && a <= -315)) return 0;
    if ((a >= 45 && a < 135) || (a > -135 && a <= -45) || (a >= 225 && a < 315) || (a > -315 && a <= -225)) return 1;
    return 2;
}

}  // namespace

BatsmanManager* BatsmanManager::Create(GameObject* parent, Vec2 standAt, float figureScale, const std::string& name) {
    if (!parent) return nullptr;
    GameObject* obj = parent->CreateChild(name);
    std::array<AnimationManager*, 22> anims{};
    // A catalogue position is used directly as the animation id, so the catalogue's order must
    // match the enum and its length must fit the 22 slots.
    for (int id = 0; id < static_cast<int>(FigureCatalogue::kBatsman.size()); id++) {
        const auto& a = FigureCatalogue::kBatsman[id];
        std::vector<AnimationManager::FrameSpec> frames;
        frames.reserve(static_cast<size_t>(a.frames));
        for (int n = 0; n < a.frames; n++)
            frames.push_back({FigureCatalogue::FramePath(a, n), id < kShotCount ? ShotFrameStay(id, n) : a.stayTime, ""});
        AnimationManager* anim = AnimationManager::Create(obj, a.name, frames);
        anim->gameObject()->localPosition = standAt;
        anim->gameObject()->localScale = {figureScale, figureScale};
        // The figure's feet are its ground point.
        for (FrameManager* f : anim->FrameList)
            if (Image* img = f->ResolveFrame()) img->pivot = {a.pivotX, a.pivotY};
        anims[static_cast<size_t>(id)] = anim;
    }
    auto* bm = obj->AddComponent<BatsmanManager>();
    // These pointers must be in place before SetupAnimations runs, because it passes over empty
    // slots and does its work only once.
    for (int i = 0; i < 8; i++) {
        bm->NormalShots[static_cast<size_t>(i)] = anims[static_cast<size_t>(NORMAL_COVER_DRIVE + i)];
        bm->LoftedShots[static_cast<size_t>(i)] = anims[static_cast<size_t>(LOFTED_COVER_DRIVE + i)];
    }
    for (int i = 0; i < 3; i++) bm->DefenseShots[static_cast<size_t>(i)] = anims[static_cast<size_t>(DEFENCE_OFF_DRIVE + i)];
    bm->PlayerStand = anims[STAND_IDLE];
    bm->GettingReady = anims[GETTING_READY];
    bm->Stance = anims[STANCE];
    return bm;
}

float BatsmanManager::ShotFrameStay(int id, int frame) {
    if (id < 0 || id >= kShotCount) return FrameManager::DEFAULT_STAY_TIME;
    // The wind-up frames share kWindUpTime equally, so contact begins at the same moment in every
    // shot. With p = 6, frames 0 to 4 each last a fifth of it, frames 5, 6 and 7 get the contact
    // stay and later ones the follow-through; with p = 9 eight frames share the same time.
    const int p = kPerfectFrame[id];
    if (frame <= p - 2) return kWindUpTime / static_cast<float>(p - 1);
    if (frame <= p + 1) return kContactStay;
    return kFollowThroughStay;
}

bool BatsmanManager::ShotReaches(int id, float dirOffset, float margin) {
    if (id < 0 || id >= kShotCount) return false;
    const Reach& reach = kReach[id];
    // A positive margin narrows the range, the opposite of GetHitData's extension: 30 to 190 with
    // a margin of 10 accepts 40 to 180.
    return reach.everywhere || (dirOffset >= reach.low + margin && dirOffset <= reach.high - margin);
}

BatsmanManager::_BATSMAN_ANIM_ID BatsmanManager::ShotForSwipe(ShotType::SHOT_TYPE type, float degree) {
    // The type picks the first id of a family and the angle the step within it; a lofted swipe at
    // 70 degrees gives LOFTED_COVER_DRIVE + 2. An unknown type plays as grounded.
    switch (type) {
        case BattingControl::LOFTED: return static_cast<_BATSMAN_ANIM_ID>(LOFTED_COVER_DRIVE + AttackingShotIndex(degree));
        case BattingControl::DEFENSIVE: return static_cast<_BATSMAN_ANIM_ID>(DEFENCE_OFF_DRIVE + DefenceShotIndex(degree));
        case BattingControl::GROUNDED:
        default: return static_cast<_BATSMAN_ANIM_ID>(NORMAL_COVER_DRIVE + AttackingShotIndex(degree));
    }
}

void BatsmanManager::Created() {
    // Normal and lofted shots share their eight directions.
    const float directions[8] = {15, 47.5f, 82.5f, 115, 145, 180, 235, 325};
    const float normalSpeed[8] = {32, 34, 34, 36, 34, 34, 32, 32};
    const float loftedSpeed[8] = {26, 26, 28, 28, 28, 28, 26, 26};
    const float normalElevation[8] = {6, 4, 4, 5, 8, 7, 4, 7};
    const float loftedElevation[8] = {22, 20, 20, 20, 22, 20, 20, 20};
    for (int i = 0; i < 8; i++) {
        // The first seven directions are the middles of AttackingShotIndex's positive sectors, for
        // instance 47.5 for 30 to 65. A change to a sector there should be matched here.
        NormalDirection[i] = LoftedDirection[i] = directions[i];
        NormalHitSpeed[i] = normalSpeed[i];
        LoftedHitSpeed[i] = loftedSpeed[i];
        NormalElevation[i] = normalElevation[i];
        LoftedElevation[i] = loftedElevation[i];
    }
    const float defenceDirection[3] = {30, 85, 135.5f};
    for (int i = 0; i < 3; i++) {
        DefenceDirection[i] = defenceDirection[i];
        DefenceHitSpeed[i] = 10;
        DefenceElevation[i] = 5;
    }
    for (int i = 0; i < kShotCount; i++) PerfectConnectFrame[i] = kPerfectFrame[i];
}

void BatsmanManager::Started() { SetupAnimations(); }

void BatsmanManager::SetupAnimations() {
    // Later calls return here, so the animations are not initialised twice and a shot in progress
    // is not reset.
    if (setUp) return;
    setUp = true;
    const Color color = TeamData::BattingTeamColor();
    const auto& material = TeamData::BattingTeamMaterial();
    auto init = [&](AnimationManager* a) {
        if (a) a->Init(color, material, this);
    };
    for (auto* a : NormalShots) init(a);
    for (auto* a : LoftedShots) init(a);
    for (auto* a : DefenseShots) init(a);
    init(PlayerStand);
    init(GettingReady);
    init(Stance);
    if (!PlayerStand) Log::Warn("batsman '" + gameObject()->Name() + "' has no standing animation; he shows nothing at rest");
    curBatsmanAnim = PlayerStand;
    Reset();
}

AnimationManager* BatsmanManager::AnimationFor(_BATSMAN_ANIM_ID id) const {
    if (id >= NORMAL_COVER_DRIVE && id <= NORMAL_SQUARE_CUT) return NormalShots[static_cast<size_t>(id - NORMAL_COVER_DRIVE)];
    if (id >= LOFTED_COVER_DRIVE && id <= LOFTED_SQUARE_CUT) return LoftedShots[static_cast<size_t>(id - LOFTED_COVER_DRIVE)];
    if (id >= DEFENCE_OFF_DRIVE && id <= DEFENCE_ON_DRIVE) return DefenseShots[static_cast<size_t>(id - DEFENCE_OFF_DRIVE)];
    if (id == STAND_IDLE) return PlayerStand;
    if (id == GETTING_READY) return GettingReady;
    if (id == STANCE) return Stance;
    return nullptr;
}

float BatsmanManager::CurrentMoveOffset() const {
    // Without a movement control he stays at offset 0.
    const MovementControl* knob = Movement.Get();
    return knob ? knob->MoveOffset() : 0.0f;
}

void BatsmanManager::SwitchTo(AnimationManager* anim, _BATSMAN_ANIM_ID id, bool loop, double startedAt) {
    // The old figure is reset while it is still the current one. The id and pointer must then
    // change before playing starts, since a cycle that ends during the play call reaches
    // OnAnimCycleEnd, which compares against them.
    if (curBatsmanAnim) curBatsmanAnim->Reset();
    curAnim = id;
    curBatsmanAnim = anim;
    if (anim) {
        // A figure hidden by the run keeps its object hidden; the figure we switch to must show.
        anim->gameObject()->SetShown(true);
        if (startedAt >= 0) anim->PlayAnimFrom(loop, startedAt);
        else anim->PlayAnim(loop);
    }
    // Each animation has its own object and position, so the new figure has to be given the
    // sideways offset again or he would jump.
    MoveBatsman(CurrentMoveOffset());
}

void BatsmanManager::Reset() {
    // DisableShotAnim may have hidden the outgoing figure, so its object is shown again before it
    // is rewound.
    if (curBatsmanAnim) {
        curBatsmanAnim->gameObject()->SetShown(true);
        curBatsmanAnim->Reset();
    }
    playingShot = false;
    curAnim = STAND_IDLE;
    curBatsmanAnim = PlayerStand;
    if (curBatsmanAnim) {
        curBatsmanAnim->gameObject()->SetShown(true);
        curBatsmanAnim->PlayAnim(false);
    }
    // The rest position is the centre, whatever the movement control says; the next SwitchTo takes
    // up its offset again.
    MoveBatsman(0);
}

void BatsmanManager::MakeBatsmanReady() { SwitchTo(GettingReady, GETTING_READY, false); }

void BatsmanManager::PlayShotAnim(ShotType::SHOT_TYPE curShotType, float degree, double liftedAt) {
    const _BATSMAN_ANIM_ID shot = ShotForSwipe(curShotType, degree);
    AnimationManager* anim = AnimationFor(shot);
    if (!anim) Log::Warn(std::string("batsman has no animation for ") + AnimName(shot) + "; the shot is played unseen");
    // Set first: a shot that catches up with the clock may end inside the switch, which its
    // cycle end then tells.
    playingShot = true;
    SwitchTo(anim, shot, false, liftedAt);
}

BatsmanManager::_ShotHitData BatsmanManager::GetHitData(float dirOffset, float rangeExtention) {
    _ShotHitData hit;
    const int id = curAnim;
    // Only shot ids have entries in the tables below, so another animation gets the default hit
    // data.
    if (id < 0 || id >= kShotCount) {
        Log::Warn(std::string("hit data asked while the batsman plays ") + AnimName(id) + ", not a shot");
        return hit;
    }
    const bool super = BatsmanPowerUps::SuperShotActive();
    // Ids run normal, lofted, defence. The family chooses the tables, and the id less the family's
    // first id is the place within them.
    const int family = id < LOFTED_COVER_DRIVE ? 0 : id < DEFENCE_OFF_DRIVE ? 1 : 2;
    const int index = id - (family == 0 ? NORMAL_COVER_DRIVE : family == 1 ? LOFTED_COVER_DRIVE : DEFENCE_OFF_DRIVE);
    const float* directions = family == 0 ? NormalDirection : family == 1 ? LoftedDirection : DefenceDirection;
    const float* speeds = family == 0 ? NormalHitSpeed : family == 1 ? LoftedHitSpeed : DefenceHitSpeed;
    const float* elevations = family == 0 ? NormalElevation : family == 1 ? LoftedElevation : DefenceElevation;

    const Reach& reach = kReach[id];
    // The extension widens the range at both ends: 30 to 190 with 10 accepts 20 to 200.
    hit.shouldConnect = reach.everywhere ||
                        (dirOffset >= reach.low - rangeExtention && dirOffset <= reach.high + rangeExtention);

    // Off the sweet spot the ball is turned by up to MAX_DEVIATION; right at the pivot the quotient
    // has no value and the turn is the full amount, away from the side the ball is on.
    const float r = Random::GetInstance().Range(2.0f, 20.0f);
    const float h = kPivot[id];
    float dev;
    // This test comes first because a NaN would fail the equality test and pass through the clamp
    // into the direction.
    if (!std::isfinite(dirOffset)) {
        Log::Warn("hit data asked for a ball with no sideways offset; it goes straight");
        dev = 0;
        hit.shouldConnect = false;
    } else if (dirOffset == h) {
        dev = dirOffset > 0 ? -MAX_DEVIATION : MAX_DEVIATION;
    } else {
        // The quotient simplifies to r * h / (h - dirOffset). With h = 60, an offset of 0 turns
        // the ball by r, 30 by 2r and 120 by -r, so the turn grows near the pivot and changes sign
        // across it; the clamp bounds it.
        dev = std::clamp(r * (1.0f - dirOffset / (dirOffset - h)), -MAX_DEVIATION, MAX_DEVIATION);
    }
    hit.direction = directions[index] + dev;
    // A full turn costs 30% of the speed and 10% of the elevation: 32 and 6 become 22.4 and 5.4. A
    // super shot skips this loss, though its direction still carries the turn.
    const float penalty = super ? 0.0f : std::fabs(dev) / MAX_DEVIATION;
    hit.speed = speeds[index] * (1.0f - 0.3f * penalty);
    hit.elevation = elevations[index] * (1.0f - 0.1f * penalty);
    hit.connectFrame = curBatsmanAnim ? curBatsmanAnim->curIndex : 0;
    hit.perfectFrame = PerfectConnectFrame[id];
    // Placed last so that a super shot connects even when the reach test said no.
    if (super) hit.shouldConnect = true;
    return hit;
}

Vec3 BatsmanManager::GetBatsmanPosition() const {
    if (!curBatsmanAnim) return {};
    Vec2 p = curBatsmanAnim->gameObject()->localPosition;
    return {p.x, p.y, 0};
}

void BatsmanManager::MoveBatsman(float x) {
    // Only x is replaced, so the height up the field set in Create is kept, while the x given
    // there is lost on the first move.
    if (curBatsmanAnim) curBatsmanAnim->gameObject()->localPosition.x = x;
}

void BatsmanManager::DisableShotAnim() {
    // Only the object is hidden; the current id and figure stay, and SwitchTo or Reset shows the
    // figure again.
    if (curBatsmanAnim) curBatsmanAnim->gameObject()->SetShown(false);
}

void BatsmanManager::OnAnimCycleEnd(AnimationManager* anim) {
    // Only the figure on screen speaks for the batsman.
    if (anim != curBatsmanAnim) return;
    playingShot = false;
    // Getting ready runs once and leads into the looping stance. After a shot the id is left
    // alone, so GetHitData can still answer for it.
    if (curAnim == GETTING_READY) SwitchTo(Stance, STANCE, true);
}

void BatsmanManager::OnFrameEventTrigger(AnimationManager*, FrameManager*) {}
