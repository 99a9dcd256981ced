// The instant replay in the match scene as the game builds it: balls bowled and left alone (the
// keeper takes them or they hit the stumps), then replayed.
#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.h"
#include "automation/EventLog.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Random.h"
#include "game/ChallengeManager.h"
#include "hud/InstantReplay.h"
#include "hud/LoadingScreen.h"
#include "hud/NextBallInfo.h"
#include "hud/PauseScreen.h"
#include "match/GamePlayController.h"
#include "prefs/PlayerPrefs.h"
#include "scenes/SceneParts.h"
#include "ui/Widgets.h"

namespace {

struct Look {
    Vec2 position, scale;
    float rotation;
    bool shown;
    bool operator==(const Look&) const = default;
};
using Step = std::vector<Look>;

// Reads what the watched objects look like, on the clock its object runs on.
class Watcher : public Component {
public:
    std::vector<GameObject*> watched;
    std::vector<Step> steps;
    std::function<bool()> when;
    Step Now() const {
        Step s;
        for (const GameObject* o : watched) s.push_back({o->localPosition, o->localScale, o->localRotation, o->IsShownSelf()});
        return s;
    }

protected:
    void FixedStep() override {
        if (when && when()) steps.push_back(Now());
    }
};

void Collect(GameObject* o, std::vector<GameObject*>& out) {
    out.push_back(o);
    for (auto& c : o->Children()) Collect(c.get(), out);
}

class InstantReplayTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Log::SetMinLevel(Log::Level::Error);
        EventLog::GetInstance().Clear();
        ChallengeManager::_ChallengeDataBundle c;
        c.challengeID = ChallengeManager::QUICK_CHALLENGE;
        c.battingTeamId = TeamData::RCB;
        c.bowlingTeamId = TeamData::CSK;
        c.runsToMake = 36, c.ballToFace = 20;
        ChallengeManager::GetInstance().SetCurActiveChallenge(c);
        BuildGameScene(scene());
        gc = GamePlayController::GetInstance();
        ASSERT_NE(gc, nullptr);
        root = gc->gameObject()->Parent();
        replay = root->GetComponentInChildren<InstantReplay>();
        next = root->GetComponentInChildren<NextBallInfo>();
        pause = root->GetComponentInChildren<PauseScreen>();
        ASSERT_TRUE(replay && next && pause);
    }

    // Faces the bowler and lets the ball go by, until its result is on screen.
    void BowlToTheResult() {
        const int before = EventLog::GetInstance().Count("outcome_reported");
        for (int i = 0; i < 1200 && EventLog::GetInstance().Count("outcome_reported") == before; i++) {
            if (gc->WaitingToFace() && next->gameObject()->IsShown()) next->OnFaceBowler();
            RunFrames(1);
        }
        ASSERT_GT(EventLog::GetInstance().Count("outcome_reported"), before);
        ASSERT_TRUE(replay->Offered());
    }
    void StartMatch() {
        auto* card = root->GetComponentInChildren<LoadingScreen>();
        ASSERT_NE(card, nullptr);
        card->OnScreenTap();
        RunFrames(2);
    }
    // Everything on the field but the grass and the pitch: the ball, its shadow, the figures with
    // every frame of their flip-books, the trail marks, the stumps, and the field's view itself.
    std::vector<GameObject*> Field() {
        std::vector<GameObject*> out;
        GameObject* ground = scene().Find("Game/FieldGround");
        out.push_back(ground);
        for (auto& c : ground->Children())
            if (c->Name() != "Outfield" && c->Name() != "Pitch") Collect(c.get(), out);
        return out;
    }
    // Watches the live field on every step the tape keeps (it sits beside the recorder).
    Watcher* WatchLive() {
        auto* w = scene().Find("Game/FieldGround/ReplayRecorder")->AddComponent<Watcher>();
        w->watched = Field();
        ReplayTape* tape = &replay->Tape();
        w->when = [tape, last = int64_t{-1}]() mutable {
            const int64_t e = tape->Recording() ? tape->End() : -1;
            const bool kept = e >= 0 && e != last;
            last = e;
            return kept;
        };
        return w;
    }
    // Watches the field as the replay shows it, step by step.
    Watcher* WatchReplay() {
        auto* w = replay->gameObject()->AddComponent<Watcher>();
        w->watched = Field();
        InstantReplay* r = replay;
        w->when = [r] { return r->Playing(); };
        return w;
    }
    int Count(const char* name) { return EventLog::GetInstance().Count(name); }

    GamePlayController* gc = nullptr;
    GameObject* root = nullptr;
    InstantReplay* replay = nullptr;
    NextBallInfo* next = nullptr;
    PauseScreen* pause = nullptr;
};

}  // namespace

