// Objects, components, their lifecycle, scenes and the fixed-step loop; the player leaving and coming back.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "audio/Audio.h"
#include "core/FixedStepClock.h"
#include "core/GameObject.h"
#include "core/Registry.h"
#include "platform/Application.h"

namespace {

// Writes every hook it receives into a shared journal, prefixed with its name.
class Recorder : public Component {
public:
    Recorder(std::vector<std::string>* journal, std::string tag) : journal(journal), tag(std::move(tag)) {}
    int fixedSteps = 0, frames = 0;

protected:
    void Created() override { Note("created"); }
    void Enabled() override { Note("enabled"); }
    void Started() override { Note("started"); }
    void FixedStep() override { fixedSteps++; }
    void Frame() override {
        if (frames++ == 0) Note("first frame");
    }
    void Disabled() override { Note("disabled"); }
    void Destroyed() override { Note("destroyed"); }

private:
    void Note(const char* what) { journal->push_back(tag + " " + what); }
    std::vector<std::string>* journal;
    std::string tag;
};

}  // namespace

TEST_F(EngineTest, HooksRunInTheDocumentedOrderChildrenFirst) {
    // Built while the scene is being made (not live yet), as scene builders do.
    Scene fresh("Fresh");
    GameObject* parent = fresh.CreateObject("Parent");
    parent->AddComponent<Recorder>(&journal, "parent");
    GameObject* child = parent->CreateChild("Child");
    child->AddComponent<Recorder>(&journal, "child");
    fresh.Activate();
    fresh.FixedStep();
    fresh.Frame();
    const std::vector<std::string> expected = {
        "parent created", "child created", "child enabled", "parent enabled",
        "parent started", "child started", "parent first frame", "child first frame",
    };
    EXPECT_EQ(journal, expected);
    fresh.Unload();
}

TEST_F(EngineTest, HiddenObjectsGetNoUpdatesAndShowingAgainReenables) {
    GameObject* obj = scene().CreateObject("Obj");
    auto* rec = obj->AddComponent<Recorder>(&journal, "r");
    RunFrames(3);  // 3 frames of 1/60 s: 2 fixed steps (2.5 owed)
    EXPECT_EQ(rec->fixedSteps, 2);
    EXPECT_EQ(rec->frames, 3);

    obj->SetShown(false);
    RunFrames(3);
    EXPECT_EQ(rec->frames, 3);
    EXPECT_EQ(journal.back(), "r disabled");

    obj->SetShown(true);
    EXPECT_EQ(journal.back(), "r enabled");
    RunFrames(1);
    EXPECT_EQ(rec->frames, 4);
}

TEST_F(EngineTest, ShownOnlyIfEveryParentIsShown) {
    GameObject* a = scene().CreateObject("A");
    GameObject* b = a->CreateChild("B");
    GameObject* c = b->CreateChild("C");
    a->SetShown(false);
    EXPECT_FALSE(c->IsShown());
    EXPECT_TRUE(c->IsShownSelf());
    a->SetShown(true);
    EXPECT_TRUE(c->IsShown());
    EXPECT_EQ(scene().Find("A/B/C"), c);
    EXPECT_EQ(c->Path(), "A/B/C");
    EXPECT_EQ(scene().Find("A/X"), nullptr);
}

TEST_F(EngineTest, DestructionIsDeferredToTheEndOfTheFrame) {
    GameObject* obj = scene().CreateObject("Doomed");
    obj->CreateChild("Inner")->AddComponent<Recorder>(&journal, "inner");
    obj->Destroy();
    // The object stays valid until the frame ends, though lookups no longer find it.
    EXPECT_TRUE(obj->IsDestroyed());
    EXPECT_EQ(obj->Name(), "Doomed");
    EXPECT_EQ(journal.back(), "inner enabled");
    RunFrames(1);
    EXPECT_EQ(scene().Find("Doomed"), nullptr);
    EXPECT_EQ(journal.back(), "inner destroyed");
}

TEST_F(EngineTest, InstantiateFillsAChildFromATemplate) {
    GameObject* root = scene().CreateObject("Root");
    auto tmpl = [](GameObject& o) {
        o.localPosition = {10, 20};
        o.CreateChild("Part");
    };
    GameObject* a = root->Instantiate(tmpl, "Copy1");
    GameObject* b = root->Instantiate(tmpl, "Copy2");
    EXPECT_NE(a, b);
    EXPECT_EQ(root->Find("Copy2/Part")->Parent(), b);
    EXPECT_FLOAT_EQ(a->localPosition.y, 20);
}

