// The loading indicator and the root state's switches.
#include <cmath>

#include "EngineFixture.h"
#include "automation/EventLog.h"
#include "core/GameObject.h"
#include "game/ChallengeManager.h"
#include "game/TeamData.h"
#include "menu/MenuController.h"
#include "resources/Resources.h"
#include "shell/LoadingRotator.h"
#include "shell/LogoSplashController.h"
#include "shell/RootGameController.h"
#include "ui/Widgets.h"

TEST_F(EngineTest, LoadingDotsCycleOnePerIntervalOnlyWhileShown) {
    GameObject* obj = scene().CreateObject("Loading");
    auto* image = obj->CreateChild("Spinner")->AddComponent<Image>();
    auto* text = obj->CreateChild("Label")->AddComponent<Text>();
    text->text = "Loading";
    auto* rot = obj->AddComponent<LoadingRotator>();
    rot->Bind(image, text);

    // 0.3 s is 15 fixed steps: read the text after each interval.
    std::vector<std::string> seen;
    for (int i = 0; i < 5; i++) {
        for (int s = 0; s < 15; s++) loop.RunFrame(0.02f);
        seen.push_back(text->text);
    }
    const std::vector<std::string> expected = {"Loading.", "Loading..", "Loading...", "Loading", "Loading."};
    EXPECT_EQ(seen, expected);
    EXPECT_NEAR(image->gameObject()->localRotation, 75 * 5.0f, 1e-3);

    obj->SetShown(false);
    RunFrames(60);
    EXPECT_EQ(text->text, "Loading.");
    EXPECT_NEAR(image->gameObject()->localRotation, 375.0f, 1e-3);
}

TEST_F(EngineTest, TheRootControllerIsMadeOnceAndRecordsEveryRequest) {
    auto& a = RootGameController::GetController();
    auto& b = RootGameController::GetController();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(a.CurrentState, RootGameController::MENU);
    EXPECT_EQ(a.SceneIds[0], "Menu");
    EXPECT_EQ(a.SceneIds[1], "Game");

    SceneManager::GetInstance().Register("Menu", [](Scene& s) { s.CreateObject("MenuRoot"); });
    a.ChangeState(RootGameController::MENU);
    RunFrames(1);
    EXPECT_EQ(SceneManager::GetInstance().Active()->Name(), "Menu");
    // The same state again loads its scene again.
    a.ChangeState(RootGameController::MENU);
    RunFrames(1);
    EXPECT_EQ(EventLog::GetInstance().Count("scene_loaded"), 3);
    a.ChangeState(7);  // no such state: nothing loads, the request is still recorded
    RunFrames(1);
    EXPECT_EQ(EventLog::GetInstance().Count("scene_loaded"), 3);
    EXPECT_EQ(static_cast<int>(a.CurrentState), 7);
}

TEST_F(EngineTest, EnteringAMatchFillsTheKitSlotsBeforeTheLoadStarts) {
    Resources::SetRoot(RUNCHASE_TEST_RESOURCES);
    auto& sm = SceneManager::GetInstance();
    bool gameBuilt = false;
    sm.Register("Game", [&](Scene&) { gameBuilt = true; });
    scene().CreateObject("MenuRoot")->AddComponent<MenuController>();

    auto& challenges = ChallengeManager::GetInstance();
    auto c = challenges.CreateNewChallenge(0.5f, TeamData::KKR, TeamData::INDIA, ChallengeManager::QUICK_CHALLENGE,
                                           TeamData::KKR);
    challenges.SetCurActiveChallenge(c);
    RootGameController::GetController().ChangeState(RootGameController::INGAME);

    EXPECT_EQ(RootGameController::GetController().CurrentState, RootGameController::INGAME);
    ASSERT_NE(TeamData::BattingTeamMaterial(), nullptr);
    ASSERT_NE(TeamData::BowlingTeamMaterial(), nullptr);
    EXPECT_EQ(TeamData::BattingTeamMaterial()->path, "ShaderAndMaterials/TeamMaterials/KKR");
    EXPECT_EQ(TeamData::BowlingTeamMaterial()->path, "ShaderAndMaterials/TeamMaterials/India");
    EXPECT_EQ(TeamData::BattingTeamColor(), TeamData::GetKitColor(TeamData::KKR));
    EXPECT_EQ(TeamData::BowlingTeamColor(), TeamData::GetKitColor(TeamData::INDIA));
    EXPECT_FALSE(gameBuilt);
    // The menu's load waits 0.1 s, then the scene is replaced on the next frame.
    RunFrames(10);
    EXPECT_TRUE(gameBuilt);
    EXPECT_EQ(sm.Active()->Name(), "Game");
}

TEST_F(EngineTest, TheMatchLoadsOnlyWhereAMenuListensNeverThroughOneThatHasGone) {
    auto& sm = SceneManager::GetInstance();
    int gameBuilt = 0;
    sm.Register("Game", [&](Scene&) { gameBuilt++; });
    GameObject* menuRoot = scene().CreateObject("MenuRoot");
    menuRoot->AddComponent<MenuController>();
    menuRoot->Destroy();
    RunFrames(1);

    auto& root = RootGameController::GetController();
    root.ChangeState(RootGameController::INGAME);
    RunFrames(10);
    EXPECT_EQ(gameBuilt, 0);
    EXPECT_EQ(root.CurrentState, RootGameController::INGAME);

    // A menu made afterwards answers, once.
    scene().CreateObject("MenuRoot")->AddComponent<MenuController>();
    root.ChangeState(RootGameController::INGAME);
    RunFrames(10);
    EXPECT_EQ(gameBuilt, 1);
}

// A page that showed the game's name while it fetched the game shortens the splash by that
// much, never below a second in all; with nothing seen (the desktop) it is the default 4 s.
TEST(SplashTimeTest, TheSplashTakesWhatIsLeftOfItsTimeAfterALoadingCard) {
    struct Case {
        double seen;
        float splashTime;  // the whole splash is twice this
    } cases[] = {{0, 2.0f}, {-1, 2.0f}, {std::nan(""), 2.0f}, {1, 1.5f}, {2.5, 0.75f}, {3, 0.5f}, {7.4, 0.5f}, {1e9, 0.5f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(LogoSplashController::SplashTimeAfter(c.seen), c.splashTime) << c.seen;
}
