// The keeper: which take, which way he faces, when the take starts and where his gloves are.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "animation/AnimationManager.h"
#include "core/GameObject.h"
#include "fielding/KeeperManager.h"
#include "fielding/UmpireManager.h"
#include "match/WicketManager.h"

namespace {

// The keeper stands alone in the scene without a ball, so the tests hand him the crossing point
// and the time to reach it themselves.
class KeeperTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        keeper = scene().CreateObject("Keeper")->AddComponent<KeeperManager>();
        RunFrames(1);
    }
    KeeperManager* keeper = nullptr;
};

TEST_F(KeeperTest, TakeAndMirroringByWhereTheBallCrosses) {
    const float normalLead = keeper->KeeperKeepNormal->GetTimeTillFrame(3);
    const float jumpLead = keeper->KeeperKeepJump->GetTimeTillFrame(4);
    // Frames count from 0 and the taking frame's own time is included: frame 3 gives four frames
    // of 0.06, or 0.24 seconds, and frame 4 gives 0.30.
    EXPECT_NEAR(normalLead, 4 * 0.06f, 1e-5f);
    EXPECT_NEAR(jumpLead, 5 * 0.06f, 1e-5f);
    // Two separate rules meet here. A ball at x = 120 or beyond, or at -40 or below, needs the
    // dive, both edges included; any x below 64 mirrors the take, whichever take it is.
    struct Case {
        float x;
        KeeperManager::_KEEPER_ANIM_STATE take;
        bool flipped;
    } cases[] = {{120, KeeperManager::KEEP_JUMP, false},   {119.9f, KeeperManager::KEEP_NORMAL, false},
                 {-40, KeeperManager::KEEP_JUMP, true},    {-39.9f, KeeperManager::KEEP_NORMAL, true},
                 {63.9f, KeeperManager::KEEP_NORMAL, true}, {64, KeeperManager::KEEP_NORMAL, false},
                 {300, KeeperManager::KEEP_JUMP, false}};
    for (auto c : cases) {
        auto plan = keeper->PlanKeep({c.x, -400, 0}, 1.0f);
        EXPECT_EQ(plan.take, c.take) << c.x;
        EXPECT_EQ(plan.flipped, c.flipped) << c.x;
        // The lead is taken off the time to reach him, so with one second the normal take waits
        // 0.76 and the dive 0.70.
        EXPECT_NEAR(plan.delay, 1.0f - (c.take == KeeperManager::KEEP_JUMP ? jumpLead : normalLead), 1e-5f) << c.x;
    }
}

// A scene may give him a longer reach to one side: its edge is a dive, just inside it is not.
TEST_F(KeeperTest, TheScenesReachDecidesTheDive) {
    // Set to values other than the defaults, so that -40, a dive in the test above, becomes a
    // normal take.
    keeper->ReachMinX = -70;
    keeper->ReachMaxX = 125;
    struct Case {
        float x;
        KeeperManager::_KEEPER_ANIM_STATE take;
    } cases[] = {{-70, KeeperManager::KEEP_JUMP}, {-69.9f, KeeperManager::KEEP_NORMAL}, {-40, KeeperManager::KEEP_NORMAL},
                 {124.9f, KeeperManager::KEEP_NORMAL}, {125, KeeperManager::KEEP_JUMP}};
    for (auto c : cases) EXPECT_EQ(keeper->PlanKeep({c.x, -400, 0}, 1.0f).take, c.take) << c.x;
}

TEST_F(KeeperTest, GloveOffsetsAfterEachTake) {
    // The four balls cover both takes, each plain and mirrored. The gloves' offset goes with the
    // take and its side and is not simply the ball's x: 200 gives 170.
    struct Case {
        float x, gloves;
    } cases[] = {{100, 110}, {-60, -40}, {30, 40}, {200, 170}};
    for (auto c : cases) {
        keeper->Reset();
        keeper->KeeperReady();
        EXPECT_EQ(keeper->curState, KeeperManager::SIT_DOWN);
        // Crouching, he has no offset yet; it comes with the take.
        EXPECT_EQ(keeper->GetKeeperOffset(), 0);
        keeper->SetKeepBall({c.x, -400, 0}, 0.5f);
        // The takes start after 0.26 or 0.20 seconds, so one second is enough to be past the start
        // of either.
        RunFrames(60);
        EXPECT_EQ(keeper->GetKeeperOffset(), c.gloves) << c.x;
        // Mirrored takes are drawn with a negative x scale.
        EXPECT_EQ(keeper->currentKeeperAnim->gameObject()->localScale.x < 0, keeper->animFlipped) << c.x;
    }
    keeper->Reset();
    EXPECT_EQ(keeper->GetKeeperOffset(), 0);
    EXPECT_EQ(keeper->curState, KeeperManager::IDLE);
}