// The replay plays back what was taped: the field it shows, step by step, is the field the live
// ball went through from the release on; and afterwards the field is as it was, with nothing
// reported, stored or drawn again.
TEST_F(InstantReplayTest, ReplayedStepsEqualTheLiveOnesAndChangeNothing) {
    StartMatch();
    Watcher* live = WatchLive();
    BowlToTheResult();
    RunFrames(20);  // the tape keeps a little after the outcome
    ASSERT_TRUE(replay->Offered());
    ASSERT_FALSE(replay->Tape().Recording());
    Watcher* shown = WatchReplay();
    const Step before = shown->Now();
    const Random draws = Random::GetInstance();
    const int outcomes = Count("outcome_reported"), saves = Count("prefs_save");
    const uint64_t startStep = Time::FixedStepCount();

    ASSERT_TRUE(replay->Ask());
    shown->steps.push_back(shown->Now());  // the first step is up at once
    EXPECT_EQ((*LastEvent("replay_started"))["reason"], "asked");
    EXPECT_FALSE(replay->Offered());
    for (int i = 0; i < 600 && replay->Playing(); i++) RunFrames(1);
    ASSERT_FALSE(replay->Playing());
    EXPECT_EQ((*LastEvent("replay_ended"))["skipped"], false);

    const ReplayTape& tape = replay->Tape();
    ASSERT_EQ(tape.First(), 0);
    ASSERT_EQ(live->steps.size(), static_cast<size_t>(tape.End()));
    ASSERT_EQ(shown->steps.size(), live->steps.size());
    ASSERT_GT(shown->steps.size(), 30u);  // release to the keeper's gloves, or to the stumps
    for (size_t k = 0; k < live->steps.size(); k++)
        for (size_t i = 0; i < live->watched.size(); i++)
            ASSERT_EQ(shown->steps[k][i], live->steps[k][i]) << "step " << k << ", " << live->watched[i]->Path();
    // The ball was not hit: it played at normal speed, a step of the loop for each taped step.
    EXPECT_EQ(Time::FixedStepCount() - startStep, live->steps.size());

    EXPECT_EQ(shown->Now(), before);
    EXPECT_EQ(Count("outcome_reported"), outcomes);
    EXPECT_EQ(Count("prefs_save"), saves);
    Random after = Random::GetInstance();
    Random untouched = draws;
    EXPECT_EQ(after.NextU32(), untouched.NextU32());
    // Then the ball ends as ever: the next ball's panel.
    for (int i = 0; i < 30 && !next->gameObject()->IsShown(); i++) RunFrames(1);
    EXPECT_TRUE(next->gameObject()->IsShown());
}

