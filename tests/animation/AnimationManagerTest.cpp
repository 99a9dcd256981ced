/*
 * Plays frame animations on a stepped game loop and checks which listener calls come, at what game
 * time, and which frame is showing. The fixture builds a figure with a recorder below it;
 * animations made on that figure report to the recorder, whose list is compared with a schedule
 * counted from the start of the play. Since all animations of a test share that one list, it is
 * cleared between plays. Further tests pause or slow the figure's clock, restart or stop an
 * animation from inside its own calls, destroy the listener, and load pictures from a temporary
 * folder.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "AnimationManager.h"
#include "core/GameObject.h"
#include "platform/GameLoop.h"
#include "core/Registry.h"
#include "core/Scene.h"
#include "core/Time.h"
#include "ui/Widgets.h"

namespace {

// Length of one rendered frame handed to the loop; game time itself moves in steps of
// Time::kFixedStep.
constexpr float kFrame = 1.0f / 60.0f;

// Records every listener call with the game time it came at; REACT lets a case answer the call.
struct Recorder : AnimEventListener {
    struct Call {
        std::string what;  // "end" or the frame's event name
        int index;         // curIndex at the call
        double time;
    };
    std::vector<Call> calls;
    std::function<void(AnimationManager*, const std::string&)> react;

    void OnAnimCycleEnd(AnimationManager* a) override { Record(a, "end"); }
    void OnFrameEventTrigger(AnimationManager* a, FrameManager* f) override { Record(a, f->EventKey); }
    void Record(AnimationManager* a, const std::string& what) {
        // Stored before the answer is given, so the index is the one at the call even if the
        // answer resets or restarts the animation, and any calls which that causes are listed
        // after this one.
        calls.push_back({what, a->curIndex, Time::GameTime()});
        if (react) react(a, what);
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (auto& c : calls) out.push_back(c.what);
        return out;
    }
};

// Prefix and number; spelled out because g++ 12 warns falsely on "literal" + std::string.
std::string Numbered(const char* prefix, size_t n) {
    std::string s = prefix;
    s += std::to_string(n);
    return s;
}

// Reads each frame's own flag, so a hidden parent makes no difference. A playing animation gives
// one index, and one that was reset gives none.
std::vector<int> ShownFrames(const AnimationManager* a) {
    std::vector<int> out;
    for (int i = 0; i < static_cast<int>(a->FrameList.size()); i++)
        if (a->FrameList[i]->gameObject()->IsShownSelf()) out.push_back(i);
    return out;
}

class AnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Drops the singletons of an earlier test, so that scenes and clocks start afresh.
        Registry::ResetAll();
        auto& scenes = SceneManager::GetInstance();
        scenes.Register("AnimTest", [](Scene&) {});
        scenes.LoadScene("AnimTest");
        figure = scenes.Active()->CreateObject("Figure");
        // On an object of its own, so that a test can destroy the listener and keep the figure.
        recorder = figure->CreateChild("Listener")->AddComponent<Recorder>();
        Step(3);  // start away from time zero
    }
    void TearDown() override { Registry::ResetAll(); }

    // Counts rendered frames, not fixed steps.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; i++) loop.RunFrame(kFrame);
    }
    // Stops at the first frame that reaches the given time, so it may run slightly past it. Game
    // time goes on while the figure's clock is paused, so this ends even then.
    void RunUntil(double gameTime) {
        while (Time::GameTime() + 1e-6 < gameTime) Step();  // game time runs a hair behind whole steps
    }
    // An animation whose frame i carries the event "e<i>", so every frame that comes up is recorded.
    AnimationManager* Tagged(const std::string& name, const std::vector<float>& stays) {
        std::vector<AnimationManager::FrameSpec> frameList;
        for (size_t i = 0; i < stays.size(); i++) frameList.push_back({"", stays[i], Numbered("e", i)});
        auto* a = AnimationManager::Create(figure, name, frameList);
        a->Init(Color::White(), nullptr, recorder);
        return a;
    }
    // The frames carry no event of their own, so the recorder hears the listed events and the
    // cycle end and nothing else.
    AnimationManager* Plain(const std::string& name, const std::vector<float>& stays,
                            const std::vector<AnimationManager::_EventData>& events = {}) {
        std::vector<AnimationManager::FrameSpec> frameList;
        for (float s : stays) frameList.push_back({"", s, ""});
        auto* a = AnimationManager::Create(figure, name, frameList);
        a->Init(Color::White(), nullptr, recorder, events);
        return a;
    }

    GameLoop loop;
    GameObject* figure = nullptr;
    Recorder* recorder = nullptr;
};

// A call is due at the start of the play plus the scheduled time; it may come up to one fixed
// step later (game time moves in steps), never earlier and never later than that.
void ExpectTimeline(const std::vector<Recorder::Call>& calls, double start,
                    const std::vector<std::pair<std::string, double>>& expected) {
    // A wrong count leaves this helper at once, before the loop could index past the recorded
    // calls; the calling test goes on.
    ASSERT_EQ(calls.size(), expected.size());
    for (size_t i = 0; i < expected.size(); i++) {
        SCOPED_TRACE("call " + std::to_string(i));
        EXPECT_EQ(calls[i].what, expected[i].first);
        // Example: with a start at 1.0 s, a call scheduled for 0.25 s and heard at 1.26 s is 0.01
        // s late.
        double late = calls[i].time - start - expected[i].second;
        // The small margins absorb rounding, since stay times are floats and are added up.
        EXPECT_GE(late, -1e-4);
        EXPECT_LT(late, Time::kFixedStep + 1e-4);
    }
}

}  // namespace

// The component on the animation object itself and the one on a hidden child are left out, while
// frames inside a group count. The stays of 9 s and 5 s are large so that a frame taken by mistake
// would show in the playing time.
TEST_F(AnimationTest, CreationTakesShownFramesBelowInHierarchyOrderAndHidesThem) {
    GameObject* obj = figure->CreateChild("Anim");
    obj->SetShown(false);  // a figure may start hidden; its frames still count
    obj->AddComponent<FrameManager>(9.0f);  // on the animation object itself: not a frame
    obj->CreateChild("F0")->AddComponent<FrameManager>(0.1f);
    GameObject* group = obj->CreateChild("Group");
    group->CreateChild("G1")->AddComponent<FrameManager>(0.2f);
    group->CreateChild("G2")->AddComponent<FrameManager>(0.3f);
    GameObject* off = obj->CreateChild("Off");
    off->AddComponent<FrameManager>(5.0f);
    off->SetShown(false);
    obj->CreateChild("F3")->AddComponent<FrameManager>();
    // Frames are collected as this component is added, so the whole tree has to stand before it.
    auto* a = obj->AddComponent<AnimationManager>();

    std::vector<std::string> names;
    for (auto* f : a->FrameList) names.push_back(f->gameObject()->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"F0", "G1", "G2", "F3"}));
    EXPECT_EQ(a->GetTotalFrameCount(), 4);
    // The default stay is 0.15 s, so the sum is 0.75 s.
    EXPECT_NEAR(a->PlayingTime(), 0.1f + 0.2f + 0.3f + FrameManager::DEFAULT_STAY_TIME, 1e-5);
    EXPECT_TRUE(ShownFrames(a).empty());
    EXPECT_EQ(a->curIndex, 0);
    EXPECT_FALSE(a->PlayingAnim());
    EXPECT_FALSE(a->isListenerAttached());
}

struct TimelineCase {
    const char* name;
    std::vector<float> stays;
    bool loop;
    // Chosen to end between two scheduled calls or after the last one, so that a step more or less
    // does not change the list.
    double runFor;
    // Seconds are counted from the start of the play, in the order in which the calls must come.
    std::vector<std::pair<std::string, double>> calls;
    std::vector<int> shownAtEnd;
    bool playingAtEnd;
};

// A frame's event fires when the frame comes up, which is after the stays of all frames before it:
// with stays of 0.1, 0.25, 0.05 and 0.3 s, e2 is due at 0.1 + 0.25 = 0.35 s. The cycle end follows
// the last stay, at 0.7 s. In a loop, the end and e0 share one time and the end comes first.
TEST_F(AnimationTest, FramesComeUpOnScheduleWithOneEventEachAndCycleEnds) {
    const TimelineCase cases[] = {
        {"one frame once: its stay, one cycle end, stays on it", {0.2f}, false, 1.0, {{"end", 0.2}}, {0}, false},
        {"frame 0's event does not fire at the start", {0.1f, 0.25f, 0.05f, 0.3f}, false, 1.5,
         {{"e1", 0.1}, {"e2", 0.35}, {"e3", 0.4}, {"end", 0.7}}, {3}, false},
        {"a loop ends each cycle before frame 0 comes back", {0.1f, 0.1f, 0.2f}, true, 0.85,
         {{"e1", 0.1}, {"e2", 0.2}, {"end", 0.4}, {"e0", 0.4}, {"e1", 0.5}, {"e2", 0.6}, {"end", 0.8}, {"e0", 0.8}},
         {0}, true},
        {"no drift over many frames", std::vector<float>(12, 0.15f), false, 2.0,
         {{"e1", 0.15}, {"e2", 0.3}, {"e3", 0.45}, {"e4", 0.6}, {"e5", 0.75}, {"e6", 0.9}, {"e7", 1.05}, {"e8", 1.2},
          {"e9", 1.35}, {"e10", 1.5}, {"e11", 1.65}, {"end", 1.8}},
         {11}, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        recorder->calls.clear();
        auto* a = Tagged(Numbered("Anim", n++), c.stays);
        double start = Time::GameTime();
        a->PlayAnim(c.loop);
        EXPECT_EQ(ShownFrames(a), std::vector<int>{0});
        RunUntil(start + c.runFor);
        ExpectTimeline(recorder->calls, start, c.calls);
        EXPECT_EQ(ShownFrames(a), c.shownAtEnd);
        // Taking the first entry is fine because every case here ends with one frame showing.
        EXPECT_EQ(a->GetActiveFrameIndex(), c.shownAtEnd[0]);
        EXPECT_EQ(a->PlayingAnim(), c.playingAtEnd);
        // The looping case would otherwise go on calling the shared recorder during the cases
        // after it.
        a->Reset();
    }
}

// Frames are timed on the game clock: one shorter than a fixed step is passed over (its event
// still told) instead of stretching the schedule, and the rendered frame rate changes nothing.
TEST_F(AnimationTest, ShortFramesArePassedOverAtEveryFrameRate) {
    // Includes rates slower and faster than the 60 frames per second used elsewhere; the expected
    // times are the same for all four.
    for (float hz : {30.0f, 60.0f, 90.0f, 120.0f}) {
        SCOPED_TRACE(hz);
        recorder->calls.clear();
        auto* a = Tagged(Numbered("Short", static_cast<size_t>(hz)), {0.03f, 0.005f, 0.005f, 0.1f});
        RunUntil(Time::GameTime() + 0.02);  // start on a whole step
        // Taken after the run-up, because that may stop a little past the time it was asked for.
        const double start = Time::GameTime();
        a->PlayAnim(false);
        while (Time::GameTime() < start + 0.3) loop.RunFrame(1.0f / hz);
        // e1 and e2 are both due by the step at +0.04; e3 at +0.04 as well; the end at +0.14.
        ExpectTimeline(recorder->calls, start, {{"e1", 0.03}, {"e2", 0.035}, {"e3", 0.04}, {"end", 0.14}});
        EXPECT_EQ(ShownFrames(a), std::vector<int>{3});
    }
}

// A cycle that lasts 0 s never gets ahead of the clock, so a play that works through frames until
// it has caught up would never return. Calls must still come, and one frame must be showing
// afterwards.
TEST_F(AnimationTest, LoopOfFramesWithNoStayTimeDoesNotSpin) {
    auto* a = Tagged("Zero", {0.0f, 0.0f, 0.0f});
    a->PlayAnim(true);  // must not spin inside one step
    Step(4);
    EXPECT_FALSE(recorder->calls.empty());
    EXPECT_EQ(ShownFrames(a).size(), 1u);
}

// Frames change every 0.05 s, so a play that began 0.11 s ago is in frame 2. The events of frames
// 1 and 2 are told inside the call itself, before any step runs, and e3 follows at 0.15 s, which
// is 0.04 s from now.
TEST_F(AnimationTest, PlayStartedInThePastCatchesUpAtOnce) {
    auto* a = Tagged("Past", {0.05f, 0.05f, 0.05f, 0.05f});
    const double now = Time::GameTime();
    a->PlayAnimFrom(false, now - 0.11);
    EXPECT_EQ(a->curIndex, 2);
    EXPECT_EQ(recorder->Names(), (std::vector<std::string>{"e1", "e2"}));
    RunUntil(now + 0.05);
    EXPECT_EQ(recorder->Names(), (std::vector<std::string>{"e1", "e2", "e3"}));
}

// The time till an event stops where its frame comes up, 15 × 0.15 = 2.25 s, whereas the time till
// a frame includes that frame's own stay, 16 × 0.15 = 2.4 s. A caller who mixes up the two is off
// by one frame.
TEST_F(AnimationTest, ReleasePointOfSixteenDefaultFrames) {
    auto* a = Plain("FastBowler_RR", std::vector<float>(16, FrameManager::DEFAULT_STAY_TIME), {{15, "release_ball"}});
    EXPECT_NEAR(a->GetTimeTillEvent("release_ball"), 2.25f, 1e-5);
    EXPECT_NEAR(a->GetTimeTillFrame(15), 2.4f, 1e-5);
    double start = Time::GameTime();
    a->PlayAnim(false);
    RunUntil(start + 3.0);
    ExpectTimeline(recorder->calls, start, {{"release_ball", 2.25}, {"end", 2.4}});
    EXPECT_EQ(recorder->calls[0].index, 15);
}

TEST_F(AnimationTest, TimeTillFrameAndEvent) {
    // "hit" sits on frames 1 and 3 to show that the first one answers, and "Hit" on frame 2 to
    // show that case matters.
    auto* a = Plain("Anim", {0.1f, 0.2f, 0.3f, 0.4f}, {{1, "hit"}, {2, "Hit"}, {3, "hit"}, {0, "start"}});
    struct {
        int fid;
        float seconds;
    } frames[] = {{-1, 0}, {-5, 0}, {0, 0.1f}, {2, 0.6f}, {3, 1.0f}};
    // Frame 2 gives 0.1 + 0.2 + 0.3 = 0.6 s. A negative index gives 0 and is no error.
    for (auto& f : frames) EXPECT_NEAR(a->GetTimeTillFrame(f.fid), f.seconds, 1e-5) << "frame " << f.fid;
    struct {
        const char* event;
        float seconds;
    } events[] = {{"start", 0}, {"hit", 0.1f}, {"Hit", 0.3f}};
    for (auto& e : events) EXPECT_NEAR(a->GetTimeTillEvent(e.event), e.seconds, 1e-5) << e.event;
}

TEST_F(AnimationTest, TimeQuestionsOutsideTheAnimationAreCallerErrors) {
    auto* a = Plain("Anim", {0.1f, 0.2f, 0.3f}, {{1, "hit"}});
#ifdef NDEBUG
    // Release builds answer with the whole play time and log a line.
    EXPECT_NEAR(a->GetTimeTillFrame(3), 0.6f, 1e-5);
    // The frame's event is "hit", so this spelling is an unknown event.
    EXPECT_NEAR(a->GetTimeTillEvent("HIT"), 0.6f, 1e-5);
    EXPECT_NEAR(a->GetTimeTillEvent(""), 0.6f, 1e-5);  // frames without an event never match
#else
    // The call runs in a child process, so the abort it expects does not end the test run.
    EXPECT_DEATH(a->GetTimeTillFrame(3), "");
    EXPECT_DEATH(a->GetTimeTillEvent("HIT"), "");
#endif
}

TEST_F(AnimationTest, PausedClockHoldsTheFrameAndThePlayGoesOnWhereItWas) {
    // Gives the figure a clock of its own, which the animations below it then follow.
    SceneClock& clock = figure->OwnClock();
    auto* a = Tagged("Anim", {0.2f, 0.2f, 0.2f});
    double start = Time::GameTime();
    a->PlayAnim(false);

    // Paused in the middle of frame 0 and well past its end: it holds.
    RunUntil(start + 0.1);
    clock.SetPaused(true);
    // Game time advances by 0.9 s here while the figure's clock stands still, which is the 0.9
    // added to the expected times further down.
    RunUntil(start + 1.0);
    EXPECT_TRUE(recorder->calls.empty());
    EXPECT_EQ(ShownFrames(a), std::vector<int>{0});
    EXPECT_TRUE(a->PlayingAnim());

    // Running again, frame 0 gets what was left of its stay (0.1 s), not a new one.
    clock.SetPaused(false);
    // Stops short of the cycle end, which is due at 0.6 + 0.9 = 1.5 s.
    RunUntil(start + 1.45);
    ExpectTimeline(recorder->calls, start, {{"e1", 0.2 + 0.9}, {"e2", 0.4 + 0.9}});
    EXPECT_EQ(ShownFrames(a), std::vector<int>{2});
}

TEST_F(AnimationTest, HalfTimeScalePlaysAtHalfSpeedAndAlwaysIgnoresTheClock) {
    figure->OwnClock().SetTimeScale(0.5f);
    auto* slow = Tagged("Slow", {0.2f, 0.2f});
    GameObject* always = figure->CreateChild("Always");
    // Set on a child of the figure: everything under it disregards both the pause and the scale of
    // the figure's clock.
    always->SetProcessMode(ProcessMode::Always);
    std::vector<AnimationManager::FrameSpec> frames{{"", 0.2f, "f1"}, {"", 0.2f, "f2"}};
    auto* steady = AnimationManager::Create(always, "Steady", frames);
    // Both animations report to the same recorder, so anything the paused one told would turn up
    // as an extra call.
    steady->Init(Color::White(), nullptr, recorder);
    figure->OwnClock().SetPaused(true);  // paused and slowed: the steady one plays on regardless
    double start = Time::GameTime();
    slow->PlayAnim(false);
    steady->PlayAnim(false);
    RunUntil(start + 0.5);
    // "f1" is missing because the event of frame 0 does not fire at the start of a play.
    ExpectTimeline(recorder->calls, start, {{"f2", 0.2}, {"end", 0.4}});

    recorder->calls.clear();
    figure->OwnClock().SetPaused(false);
    // The slow play was started during the pause and has made no progress, so its schedule counts
    // from here. The steady one is over and adds no calls.
    start = Time::GameTime();
    RunUntil(start + 0.9);
    // On the slowed clock 0.2 s of stay take 0.4 s of the loop's time.
    ExpectTimeline(recorder->calls, start, {{"e1", 0.4}, {"end", 0.8}});
}

// Unlike a paused clock, PauseAnim ends the play: there is nothing to resume, and the next
// PlayAnim begins at frame 0. The frame that was up stays visible meanwhile.
TEST_F(AnimationTest, PauseAnimHoldsTheFrameAndPlayAnimStartsOver) {
    auto* a = Tagged("Anim", {0.1f, 0.1f, 0.1f, 0.1f});
    double start = Time::GameTime();
    a->PlayAnim(true);
    // Frames change every 0.1 s, so at 0.25 s frame 2 is up and has been for half its stay.
    RunUntil(start + 0.25);
    a->PauseAnim();
    EXPECT_EQ(ShownFrames(a), std::vector<int>{2});
    EXPECT_FALSE(a->PlayingAnim());
    RunUntil(start + 1.0);
    EXPECT_EQ(recorder->Names(), (std::vector<std::string>{"e1", "e2"}));
    EXPECT_EQ(ShownFrames(a), std::vector<int>{2});

    recorder->calls.clear();
    start = Time::GameTime();
    a->PlayAnim(false);
    EXPECT_EQ(a->curIndex, 0);
    EXPECT_EQ(ShownFrames(a), std::vector<int>{0});
    RunUntil(start + 0.15);
    ExpectTimeline(recorder->calls, start, {{"e1", 0.1}});
}

// Where PauseAnim leaves the current frame visible, Reset hides it and goes back to index 0.
// Stopping this way does not count as the end of a cycle, so no "end" is told.
TEST_F(AnimationTest, ResetStopsAndHidesEverything) {
    auto* a = Tagged("Anim", {0.1f, 0.1f, 0.1f});
    double start = Time::GameTime();
    a->PlayAnim(true);
    RunUntil(start + 0.15);
    a->Reset();
    EXPECT_TRUE(ShownFrames(a).empty());
    EXPECT_EQ(a->curIndex, 0);
    EXPECT_FALSE(a->PlayingAnim());
    RunUntil(start + 1.0);
    EXPECT_EQ(recorder->Names(), std::vector<std::string>{"e1"});
    EXPECT_TRUE(ShownFrames(a).empty());
}

TEST_F(AnimationTest, SwitchingActionsMidPlayLeavesOnlyTheNewOneRunning) {
    auto* stand = Tagged("Stand", {0.1f, 0.1f});
    auto* shot = Tagged("Shot", {0.15f, 0.15f, 0.15f});
    stand->PlayAnim(true);
    RunUntil(Time::GameTime() + 0.25);
    recorder->calls.clear();

    // Starting one animation does not stop another on the same figure. Without this, the old loop
    // would stay visible beside the new one and keep calling the listener.
    stand->Reset();
    double start = Time::GameTime();
    shot->PlayAnim(false);
    EXPECT_TRUE(ShownFrames(stand).empty());
    EXPECT_EQ(ShownFrames(shot), std::vector<int>{0});
    RunUntil(start + 1.0);
    ExpectTimeline(recorder->calls, start, {{"e1", 0.15}, {"e2", 0.3}, {"end", 0.45}});
    EXPECT_TRUE(ShownFrames(stand).empty());
    EXPECT_FALSE(stand->PlayingAnim());

    // Playing again while a play runs starts over too.
    shot->PlayAnim(true);
    // Runs into frame 1, so the old play would tell e2 about 0.1 s after the restart if anything
    // of it were left over.
    RunUntil(Time::GameTime() + 0.2);
    recorder->calls.clear();
    start = Time::GameTime();
    shot->PlayAnim(true);
    RunUntil(start + 0.2);
    ExpectTimeline(recorder->calls, start, {{"e1", 0.15}});
}

// One way in which the listener answers a call by acting on the very animation that is calling it.
struct ReentryCase {
    const char* name;
    bool loop;
    // Compared with the recorded name, so it is either "end" or an event such as "e1".
    std::string on;  // the call that the listener answers
    enum Action { PLAY_ONCE, PLAY_LOOP, RESET } action;
    int times;  // answers given before it stops answering
    double runFor;
    std::vector<std::string> calls;
    std::vector<int> shownAtEnd;
};

// The animation must notice, on return from a call, that its play has been replaced or ended, and
// must not carry on with the old one. In the last case e1 comes at 0.1 s and restarts the play;
// the new one tells e1 at 0.2 s, then end and e0 at 0.3 s, and e1 again at 0.4 s, just before the
// run stops at 0.45 s.
TEST_F(AnimationTest, ListenerMayRestartOrStopTheAnimationThatCalledIt) {
    const ReentryCase cases[] = {
        {"a finished shot played again from its cycle end", false, "end", ReentryCase::PLAY_ONCE, 2, 1.2,
         {"e1", "end", "e1", "end", "e1", "end"}, {1}},
        {"reset from a frame event", true, "e1", ReentryCase::RESET, 1, 1.0, {"e1"}, {}},
        {"reset from a loop's cycle end: frame 0 never comes back", true, "end", ReentryCase::RESET, 1, 1.0,
         {"e1", "end"}, {}},
        {"played again from a frame event", true, "e1", ReentryCase::PLAY_LOOP, 1, 0.45,
         {"e1", "e1", "end", "e0", "e1"}, {1}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        recorder->calls.clear();
        auto* a = Tagged(Numbered("Anim", n++), {0.1f, 0.1f});
        // Limits the answers: two replays from the cycle end make three plays in all, where an
        // unlimited answer would replay for ever.
        int left = c.times;
        recorder->react = [&](AnimationManager* anim, const std::string& what) {
            if (what != c.on || left == 0) return;
            left--;
            if (c.action == ReentryCase::RESET) anim->Reset();
            else anim->PlayAnim(c.action == ReentryCase::PLAY_LOOP);
        };
        a->PlayAnim(c.loop);
        RunUntil(Time::GameTime() + c.runFor);
        EXPECT_EQ(recorder->Names(), c.calls);
        EXPECT_EQ(ShownFrames(a), c.shownAtEnd);
        // The function refers to locals of this pass, so it must not be called once the pass is
        // over.
        recorder->react = nullptr;
        a->Reset();
    }
}

TEST_F(AnimationTest, ListenerAttachment) {
    auto* a = Plain("Anim", {0.1f, 0.1f}, {{1, "hit"}});
    EXPECT_TRUE(a->isListenerAttached());
    // No events are passed here either, and the "hit" assigned earlier stays too, as the recorded
    // calls below show.
    a->Init(Color::White(), nullptr, nullptr);  // keeps the earlier listener
    EXPECT_TRUE(a->isListenerAttached());
    a->PlayAnim(false);
    RunUntil(Time::GameTime() + 0.3);
    EXPECT_EQ(recorder->Names(), (std::vector<std::string>{"hit", "end"}));

    // Init with a null listener detaches nothing, so this is the way to take the listener off.
    a->SetListener(nullptr);
    EXPECT_FALSE(a->isListenerAttached());
    a->PlayAnim(false);
    RunUntil(Time::GameTime() + 0.3);
    // Still the two calls of the first play; the second one added none.
    EXPECT_EQ(recorder->calls.size(), 2u);
    EXPECT_EQ(ShownFrames(a), std::vector<int>{1});  // it still plays
}

TEST_F(AnimationTest, DestroyedListenerIsNoLongerCalled) {
    auto* a = Plain("Anim", {0.1f, 0.1f}, {{1, "hit"}});
    a->PlayAnim(true);
    // Destroys the listener's own object and leaves the figure and its animation alone.
    recorder->gameObject()->Destroy();
    Step();  // the object goes at the end of this frame
    EXPECT_FALSE(a->isListenerAttached());
    RunUntil(Time::GameTime() + 0.5);  // a call here would touch freed memory
    EXPECT_TRUE(a->PlayingAnim());
    // The object is gone, so the fixture must not keep its address.
    recorder = nullptr;
}

// Init hands the same material and colour to every frame's picture. An event is assigned by frame
// index, and a later entry for the same frame replaces the earlier one, so frame 1 ends up with
// "c" and not "a".
TEST_F(AnimationTest, InitTintsEveryFrameWithTheKitAndAssignsEvents) {
    GameObject* obj = figure->CreateChild("Anim");
    std::vector<Image*> images;
    for (int i = 0; i < 3; i++) {
        GameObject* f = obj->CreateChild(Numbered("F", i));
        f->AddComponent<FrameManager>();
        images.push_back(f->AddComponent<Image>());  // added after the frame: found on demand
    }
    auto* a = obj->AddComponent<AnimationManager>();
    auto kit = std::make_shared<Material>();
    const Color teamColor{0.2f, 0.4f, 0.9f, 1};

    // Without a material nothing changes.
    a->Init(teamColor, nullptr, nullptr);
    for (auto* img : images) {
        EXPECT_EQ(img->material, nullptr);
        EXPECT_EQ(img->kitColor, Color::White());
    }
    // Started on purpose, so that the next Init meets a running animation and has to hide its
    // frames.
    a->PlayAnim(true);
#ifdef NDEBUG
    // Indices 7 and -1 lie outside the three frames. They are passed only where NDEBUG is defined,
    // and no frame may change because of them.
    std::vector<AnimationManager::_EventData> events{{1, "a"}, {2, "b"}, {1, "c"}, {7, "nowhere"}, {-1, "x"}};
#else
    std::vector<AnimationManager::_EventData> events{{1, "a"}, {2, "b"}, {1, "c"}};
#endif
    a->Init(teamColor, kit, recorder, events);
    EXPECT_TRUE(ShownFrames(a).empty());
    for (int i = 0; i < 3; i++) {
        // The pictures were added after their frame components, so the link exists only once it
        // has been looked up.
        EXPECT_EQ(a->FrameList[i]->Frame, images[i]);
        EXPECT_EQ(images[i]->material, kit);
        EXPECT_EQ(images[i]->kitColor, teamColor);
    }
    EXPECT_EQ(a->FrameList[0]->EventKey, "");
    EXPECT_EQ(a->FrameList[1]->EventKey, "c");
    EXPECT_EQ(a->FrameList[2]->EventKey, "b");
}

// Hiding the object ends the play for good, whereas a paused clock merely holds it. Showing the
// object again does not bring the play back; it takes a new PlayAnim.
TEST_F(AnimationTest, HidingTheFigureEndsItsPlay) {
    auto* a = Tagged("Anim", {0.1f, 0.1f});
    a->PlayAnim(true);
    Step();
    a->gameObject()->SetShown(false);
    EXPECT_FALSE(a->PlayingAnim());
    a->gameObject()->SetShown(true);
    // Long enough for several cycles of 0.2 s, so a play that had survived would have told its
    // events.
    RunUntil(Time::GameTime() + 0.5);
    EXPECT_TRUE(recorder->calls.empty());
    a->PlayAnim(false);
    RunUntil(Time::GameTime() + 0.15);
    EXPECT_EQ(recorder->Names(), std::vector<std::string>{"e1"});
}

// With no frames there is nothing to show and no cycle to end, so even a looping play does not
// start.
TEST_F(AnimationTest, AnimationWithoutFramesDoesNothing) {
    auto* a = AnimationManager::Create(figure, "Empty", {});
    a->Init(Color::White(), std::make_shared<Material>(), recorder, {});
    a->PlayAnim(true);
    Step(30);
    EXPECT_FALSE(a->PlayingAnim());
    EXPECT_TRUE(recorder->calls.empty());
    // A negative index is the one question that an empty animation can answer without a caller
    // error.
    EXPECT_EQ(a->GetTimeTillFrame(-1), 0.0f);
}

TEST_F(AnimationTest, FramePicturesLoadByPathAndAMissingOneShowsNothing) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folder.
    fs::path root = fs::temp_directory_path() / ("rc_anim_" + std::to_string(::getpid()));
    fs::create_directories(root / "Figures");
    // Width and height differ, so that a mix-up of the two would be noticed.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 3, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(IMG_SavePNG(s, (root / "Figures" / "run0.png").c_str()), 0);
    SDL_FreeSurface(s);
    // Set before Create, which loads the pictures as it builds the frames.
    Resources::SetRoot(root.string());

    // Captured around Create alone, so that the lines counted below all come from it.
    testing::internal::CaptureStderr();
    auto* a = AnimationManager::Create(figure, "Run", {{"Figures/run0", 0.1f, ""}, {"Figures/run1", 0.1f, "step"}});
    std::string log = testing::internal::GetCapturedStderr();

    Image* first = a->FrameList[0]->Frame;
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->sprite, nullptr);
    EXPECT_EQ(first->sprite->width, 4);
    EXPECT_EQ(first->size.y, 3);
    EXPECT_FALSE(first->raycastTarget);
    // A picture that cannot be loaded leaves the frame in the list but without any Image
    // component, and is reported in one line that names its path.
    EXPECT_EQ(a->FrameList[1]->Frame, nullptr);
    EXPECT_EQ(a->FrameList[1]->gameObject()->GetComponent<Image>(), nullptr);
    size_t lines = 0;
    for (char ch : log) lines += ch == '\n';
    EXPECT_EQ(lines, 1u) << log;
    EXPECT_NE(log.find("Figures/run1"), std::string::npos);

    // The missing frame still takes its turn.
    a->Init(Color::White(), nullptr, recorder);
    a->PlayAnim(false);
    RunUntil(Time::GameTime() + 0.15);
    EXPECT_EQ(recorder->Names(), std::vector<std::string>{"step"});
    fs::remove_all(root);
}