TEST_F(KeeperTest, TakeStartsSoTheBallArrivesOnTheTakingFrame) {
    keeper->KeeperReady();
    keeper->SetKeepBall({100, -400, 0}, 1.0f);  // normal take, lead 0.24 s: starts at 0.76 s
    // This check and the next lie close on either side of the start at 0.76, so a take one tenth
    // of a second out would fail one of them.
    RunFrames(44);                              // 0.733 s
    EXPECT_EQ(keeper->curState, KeeperManager::SIT_DOWN);
    RunFrames(4);  // 0.8 s
    EXPECT_EQ(keeper->curState, KeeperManager::KEEP_NORMAL);
    EXPECT_EQ(keeper->currentKeeperAnim, keeper->KeeperKeepNormal);
}

TEST_F(KeeperTest, ShortReachTimeStartsTheTakeAtOnce) {
    keeper->KeeperReady();
    // 0.1 less the lead of 0.24 is negative; the take must then begin at once and not be dropped.
    keeper->SetKeepBall({0, -400, 0}, 0.1f);
    RunFrames(2);
    EXPECT_EQ(keeper->curState, KeeperManager::KEEP_NORMAL);
}

TEST_F(KeeperTest, ResetCancelsATakeStillWaiting) {
    keeper->KeeperReady();
    keeper->SetKeepBall({0, -400, 0}, 1.0f);
    keeper->Reset();
    // 1.5 seconds go well past the 0.76 at which the cancelled take would have begun.
    RunFrames(90);
    EXPECT_EQ(keeper->curState, KeeperManager::IDLE);
}

TEST_F(EngineTest, StumpsBreakAndStandAgain) {
    auto* w = scene().CreateObject("Wickets")->AddComponent<WicketManager>();
    RunFrames(1);
    // Judges a set of stumps by the shown flag of its first frame's own object.
    auto shown = [](AnimationManager* a) { return a->FrameList[0]->gameObject()->IsShownSelf(); };
    EXPECT_TRUE(shown(w->WicketIdleStrike));
    EXPECT_TRUE(shown(w->WicketIdleNonStrike));
    EXPECT_FALSE(shown(w->WicketBreakStrike));
    // The break swaps two animations at the striker's end, the standing stumps for the broken
    // ones, and the reset swaps them back.
    w->StrikerWicketBreak();
    RunFrames(1);
    EXPECT_FALSE(shown(w->WicketIdleStrike));
    EXPECT_TRUE(shown(w->WicketBreakStrike));
    w->ResetWickets();
    RunFrames(1);
    EXPECT_TRUE(shown(w->WicketIdleStrike));
    EXPECT_FALSE(shown(w->WicketBreakStrike));
}

TEST_F(EngineTest, UmpireSignalsOutAndStandsAgain) {
    auto* u = scene().CreateObject("Umpire")->AddComponent<UmpireManager>();
    RunFrames(1);
    EXPECT_TRUE(u->UmPireStand->PlayingAnim());
    u->ShowOut();
    // No frame runs after the call, so the flag and both animations must change within it.
    EXPECT_TRUE(u->showingOut);
    EXPECT_TRUE(u->UmPireSignalOut->PlayingAnim());
    EXPECT_FALSE(u->UmPireStand->PlayingAnim());
    u->Reset();
    EXPECT_FALSE(u->showingOut);
    EXPECT_TRUE(u->UmPireStand->PlayingAnim());
    EXPECT_FALSE(u->UmPireSignalOut->PlayingAnim());
}

}  // namespace
