/*
 * Checks the batsman from swipe to contact: which shot a swipe plays, how the animations follow
 * one another, and what GetHitData then says about the ball. Large tables at file scope hold the
 * shot bands, the reach windows and the deviations, and short loops run through them. A shot has
 * to be playing before GetHitData is called, because reach, direction, speed, elevation and frames
 * are read from the current shot. Where the deviation matters, its random number is scripted just
 * before that call. The scene has to be unpaused for the animations to advance.
 */
#include <cmath>

#include "BattingTestScene.h"
#include "art/FigureCatalogue.h"
#include "hud/HUDManager.h"
#include "powerups/MatchPowerUpSelect.h"

using BM = BatsmanManager;
using BC = BattingControl;

namespace {

// One swipe and the shot it must give. The angle is in degrees and may lie outside -180 to 180.
struct ShotCase {
    BC::SHOT_TYPE type;
    float angle;
    BM::_BATSMAN_ANIM_ID shot;
};

// An angle on a band edge belongs to the band farther from zero, so the same direction can give
// two shots at an edge. For example 200 is a sweep, while -160, the same direction, is a flick; 30
// is an off drive, while -330 is a cover drive. Folding the angles into one range before the
// choice would change these results.
const ShotCase kShotCases[] = {
    // Grounded: every band edge, both signs.
    {BC::GROUNDED, 0, BM::NORMAL_COVER_DRIVE},
    {BC::GROUNDED, 29.9f, BM::NORMAL_COVER_DRIVE},
    {BC::GROUNDED, 30, BM::NORMAL_OFF_DRIVE},
    {BC::GROUNDED, 64.9f, BM::NORMAL_OFF_DRIVE},
    {BC::GROUNDED, 65, BM::NORMAL_STRAIGHT_DRIVE},
    {BC::GROUNDED, 90, BM::NORMAL_STRAIGHT_DRIVE},
    {BC::GROUNDED, 100, BM::NORMAL_ON_DRIVE},
    {BC::GROUNDED, 130, BM::NORMAL_PULL},
    {BC::GROUNDED, 160, BM::NORMAL_FLICK},
    {BC::GROUNDED, 180, BM::NORMAL_FLICK},
    {BC::GROUNDED, -180, BM::NORMAL_FLICK},
    {BC::GROUNDED, -160, BM::NORMAL_FLICK},
    {BC::GROUNDED, -159.9f, BM::NORMAL_SWEEP},
    {BC::GROUNDED, -135, BM::NORMAL_SWEEP},
    {BC::GROUNDED, -110, BM::NORMAL_SWEEP},
    {BC::GROUNDED, -109.5f, BM::NORMAL_SQUARE_CUT},
    {BC::GROUNDED, -90, BM::NORMAL_SQUARE_CUT},
    {BC::GROUNDED, -0.1f, BM::NORMAL_SQUARE_CUT},
    {BC::GROUNDED, 200, BM::NORMAL_SWEEP},
    {BC::GROUNDED, 270, BM::NORMAL_SQUARE_CUT},
    {BC::GROUNDED, -330, BM::NORMAL_COVER_DRIVE},
    {BC::GROUNDED, -329.9f, BM::NORMAL_OFF_DRIVE},
    {BC::GROUNDED, -295, BM::NORMAL_OFF_DRIVE},
    {BC::GROUNDED, -260, BM::NORMAL_STRAIGHT_DRIVE},
    {BC::GROUNDED, -230, BM::NORMAL_ON_DRIVE},
    {BC::GROUNDED, -200, BM::NORMAL_PULL},
    {BC::GROUNDED, -360, BM::NORMAL_SQUARE_CUT},
    // Lofted: the same bands, the lofted family.
    {BC::LOFTED, 90, BM::LOFTED_STRAIGHT_DRIVE},
    {BC::LOFTED, 30, BM::LOFTED_OFF_DRIVE},
    {BC::LOFTED, 29.9f, BM::LOFTED_COVER_DRIVE},
    {BC::LOFTED, 129.9f, BM::LOFTED_ON_DRIVE},
    {BC::LOFTED, 159.9f, BM::LOFTED_PULL},
    {BC::LOFTED, 180, BM::LOFTED_FLICK},
    {BC::LOFTED, -110, BM::LOFTED_SWEEP},
    {BC::LOFTED, -109.5f, BM::LOFTED_SQUARE_CUT},
    // Defensive.
    {BC::DEFENSIVE, 0, BM::DEFENCE_OFF_DRIVE},
    {BC::DEFENSIVE, 44.9f, BM::DEFENCE_OFF_DRIVE},
    {BC::DEFENSIVE, 45, BM::DEFENCE_STRAIGHT_DRIVE},
    {BC::DEFENSIVE, 90, BM::DEFENCE_STRAIGHT_DRIVE},
    {BC::DEFENSIVE, 134.9f, BM::DEFENCE_STRAIGHT_DRIVE},
    {BC::DEFENSIVE, 135, BM::DEFENCE_ON_DRIVE},
    {BC::DEFENSIVE, 180, BM::DEFENCE_ON_DRIVE},
    {BC::DEFENSIVE, -180, BM::DEFENCE_ON_DRIVE},
    {BC::DEFENSIVE, -135, BM::DEFENCE_ON_DRIVE},
    {BC::DEFENSIVE, -134.9f, BM::DEFENCE_STRAIGHT_DRIVE},
    {BC::DEFENSIVE, -45, BM::DEFENCE_STRAIGHT_DRIVE},
    {BC::DEFENSIVE, -44, BM::DEFENCE_OFF_DRIVE},
    {BC::DEFENSIVE, 315, BM::DEFENCE_OFF_DRIVE},
    {BC::DEFENSIVE, 225, BM::DEFENCE_STRAIGHT_DRIVE},
    {BC::DEFENSIVE, -315, BM::DEFENCE_OFF_DRIVE},
    {BC::DEFENSIVE, -225, BM::DEFENCE_STRAIGHT_DRIVE},
    {BC::DEFENSIVE, -224.9f, BM::DEFENCE_ON_DRIVE},
};

}  // namespace