// From the contact on the replay goes at half speed: each taped step stays two steps of the loop.
TEST_F(InstantReplayTest, HalfSpeedFromTheContact) {
    StartMatch();
    // The contact is marked half-way through the taped ball, as the bat's signal would.
    ReplayTape* tape = &replay->Tape();
    auto* mark = scene().Find("Game/FieldGround/ReplayRecorder")->AddComponent<Watcher>();
    InstantReplay* r = replay;
    mark->when = [tape, r] {
        if (tape->Recording() && tape->End() == 20) r->OnContact();
        return false;
    };
    BowlToTheResult();
    RunFrames(20);
    ASSERT_EQ(tape->Contact(), 20);
    const int64_t taped = tape->End() - tape->First();
    const uint64_t startStep = Time::FixedStepCount();
    ASSERT_TRUE(replay->Ask());
    for (int i = 0; i < 900 && replay->Playing(); i++) RunFrames(1);
    ASSERT_FALSE(replay->Playing());
    const int64_t loopSteps = static_cast<int64_t>(Time::FixedStepCount() - startStep);
    EXPECT_NEAR(loopSteps, 20 + 2 * (taped - 20), 1);
}

// A tap anywhere skips a replay, and so does the back key (which does not pause the match then).
TEST_F(InstantReplayTest, SkippedByATapAndByTheBackKey) {
    StartMatch();
    BowlToTheResult();
    ASSERT_TRUE(replay->Ask());
    RunFrames(10);
    ASSERT_TRUE(replay->Playing());
    GameObject* catcher = scene().Find("Game/UI/InstantReplay/SkipCatcher");
    ASSERT_TRUE(catcher && catcher->IsShown());
    catcher->GetComponent<Button>()->Click();
    EXPECT_FALSE(replay->Playing());
    EXPECT_FALSE(catcher->IsShown());
    EXPECT_EQ((*LastEvent("replay_ended"))["skipped"], true);

    BowlToTheResult();
    ASSERT_TRUE(replay->Ask());
    RunFrames(10);
    ASSERT_TRUE(replay->Playing());
    gc->OnBackKey();
    EXPECT_FALSE(replay->Playing());
    EXPECT_FALSE(pause->IsOpen());
    EXPECT_EQ(Count("replay_ended"), 2);
    EXPECT_EQ((*LastEvent("replay_ended"))["skipped"], true);
    EXPECT_EQ(Count("paused"), 0);
}

// The player leaving pauses a replay where it is; resuming goes on from there to its end.
TEST_F(InstantReplayTest, PausedWithTheMatchAndResumed) {
    StartMatch();
    BowlToTheResult();
    ASSERT_TRUE(replay->Ask());
    RunFrames(10);
    gc->OnPlayerLeft();
    ASSERT_TRUE(pause->IsOpen());
    const float played = replay->PlayedSeconds();
    RunFrames(120);
    EXPECT_TRUE(replay->Playing());
    EXPECT_EQ(replay->PlayedSeconds(), played);
    pause->OnResume();
    RunFrames(5);
    EXPECT_GT(replay->PlayedSeconds(), played);
    for (int i = 0; i < 600 && replay->Playing(); i++) RunFrames(1);
    EXPECT_EQ((*LastEvent("replay_ended"))["skipped"], false);
}

// The pause screen's switch is stored with one save, and shown as it stands.
TEST_F(InstantReplayTest, TheSwitchIsStored) {
    auto& prefs = PlayerPrefs::GetInstance();
    pause->OnReplays(false);  // on, whatever an earlier test left
    ASSERT_TRUE(InstantReplay::AutoReplayOn());
    const int saves = Count("prefs_save");
    pause->OnReplays(true);
    EXPECT_EQ(Count("prefs_save"), saves + 1);
    EXPECT_FALSE(prefs.GetFlag("auto_replay", true));
    EXPECT_FALSE(InstantReplay::AutoReplayOn());
    EXPECT_FALSE(pause->BtnReplay->IsShownSelf());
    EXPECT_TRUE(pause->BtnNoReplay->IsShownSelf());
    pause->OnReplays(false);
    EXPECT_TRUE(prefs.GetFlag("auto_replay", false));
    EXPECT_TRUE(pause->BtnReplay->IsShownSelf());
}
