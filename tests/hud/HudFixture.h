#pragma once
// A match scene with only what the HUD talks to: the controller (no actors), the built HUD, a
// power-up selection with four HUD slots, and a running challenge.
#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "automation/EventLog.h"
#include "core/GameObject.h"
#include "game/ChallengeManager.h"
#include "hud/BallResult.h"
#include "hud/HUDFooter.h"
#include "hud/HUDManager.h"
#include "hud/HudBuilder.h"
#include "hud/NextBallInfo.h"
#include "hud/PauseScreen.h"
#include "match/GamePlayController.h"
#include "powerups/MatchPowerUpSelect.h"
#include "powerups/PowerUpData.h"
#include "powerups/PowerUpSelectElement.h"
#include "resources/Resources.h"
#include "ui/Widgets.h"

class HudTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Takes effect only if a derived fixture has filled resourcesRoot before calling this
        // SetUp.
        if (!resourcesRoot.empty()) Resources::SetRoot(resourcesRoot);
        // Set before the HUD is built, so that the footer has a challenge to read.
        StartChallenge(30, 18);
        GameObject* root = scene().CreateObject("Game");
        GameObject* pw = root->CreateChild("PowerUps");
        std::vector<Image*> slots;
        for (int i = 0; i < 4; i++) slots.push_back(pw->CreateChild("Slot" + std::to_string(i))->AddComponent<Image>());
        powerUps = pw->AddComponent<MatchPowerUpSelect>();
        powerUps->Bind(nullptr, slots);
        ui = BuildMatchHud(root, powerUps);
        // Pictures told apart by identity, whatever the resources folder holds.
        auto fake = [](std::vector<BallResult::SpriteRef>& list, int n, const std::string& tag) {
            // Drops whatever the builder loaded, so that an index into the list maps straight to a
            // path: entry 4 of "result" is "result4".
            list.clear();
            for (int i = 0; i < n; i++) {
                auto s = std::make_shared<Sprite>();
                s->path = tag + std::to_string(i);
                s->width = 100 + i;
                s->height = 50;
                list.push_back(s);
            }
        };
        fake(ui.result->TimingResultSprites, 7, "timing");
        fake(ui.result->AllResultSprite, 6, "result");
        fake(ui.result->OutSprites, 3, "out");

        gpc = root->AddComponent<GamePlayController>();
        // The controller is passed by reference and must exist by now, which is why the HUD is
        // built first and connected in a second step.
        ConnectMatchHud(ui, *gpc, nullptr, nullptr);
        gpc->SetPowerUps(powerUps);
        gpc->SetPauseButton(ui.pauseButton);
        RunFrames(1);
    }

    // Replaces the running challenge, so a test can also call it midway to start again from no
    // runs and no balls.
    static void StartChallenge(int runs, int balls) {
        ChallengeManager::_ChallengeDataBundle c;
        c.runsToMake = runs;
        c.ballToFace = balls;
        c.challengeID = ChallengeManager::QUICK_CHALLENGE;
        c.battingTeamId = TeamData::MI;
        c.bowlingTeamId = TeamData::CSK;
        ChallengeManager::GetInstance().SetCurActiveChallenge(c);
    }
    static ChallengeManager::_ChallengeDataBundle Challenge() { return ChallengeManager::GetInstance().CurrentChallenge(); }
    // A null pointer counts as not shown, so an EXPECT_FALSE on this also passes for a part that
    // was not built.
    static bool Shown(const Component* c) { return c && c->gameObject()->IsShown(); }
    static bool Shown(const GameObject* o) { return o && o->IsShown(); }
    static void SetCount(PowerUpData::PW_ID id, int n) {
        auto& inv = PowerUpData::GetInstance();
        // The inventory takes a change and not a total, so the difference is passed: going from 3
        // to 1 adds -2.
        inv.IncreasedPowerUp(id, n - inv.GetPowerUpCount(id));
    }
    static int Count(PowerUpData::PW_ID id) { return PowerUpData::GetInstance().GetPowerUpCount(id); }

    std::string resourcesRoot;  // where the pictures are, for fixtures that draw
    MatchPowerUpSelect* powerUps = nullptr;
    MatchHud ui;
    GamePlayController* gpc = nullptr;
};