TEST(BatsmanShotChoice, SwipeAngleAndTypePickTheShot) {
    // The choice depends on the type and the angle alone, so no scene or batsman is needed.
    for (const auto& c : kShotCases)
        EXPECT_EQ(BM::ShotForSwipe(c.type, c.angle), c.shot) << "type " << c.type << " angle " << c.angle;
}

class BatsmanTest : public BattingScene {
protected:
    // The animations hold while the match is paused.
    void SetUp() override {
        // The scene has to be built before it can be unpaused.
        BattingScene::SetUp();
        Unpause();
    }
};

TEST_F(BatsmanTest, BuiltWithEveryAnimationAtRest) {
    // The ids run from 0 to STANCE and are also the index into the catalogue, so both must keep
    // the same order. An id added after STANCE would not be checked here.
    for (int id = 0; id <= BM::STANCE; id++) {
        AnimationManager* a = batsman->AnimationFor(static_cast<BM::_BATSMAN_ANIM_ID>(id));
        ASSERT_NE(a, nullptr) << id;
        EXPECT_EQ(a->GetTotalFrameCount(), FigureCatalogue::kBatsman[static_cast<size_t>(id)].frames) << id;
        EXPECT_EQ(a->gameObject()->localPosition, (Vec2{0, -280})) << id;
    }
    EXPECT_EQ(batsman->CurrentAnimId, BM::STAND_IDLE);
    EXPECT_EQ(batsman->curBatsmanAnim, batsman->PlayerStand);
    EXPECT_TRUE(batsman->PlayerStand->PlayingAnim());
    // Standing idle is an animation that plays, but it must not count as a shot.
    EXPECT_FALSE(batsman->isPlayingShot);
}

TEST_F(BatsmanTest, ReadyThenStanceLoopsUntilAShot) {
    batsman->MakeBatsmanReady();
    EXPECT_EQ(batsman->CurrentAnimId, BM::GETTING_READY);
    // Sixty frames are one second, enough for getting ready to finish and hand over to the stance.
    RunFrames(60);  // getting ready lasts 0.8 s
    EXPECT_EQ(batsman->CurrentAnimId, BM::STANCE);
    // Three more seconds show that the stance repeats and doesn't run out or fall back to
    // standing.
    RunFrames(180);
    EXPECT_EQ(batsman->CurrentAnimId, BM::STANCE);
    EXPECT_TRUE(batsman->Stance->PlayingAnim());
    EXPECT_FALSE(batsman->GettingReady->PlayingAnim());

    batsman->PlayShotAnim(BC::GROUNDED, 90);
    EXPECT_EQ(batsman->CurrentAnimId, BM::NORMAL_STRAIGHT_DRIVE);
    EXPECT_TRUE(batsman->isPlayingShot);
    // The shot must stop the stance, or two animations would run at once.
    EXPECT_FALSE(batsman->Stance->PlayingAnim());
}