TEST_F(EngineTest, WorldTransformComposesPositionScaleAndRotation) {
    GameObject* parent = scene().CreateObject("P");
    parent->localPosition = {100, 0};
    parent->localRotation = 90;
    parent->localScale = {2, 2};
    GameObject* child = parent->CreateChild("C");
    child->localPosition = {10, 0};
    Vec2 w = child->WorldPosition();
    EXPECT_NEAR(w.x, 100, 1e-4);
    EXPECT_NEAR(w.y, 20, 1e-4);
    child->SetWorldPosition({0, 0});
    EXPECT_NEAR(child->WorldPosition().x, 0, 1e-4);
    EXPECT_NEAR(child->WorldPosition().y, 0, 1e-4);
}

namespace {
class LogsGoingLive : public Component {
protected:
    void Enabled() override { EventLog::GetInstance().Emit("went_live"); }
};
}  // namespace

// The log has a scene loaded after its builder ran and before anything in it went live, once.
TEST_F(EngineTest, ASceneLoadIsLoggedBetweenItsBuilderAndGoingLive) {
    auto& sm = SceneManager::GetInstance();
    sm.Register("Next", [](Scene& s) {
        EventLog::GetInstance().Emit("built");
        s.CreateObject("Fresh")->AddComponent<LogsGoingLive>();
    });
    EventLog::GetInstance().Clear();
    sm.LoadSceneAsync("Next");
    RunFrames(1);
    std::vector<std::string> order;
    for (const auto& e : EventLog::GetInstance().Recent())
        order.push_back(e.value("event", std::string()) + (e.contains("scene") ? std::string(" ").append(e.value("scene", std::string())) : ""));
    EXPECT_EQ(order, (std::vector<std::string>{"built", "scene_loaded Next", "went_live"}));
}

TEST_F(EngineTest, AsyncLoadReportsDoneAndKeepsMarkedObjects) {
    auto& sm = SceneManager::GetInstance();
    bool built = false;
    sm.Register("Next", [&](Scene& s) {
        built = true;
        s.CreateObject("Fresh");
    });
    GameObject* kept = scene().CreateObject("Kept");
    kept->KeepAcrossScenes();
    scene().CreateObject("Dropped");

    auto load = sm.LoadSceneAsync("Next");
    EXPECT_FALSE(load->isDone);
    EXPECT_FALSE(built);
    RunFrames(1);
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(sm.Active()->Name(), "Next");
    EXPECT_NE(sm.Find("Fresh"), nullptr);
    EXPECT_NE(sm.Find("Kept"), nullptr);
    EXPECT_EQ(sm.Find("Dropped"), nullptr);
}

struct ClockCase {
    std::vector<float> frames;
    std::vector<int> steps;
};

class FixedStepClockTest : public ::testing::TestWithParam<ClockCase> {};

TEST_P(FixedStepClockTest, StepsFollowTheAccumulator) {
    FixedStepClock clock;
    std::vector<int> got;
    for (float f : GetParam().frames) got.push_back(clock.Advance(f));
    EXPECT_EQ(got, GetParam().steps);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, FixedStepClockTest,
    ::testing::Values(
        // 1/60 s frames: five steps in six frames, exactly, forever.
        ClockCase{{1 / 60.f, 1 / 60.f, 1 / 60.f, 1 / 60.f, 1 / 60.f, 1 / 60.f}, {0, 1, 1, 1, 1, 1}},
        ClockCase{{0.02f, 0.02f, 0.04f}, {1, 1, 2}},
        // A long frame is clamped to 0.25 s, and at most 12 steps run.
        ClockCase{{5.0f, 0.0f}, {12, 0}},
        ClockCase{{-1.0f, 0.01f, 0.01f}, {0, 0, 1}}));

namespace {
class OnlyOne : public Component {
protected:
    void Created() override { Registry::Claim(this, "OnlyOne"); }
    void Destroyed() override { Registry::Release(this); }
};
}  // namespace

