#pragma once
// A match scene cut down to the batting: the controller, a field ground with the striker, and the
// batting panel with its swipe, arrows and knob, in a 540 x 960 window.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "animation/AnimationManager.h"
#include "automation/EventLog.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Time.h"
#include "input/Input.h"
#include "match/BatsmanManager.h"
#include "match/BattingControl.h"
#include "match/GamePlayController.h"
#include "match/MatchSide.h"
#include "match/MovementControl.h"
#include "match/SwipeControl.h"
#include "ui/Widgets.h"

class BattingScene : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The frames' pictures are not drawn in a test build; their missing-file lines are noise.
        Log::SetMinLevel(Log::Level::Error);
        Screen::SetSize(540, 960);
        GameObject* match = scene().CreateObject("Match");
        controller = match->AddComponent<GamePlayController>();
        ground = match->CreateChild("FieldGround");
        ground->localPosition = {0, -100};
        batsman = BatsmanManager::Create(ground, {0, -280});
        GameObject* canvas = scene().CreateObject("Canvas");
        rbtw = canvas->CreateChild("Running");
        batting = BattingControl::Create(canvas, ground, rbtw);
        ConnectMatchSide(*controller, {ground, batsman, batting, nullptr, nullptr});
        RunFrames(1);
    }
    void TearDown() override {
        Log::SetMinLevel(Log::Level::Debug);
        EngineTest::TearDown();
    }

    void Unpause() { controller->SetPauseState(false); }
    SwipeControl& swipe() { return *batting->SwipwBatting; }
    MovementControl& knob() { return *batting->MoveBatsman; }

    // A real swipe through the input layer: down, one move, up, one frame each.
    void SwipeByTouch(Vec2 from, Vec2 to) {
        Input::GetInstance().PointerDown(0, from);
        RunFrames(1);
        Input::GetInstance().PointerMove(0, to);
        RunFrames(1);
        Input::GetInstance().PointerUp(0, to);
        RunFrames(1);
    }
    // The same swipe straight into the handlers.
    void SwipeDirect(Vec2 from, Vec2 to) {
        swipe().OnTouchBegan(from);
        swipe().OnTouchMove(to);
        swipe().OnTouchEnd(to);
    }

    // Plays shot ID (0..18) through the swipe angles that choose it.
    void PlayShotId(int id) {
        static constexpr float kAttack[8] = {10, 45, 80, 115, 145, 180, -135, -45};
        static constexpr float kDefence[3] = {0, 90, 180};
        if (id < 8) batsman->PlayShotAnim(BattingControl::GROUNDED, kAttack[id]);
        else if (id < 16) batsman->PlayShotAnim(BattingControl::LOFTED, kAttack[id - 8]);
        else batsman->PlayShotAnim(BattingControl::DEFENSIVE, kDefence[id - 16]);
        ASSERT_EQ(batsman->CurrentAnimId, id);
    }

    GamePlayController* controller = nullptr;
    GameObject* ground = nullptr;
    GameObject* rbtw = nullptr;
    BatsmanManager* batsman = nullptr;
    BattingControl* batting = nullptr;
};