TEST_F(BatsmanTest, ShotRunsToItsEndAndLeavesItsLastFrame) {
    batsman->PlayShotAnim(BC::LOFTED, 0);
    // Angle 0 lies in the cover drive band, the first entry of the lofted family.
    AnimationManager* shot = batsman->LoftedShots[0];
    EXPECT_EQ(batsman->curBatsmanAnim, shot);
    RunFrames(60);
    EXPECT_FALSE(batsman->isPlayingShot);
    // The id stays on the finished shot although isPlayingShot is cleared, so the two must be read
    // separately: the id tells what is shown, the flag whether it is still running.
    EXPECT_EQ(batsman->CurrentAnimId, BM::LOFTED_COVER_DRIVE);
    EXPECT_EQ(shot->curIndex, shot->GetTotalFrameCount() - 1);
    EXPECT_TRUE(shot->FrameList.back()->gameObject()->IsShownSelf());
    // A swipe during getting ready replaces it, and no stance follows the shot.
    batsman->MakeBatsmanReady();
    // The stance that was to follow getting ready has to be dropped by the swipe. The 90 frames
    // last 1.5 s, longer than the 0.8 s of getting ready, so a stance still waiting would have
    // replaced the shot by then.
    batsman->PlayShotAnim(BC::DEFENSIVE, 90);
    RunFrames(90);
    EXPECT_EQ(batsman->CurrentAnimId, BM::DEFENCE_STRAIGHT_DRIVE);
}

TEST_F(BatsmanTest, ChosenOffsetFollowsEverySwitchUntilReset) {
    // The first drag sets the starting point and the second gives the distance: 320 - 270 = 50.
    knob().OnDragBatsman(Vec2{270, 40});
    knob().OnDragBatsman(Vec2{320, 40});
    ASSERT_FLOAT_EQ(knob().MoveOffset(), 50);
    EXPECT_FLOAT_EQ(batsman->GetBatsmanPosition().x, 50);
    batsman->MakeBatsmanReady();
    // The offset is checked again after each change of animation, because each animation has its
    // own object, and one that missed the offset would make the batsman jump back to the middle.
    EXPECT_FLOAT_EQ(batsman->GetBatsmanPosition().x, 50);
    RunFrames(60);
    EXPECT_EQ(batsman->CurrentAnimId, BM::STANCE);
    EXPECT_FLOAT_EQ(batsman->GetBatsmanPosition().x, 50);
    batsman->PlayShotAnim(BC::GROUNDED, 45);
    EXPECT_EQ(batsman->GetBatsmanPosition(), (Vec3{50, -280, 0}));

    batsman->DisableShotAnim();
    // Angle 45 is the off drive, entry 1 of the normal shots. Disabling hides its object, and
    // Reset has to show it again, or the next off drive would be invisible.
    EXPECT_FALSE(batsman->NormalShots[1]->gameObject()->IsShownSelf());
    batsman->Reset();
    EXPECT_TRUE(batsman->NormalShots[1]->gameObject()->IsShownSelf());
    EXPECT_EQ(batsman->CurrentAnimId, BM::STAND_IDLE);
    EXPECT_FALSE(batsman->isPlayingShot);
    EXPECT_FLOAT_EQ(batsman->GetBatsmanPosition().x, 0);
}