TEST_F(EngineTest, ASecondSingleInstanceRemovesItselfAndTheSlotEmptiesWithTheFirst) {
    GameObject* a = scene().CreateObject("A");
    auto* first = a->AddComponent<OnlyOne>();
    GameObject* b = scene().CreateObject("B");
    b->AddComponent<OnlyOne>();
    RunFrames(1);
    EXPECT_EQ(Registry::Instance<OnlyOne>(), first);
    EXPECT_EQ(b->GetComponent<OnlyOne>(), nullptr);
    a->Destroy();
    RunFrames(1);
    EXPECT_EQ(Registry::Instance<OnlyOne>(), nullptr);
    // With the slot free, a new one may claim it.
    auto* next = b->AddComponent<OnlyOne>();
    EXPECT_EQ(Registry::Instance<OnlyOne>(), next);
}

namespace {
// Runs ACT from its Destroyed hook (once), as game code may.
class OnDestroyed : public Component {
public:
    explicit OnDestroyed(std::function<void(OnDestroyed&)> act) : act(std::move(act)) {}
    int* calls = nullptr;  // outlives the component

protected:
    void Destroyed() override {
        if (calls) (*calls)++;
        if (auto a = std::move(act)) a(*this);
    }

private:
    std::function<void(OnDestroyed&)> act;
};
}  // namespace

