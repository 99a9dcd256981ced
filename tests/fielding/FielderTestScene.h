#pragma once
// A match scene cut down to what the fielders touch: the controller with the boundary, the HUD
// (the outcome report), the ball, the running control and the fielder manager with its fielders.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "automation/EventLog.h"
#include "core/GameObject.h"
#include "core/Random.h"
#include "core/Time.h"
#include "fielding/FieldMiniGround.h"
#include "fielding/Fielder.h"
#include "fielding/FielderManager.h"
#include "fielding/FieldingAttribute.h"
#include "match/RBTWControl.h"
#include "game/ChallengeManager.h"
#include "hud/HUDManager.h"
#include "match/BallDynamics.h"
#include "match/BattingControl.h"
#include "match/GamePlayController.h"
#include "match/MatchSide.h"

class FieldScene : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ground = scene().CreateObject("FieldGround");
        GameObject* ctl = scene().CreateObject("GamePlay");
        gc = ctl->AddComponent<GamePlayController>();
        PitchGeometry pitch;
        pitch.ropeCentre = {FieldingAttribute::RECOMMENDED_GROUND_ORIGIN.x, 2 * FieldingAttribute::RECOMMENDED_GROUND_ORIGIN.y};
        pitch.ropeSize = FieldingAttribute::RECOMMENDED_GROUND_SIZE;
        pitch.strikerStumpsY = 0;
        pitch.keeperLineY = -300;
        gc->SetPitch(pitch);
        hud = scene().CreateObject("HUD")->AddComponent<HUDManager>();
        map = MiniGround::Create(scene().CreateObject("MapParent"), FielderManager::DEFAULT_FIELDER_COUNT, {120, 88});
        GameObject* panel = scene().CreateObject("BattingPanel");
        batting = panel->AddComponent<BattingControl>();
        GameObject* rbtwObj = panel->CreateChild("RBTW");
        rbtw = rbtwObj->AddComponent<RBTWControl>();
        batting->Rbtw = rbtwObj;
        ball = ground->CreateChild("Ball")->AddComponent<BallDynamics>();
        ConnectMatchSide(*gc, {ground, nullptr, batting, ball, nullptr});
        fm = FielderManager::Create(ground);
        fm->SetPitch(gc->Pitch());
        fm->Ball = ball;
        fm->Running = rbtw;
        fm->MiniMap = map;
        // As the match scene wires them: the hit sends a fielder, a catch is the HUD's result.
        gc->BallHit.Connect(*fm, [f = fm](const std::vector<BallDynamics::_BallPositionData>&) { f->SelectProperFielder(); });
        fm->Caught.Connect(*hud, [h = hud] { h->ShowBallResult(-1, GamePlayController::CAUGHT, 0, 0); });
        ball->Result.Connect(*hud, [h = hud](int score, OutType::_OUT_TYPE out, int added, float dist) {
            h->ShowBallResult(score, out, added, dist);
        });
        Random::GetInstance().ScriptInts({0});  // the first field set of the powerplay pair
        RunFrames(1);
        gc->SetPauseState(false);
        EventLog::GetInstance().Clear();
    }

    // Puts the ball in play as a hit ball at P, touched down already or not.
    void BallInPlay(Vec2 p, bool dropped) {
        ball->gameObject()->localPosition = p;
        ball->BallState = BallDynamics::BALL_HIT_BATSMAN;
        ball->isBallDroppedOnce = dropped;
        ball->isBoundaryChecked = false;
        ball->ballSpeedFactor = 0;  // lies still unless a test moves it
    }
    Fielder* F(int i) const { return fm->AllFielders[static_cast<size_t>(i)]; }

    GameObject* ground = nullptr;
    GamePlayController* gc = nullptr;
    HUDManager* hud = nullptr;
    MiniGround* map = nullptr;
    BattingControl* batting = nullptr;
    RBTWControl* rbtw = nullptr;
    BallDynamics* ball = nullptr;
    FielderManager* fm = nullptr;
};