namespace {
// The ball's offset from the batsman, the extra reach, and whether the bat meets the ball.
struct WindowCase {
    int shot;
    float offset, extension;
    bool connects;
};
// Each shot has a lowest and a highest offset, both included, and the extension widens the window
// at both ends. The cover drive reaches from 30 to 190; with an extension of 120 it starts at 30 -
// 120 = -90, so -90 connects and -90.5 does not. The defensive shots connect at 1000 units either
// way, so they show no such limit.
const WindowCase kWindows[] = {
    {BM::NORMAL_COVER_DRIVE, 0, 0, false},  {BM::NORMAL_COVER_DRIVE, 0, 120, true},
    {BM::NORMAL_COVER_DRIVE, 30, 0, true},  {BM::NORMAL_COVER_DRIVE, 29.9f, 0, false},
    {BM::NORMAL_COVER_DRIVE, 190, 0, true}, {BM::NORMAL_COVER_DRIVE, 190.1f, 0, false},
    {BM::NORMAL_COVER_DRIVE, -90, 120, true}, {BM::NORMAL_COVER_DRIVE, -90.5f, 120, false},
    {BM::NORMAL_ON_DRIVE, 10, 0, true},     {BM::NORMAL_ON_DRIVE, 10.5f, 0, false},
    {BM::NORMAL_ON_DRIVE, -130, 0, true},   {BM::NORMAL_ON_DRIVE, -131, 0, false},
    {BM::NORMAL_ON_DRIVE, 50, 40, true},    {BM::NORMAL_ON_DRIVE, 50.5f, 40, false},
    {BM::NORMAL_SQUARE_CUT, 39.5f, 0, false}, {BM::NORMAL_SQUARE_CUT, 40, 0, true},
    {BM::NORMAL_STRAIGHT_DRIVE, -100, 0, true}, {BM::NORMAL_STRAIGHT_DRIVE, 100.5f, 0, false},
    {BM::LOFTED_COVER_DRIVE, 39, 0, false}, {BM::LOFTED_COVER_DRIVE, 40, 0, true},
    {BM::LOFTED_SWEEP, -240, 40, true},     {BM::LOFTED_SWEEP, -241, 40, false},
    {BM::LOFTED_SQUARE_CUT, 280, 80, true}, {BM::LOFTED_SQUARE_CUT, 280.5f, 80, false},
    {BM::DEFENCE_OFF_DRIVE, 1000, 0, true}, {BM::DEFENCE_STRAIGHT_DRIVE, -1000, 0, true},
    {BM::DEFENCE_ON_DRIVE, 0, 0, true},
};
}  // namespace

TEST_F(BatsmanTest, ReachWindowDecidesWhetherTheBatMeetsTheBall) {
    for (const auto& c : kWindows) {
        // The shot is started anew for each case, because GetHitData uses the window of the shot
        // that is playing.
        PlayShotId(c.shot);
        EXPECT_EQ(batsman->GetHitData(c.offset, c.extension).shouldConnect, c.connects)
            << FigureCatalogue::kBatsman[static_cast<size_t>(c.shot)].name << " offset " << c.offset << " ext "
            << c.extension;
    }
}

namespace {
// The offset, the scripted random turn r and the deviation expected from them, in degrees. The
// cover drive has its pivot h at 60: at offset -60 a turn of 10 gives 10 * 60 / 120 = 5, and at
// 120 it gives 10 * 60 / -60 = -10.
struct DeviationCase {
    int shot;
    float offset, r, dev;
};
// dev = r * h / (h - offset), clamped to +-20; at the pivot the full 20 away from the ball's side.
const DeviationCase kDeviations[] = {
    {BM::NORMAL_STRAIGHT_DRIVE, 0, 20, 20},   // pivot 1: offset 0 is r itself
    {BM::NORMAL_STRAIGHT_DRIVE, 0, 2, 2},
    {BM::LOFTED_STRAIGHT_DRIVE, 0, 20, 20},   // pivot 30
    {BM::NORMAL_COVER_DRIVE, 0, 11, 11},
    {BM::NORMAL_COVER_DRIVE, 120, 10, -10},   // beyond the pivot: turned the other way
    {BM::NORMAL_COVER_DRIVE, -60, 10, 5},
    {BM::NORMAL_COVER_DRIVE, 50, 10, 20},     // 60 before the clamp
    {BM::NORMAL_COVER_DRIVE, 70, 10, -20},    // -60 before the clamp
    {BM::NORMAL_STRAIGHT_DRIVE, 1, 5, -20},   // right at the pivot, ball on the off side
    {BM::NORMAL_ON_DRIVE, -65, 5, 20},        // right at the pivot, ball on the leg side
    {BM::DEFENCE_OFF_DRIVE, 30, 4, 8},
    {BM::DEFENCE_ON_DRIVE, 60, 6, 3},
};
}  // namespace