// Destroyed hooks that change the tree while it is being torn down: each row is a use after
// free without the care taken (the sanitizer build shows it); here every hook runs once and
// everything goes.
TEST_F(EngineTest, DestroyedHooksMayChangeTheTreeBeingTornDown) {
    struct Case {
        const char* what;
        bool unload;  // the scene unloads (else the parent is destroyed)
        // Builds under PARENT; the hook of the component it returns acts.
        std::function<void(GameObject& parent, std::vector<std::string>& journal)> build;
    };
    const Case cases[] = {
        {"destroys a child of the dying object", false,
         [](GameObject& p, std::vector<std::string>& j) {
             GameObject* child = p.CreateChild("Child");
             child->AddComponent<Recorder>(&j, "child");
             p.AddComponent<OnDestroyed>([child](OnDestroyed&) { child->Destroy(); });
         }},
        {"destroys its own object under a dying parent", false,
         [](GameObject& p, std::vector<std::string>&) {
             p.CreateChild("Child")->AddComponent<OnDestroyed>([](OnDestroyed& c) { c.gameObject()->Destroy(); });
         }},
        {"removes a later component of the same object", false,
         [](GameObject& p, std::vector<std::string>& j) {
             GameObject* child = p.CreateChild("Child");
             child->AddComponent<OnDestroyed>([](OnDestroyed& c) {
                 c.gameObject()->DestroyComponent(c.gameObject()->Components().back().get());
             });
             child->AddComponent<Recorder>(&j, "later");
         }},
        {"removes a later component while the scene unloads", true,
         [](GameObject& p, std::vector<std::string>& j) {
             p.AddComponent<OnDestroyed>([](OnDestroyed& c) {
                 c.gameObject()->DestroyComponent(c.gameObject()->Components().back().get());
             });
             p.AddComponent<Recorder>(&j, "later");
         }},
        {"destroys a child while the scene unloads", true,
         [](GameObject& p, std::vector<std::string>& j) {
             GameObject* child = p.CreateChild("Child");
             child->AddComponent<Recorder>(&j, "child");
             p.AddComponent<OnDestroyed>([child](OnDestroyed&) { child->Destroy(); });
         }},
        {"makes roots while the scene unloads", true,
         [](GameObject& p, std::vector<std::string>& j) {
             p.AddComponent<OnDestroyed>([&j](OnDestroyed& c) {
                 Scene* s = c.gameObject()->GetScene();
                 for (int i = 0; i < 40; i++) s->CreateObject("Late" + std::to_string(i));  // the root list grows
                 s->CreateObject("LateWithHook")->AddComponent<Recorder>(&j, "late");
             });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        journal.clear();
        Scene s("Teardown");
        GameObject* parent = s.CreateObject("Parent");
        c.build(*parent, journal);
        s.Activate();
        std::vector<OnDestroyed*> hooks;
        std::function<void(GameObject&)> gather = [&](GameObject& o) {
            for (auto& comp : o.Components())
                if (auto* h = dynamic_cast<OnDestroyed*>(comp.get())) hooks.push_back(h);
            for (auto& ch : o.Children()) gather(*ch);
        };
        gather(*parent);
        ASSERT_EQ(hooks.size(), 1u);
        int calls = 0;
        hooks[0]->calls = &calls;
        if (c.unload) {
            s.Unload();
            EXPECT_TRUE(s.Roots().empty());
        } else {
            parent->Destroy();
            s.FlushDestroyed();
            EXPECT_EQ(s.Find("Parent"), nullptr);
            EXPECT_TRUE(s.Roots().empty());
        }
        EXPECT_EQ(calls, 1);
        for (const std::string tag : {"child", "later", "late"}) {
            const bool made = std::any_of(journal.begin(), journal.end(),
                                          [&](const std::string& e) { return e.rfind(tag + " created", 0) == 0; });
            const auto destroyed = std::count(journal.begin(), journal.end(), tag + " destroyed");
            EXPECT_EQ(destroyed, made ? 1 : 0) << tag;
        }
    }
}

// The player leaves by focus and by going away, in any overlap: the listeners hear one leave and
// one return, sound is held exactly while the player is gone, and a listener whose component is
// gone hears nothing.
TEST_F(EngineTest, PresenceTellsOneLeaveAndOneReturnAndHoldsTheSound) {
    auto& app = Application::GetInstance();
    std::vector<bool> heard, dropped;
    auto listener = [&](const char* name) { return scene().CreateObject(name)->AddComponent<Recorder>(&journal, name); };
    app.PlayerPresence.Connect(*listener("Stays"), [&](bool here) { heard.push_back(here); });
    Recorder* gone = listener("Gone");
    app.PlayerPresence.Connect(*gone, [&](bool here) { dropped.push_back(here); });
    gone->gameObject()->Destroy();
    // One that destroys itself while it is told.
    Recorder* self = listener("Self");
    int selfCalls = 0;
    app.PlayerPresence.Connect(*self, [&](bool) {
        selfCalls++;
        self->gameObject()->Destroy();
    });
    RunFrames(1);

    app.SetFocused(false);
    EXPECT_TRUE(AudioMixer::Current().Paused());
    app.SetAway(true);   // minimized while unfocused: still one leave
    RunFrames(1);
    app.SetFocused(true);
    EXPECT_FALSE(app.PlayerHere());
    EXPECT_TRUE(AudioMixer::Current().Paused());
    app.SetAway(false);
    EXPECT_TRUE(app.PlayerHere());
    EXPECT_FALSE(AudioMixer::Current().Paused());
    app.SetAway(false);  // told twice: nothing more
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
    EXPECT_TRUE(dropped.empty());
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(EventLog::GetInstance().Count("player_left"), 1);
    EXPECT_EQ(EventLog::GetInstance().Count("player_back"), 1);
}

// The data folder: the one set, else the desktop's data folder for the game, else one in the
// working folder. The environment is put back after each case.
TEST_F(EngineTest, TheDataFolderIsTheOneSetElseTheDesktopsElseBesideUs) {
    struct Case {
        const char* set;
        const char* xdg;   // null: unset
        const char* home;  // null: unset
        const char* want;
    };
    const Case cases[] = {
        {"", "/x/data", "/home/p", "/x/data/runchase"},
        {"", "", "/home/p", "/home/p/.local/share/runchase"},
        {"", nullptr, "/home/p", "/home/p/.local/share/runchase"},
        {"", nullptr, "", "runchase-data"},
        {"", nullptr, nullptr, "runchase-data"},
        {"/tmp/mine", "/x/data", "/home/p", "/tmp/mine"},
    };
    auto keep = [](const char* name) {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    auto put = [](const char* name, const char* value) {
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    };
    const auto xdg = keep("XDG_DATA_HOME"), home = keep("HOME");
    for (const Case& c : cases) {
        put("XDG_DATA_HOME", c.xdg);
        put("HOME", c.home);
        Application app;
        app.SetDataDir(c.set);
        EXPECT_EQ(app.DataDir(), c.want) << "set '" << c.set << "' xdg " << (c.xdg ? c.xdg : "(unset)") << " home "
                                         << (c.home ? c.home : "(unset)");
    }
    put("XDG_DATA_HOME", xdg ? xdg->c_str() : nullptr);
    put("HOME", home ? home->c_str() : nullptr);
}

// A mixer installed while the player is away starts held.
TEST_F(EngineTest, AMixerInstalledWhileAwayStartsHeld) {
    Application::GetInstance().SetAway(true);
    AudioMixer::Install(std::make_unique<NullMixer>());
    EXPECT_TRUE(AudioMixer::Current().Paused());
}