TEST_F(BatsmanTest, DeviationIsClampedAndCostsSpeedAndElevation) {
    for (const auto& c : kDeviations) {
        PlayShotId(c.shot);
        // The ids are laid out as eight normal shots, eight lofted ones from 8 and three defensive
        // ones from 16. The index below is the place within the family, so lofted id 11 is entry
        // 3.
        const int family = c.shot < 8 ? 0 : c.shot < 16 ? 1 : 2;
        const int index = c.shot - (family == 0 ? 0 : family == 1 ? 8 : 16);
        const float D = family == 0 ? batsman->NormalDirection[index]
                        : family == 1 ? batsman->LoftedDirection[index] : batsman->DefenceDirection[index];
        const float S = family == 0 ? batsman->NormalHitSpeed[index]
                        : family == 1 ? batsman->LoftedHitSpeed[index] : batsman->DefenceHitSpeed[index];
        const float E = family == 0 ? batsman->NormalElevation[index]
                        : family == 1 ? batsman->LoftedElevation[index] : batsman->DefenceElevation[index];
        // Scripted before each call, since GetHitData draws this number for its deviation. Some
        // cases lie outside the shot's reach, for example the cover drive at offset 0, and their
        // direction, speed and elevation are still filled in.
        Random::GetInstance().ScriptFloats({c.r});
        auto hit = batsman->GetHitData(c.offset, 0);
        // The share of the full turn, from 0 to 1. A deviation of 10 gives 0.5, which leaves 0.85
        // of the speed and 0.95 of the elevation; the sign doesn't matter.
        const float p = std::fabs(c.dev) / 20;
        EXPECT_NEAR(hit.direction, D + c.dev, 1e-3f) << c.shot << " offset " << c.offset;
        EXPECT_NEAR(hit.speed, S * (1 - 0.3f * p), 1e-3f) << c.shot << " offset " << c.offset;
        EXPECT_NEAR(hit.elevation, E * (1 - 0.1f * p), 1e-3f) << c.shot << " offset " << c.offset;
    }
    // The full turn costs 30 % of the speed and 10 % of the elevation.
    PlayShotId(BM::NORMAL_STRAIGHT_DRIVE);
    Random::GetInstance().ScriptFloats({20});
    auto hit = batsman->GetHitData(0, 0);
    // The straight drive's own 82.5 plus the full turn of 20. Its speed of 34 drops to 34 * 0.7 =
    // 23.8 and its elevation of 4 to 4 * 0.9 = 3.6.
    EXPECT_NEAR(hit.direction, 102.5f, 1e-4f);
    EXPECT_NEAR(hit.speed, 23.8f, 1e-4f);
    EXPECT_NEAR(hit.elevation, 3.6f, 1e-4f);
}

TEST_F(BatsmanTest, TablesHoldTheShotCharacteristics) {
    // The normal and the lofted family share these directions, so a lofted shot differs from its
    // grounded twin in speed and height and not in where it is aimed.
    const float dirs[8] = {15, 47.5f, 82.5f, 115, 145, 180, 235, 325};
    for (int i = 0; i < 8; i++) {
        EXPECT_EQ(batsman->NormalDirection[i], dirs[i]);
        EXPECT_EQ(batsman->LoftedDirection[i], dirs[i]);
    }
    EXPECT_EQ(batsman->NormalHitSpeed[3], 36);
    EXPECT_EQ(batsman->LoftedElevation[4], 22);
    EXPECT_EQ(batsman->DefenceDirection[2], 135.5f);
    // The batsman's contact frames must equal the catalogue's, because the timing test below takes
    // its frames from the catalogue while GetHitData reports the batsman's.
    for (int id = 0; id < 19; id++) EXPECT_EQ(batsman->PerfectConnectFrame[id], FigureCatalogue::kShotContactFrame[static_cast<size_t>(id)]);
}

TEST_F(BatsmanTest, HitDataReadsTheShotsFrameAtContact) {
    PlayShotId(BM::NORMAL_PULL);
    RunFrames(9);  // 0.15 s into the shot
    auto hit = batsman->GetHitData(-30, 0);
    // The contact frame is the one shown at the moment of the call, so the result depends on when
    // GetHitData is asked.
    EXPECT_EQ(hit.connectFrame, batsman->NormalShots[4]->curIndex);
    EXPECT_GT(hit.connectFrame, 3);
    EXPECT_EQ(hit.perfectFrame, 9);
    EXPECT_TRUE(hit.shouldConnect);

    // Standing idle there is no shot to meet the ball with.
    batsman->Reset();
    // An extension of 120 lets even the cover drive connect at offset 0, so the refusal here comes
    // from there being no shot and not from the reach.
    EXPECT_FALSE(batsman->GetHitData(0, 120).shouldConnect);
}

// The contact test meets the ball on the first step on which it is in the hitting band, and rates
// it by perfectFrame - connectFrame. For a swipe that ends DELAY seconds before the ball comes
// into the band, this is the frame the shot shows then.
TEST_F(BatsmanTest, SwipeJustBeforeTheBallArrivesIsPerfect) {
    for (int id = 0; id < 19; id++) {
        const int P = FigureCatalogue::kShotContactFrame[static_cast<size_t>(id)];
        batsman->Reset();
        PlayShotId(id);
        AnimationManager* shot = batsman->curBatsmanAnim;
        const double start = Time::GameTime();
        // Window of lead times that must come out PERFECT, the same for every shot: from the
        // wind-up's end for the three contact frames but a step.
        const double perfectFrom = BM::kWindUpTime,
                     perfectTo = perfectFrom + 3 * BM::kContactStay - Time::kFixedStep;
        bool sawLate = false;
        // Runs slightly past the end of the window so that its last frames are looked at too. The
        // loop also ends if the shot does, which the last check then reports.
        while (Time::GameTime() - start < perfectTo + 0.01 && batsman->isPlayingShot) {
            const double sinceSwipe = Time::GameTime() - start;
            // The number of frames still to go to contact: positive while the bat is on its way,
            // negative once it is past.
            const int k = P - shot->curIndex;
            // Right after the swipe the bat must be at least 4 frames short of contact, so that a
            // swipe made too late is not rated as well timed.
            if (sinceSwipe <= 0.02) sawLate |= k >= 4;
            if (sinceSwipe >= perfectFrom && sinceSwipe <= perfectTo) {
                EXPECT_LE(std::abs(k), 1) << FigureCatalogue::kBatsman[static_cast<size_t>(id)].name << " at " << sinceSwipe
                                          << " s";
            }
            RunFrames(1);
        }
        // Without this check, a shot that began at its contact frame would also pass the window
        // test.
        EXPECT_TRUE(sawLate) << "a swipe as the ball is already in the band is late";
        EXPECT_GE(Time::GameTime() - start, perfectTo) << "shot " << id << " ended inside its perfect window";
    }
}

TEST_F(BatsmanTest, SuperShotAlwaysConnectsAndKeepsFullPower) {
    GameObject* hud = scene().CreateObject("HUD");
    auto* picks = hud->CreateChild("PowerUps")->AddComponent<MatchPowerUpSelect>();
    controller->SetPowerUps(picks);
    picks->EnableHudShow(PowerUpData::SUPER_SHOT);
    // Asserted first, because without the power-up in force the checks below would be testing an
    // ordinary shot.
    ASSERT_TRUE(controller->PowerUpActive(PowerUpData::SUPER_SHOT));

    PlayShotId(BM::NORMAL_COVER_DRIVE);
    Random::GetInstance().ScriptFloats({20});
    auto hit = batsman->GetHitData(0, 0);  // outside the cover drive's reach
    EXPECT_TRUE(hit.shouldConnect);
    EXPECT_NEAR(hit.direction, 35, 1e-4f);  // still turned by the full 20
    // An ordinary cover drive turned by the full 20 would drop to 32 * 0.7 = 22.4 in speed and 6 *
    // 0.9 = 5.4 in elevation. The super shot keeps the turn and drops both costs.
    EXPECT_FLOAT_EQ(hit.speed, 32);
    EXPECT_FLOAT_EQ(hit.elevation, 6);
}
