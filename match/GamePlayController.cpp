#include "match/GamePlayController.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "ads/AdMediationManager.h"
#include "ads/HouseAds.h"
#include "animation/AnimationManager.h"
#include "audio/SoundHelper.h"
#include "automation/EventLog.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Time.h"
#include "ui/Canvas.h"
#include "fielding/BowlerManager.h"
#include "fielding/FielderManager.h"
#include "fielding/KeeperManager.h"
#include "fielding/UmpireManager.h"
#include "fielding/WicketManager.h"
#include "game/ChallengeCode.h"
#include "game/ChallengeManager.h"
#include "hud/BallResult.h"
#include "hud/HUDManager.h"
#include "hud/NextBallInfo.h"
#include "hud/PauseScreen.h"
#include "input/Input.h"
#include "match/BallDynamics.h"
#include "match/BatsmanManager.h"
#include "match/BattingControl.h"
#include "match/MovementControl.h"
#include "match/SwipeControl.h"
#include "platform/Application.h"
#include "powerups/MatchPowerUpSelect.h"
#include "shell/RootGameController.h"

namespace {

bool Active(PowerUpData::PW_ID id) {
    auto* gc = GamePlayController::GetInstance();
    return gc && gc->HudElements && gc->HudElements->PowerUpUI && gc->HudElements->PowerUpUI->CheckActive(id);
}

Vec3 ToVec3(Vec2 v) { return {v.x, v.y, 0}; }
Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

}  // namespace

void GamePlayController::Created() {
    ReserveSequences(8);  // the ball cycle's sequences start without growing the list
    batHitRegionRange = 80;
    ballCollideBat = false;
    paused = true;
    _instance = this;
    AnimationManager::SetPauseSource([] {
        auto* gc = GamePlayController::GetInstance();
        return gc && gc->GamePaused();
    });
    presenceListener = Application::GetInstance().ListenPresence([this](bool here) {
        if (!here) OnPlayerLeft();
    });
}

void GamePlayController::Destroyed() {
    Application::GetInstance().DropPresence(presenceListener);
    if (_instance == this) {
        _instance = nullptr;
        AnimationManager::SetPauseSource(nullptr);
    }
}

std::pair<const char*, const char*> GamePlayController::BowlerTexts() const {
    bool spin = Bowler && Bowler->curBowler.type == BowlerAttribute::OFF_SPIN;
    bool over = Bowler && Bowler->OverTheWicket;
    return {spin ? "Off Spin" : "Right Arm Fast", over ? "Over the Wicket" : "Round the Wicket"};
}

void GamePlayController::Started() {
    if (FieldGround) {
        FieldGround->localPosition = {InitialGroundPos.x, InitialGroundPos.y};
        FieldGround->localScale = {InitialGroundScale.x, InitialGroundScale.y};
    }
    if (BattingUI) BattingUI->SetUIControlState(true);
    ShowNextBallPanel(true);
}

void GamePlayController::ShowNextBallPanel(bool isFirstBall) {
    waitingToFace = true;
    if (!NextBallPause) return;
    auto [info, side] = BowlerTexts();
    NextBallPause->ShowNextBallInfo(info, side, isFirstBall);
    if (PauseMenu && PauseMenu->IsOpen()) {
        NextBallPause->gameObject()->SetShown(false);
        PauseMenu->KeepNextBallPanel();
    }
}

void GamePlayController::FaceBowler() {
    waitingToFace = false;
    SetPauseState(false);
}

void GamePlayController::InitiateNextBall() {
    // Everything a delivery draws comes from the chase's own stream for this ball, so ball n is
    // the same whatever happened on the balls before it; all other draws stay on the one source.
    auto& challenges = ChallengeManager::GetInstance();
    const auto start = challenges.CurrentChallengeBackUp();
    Random rnd = ChallengeCode::DeliveryStream(start, challenges.GetBallCount() - start.currentBall);
    if (Bowler && Ball) {
        const auto& b = *Bowler;
        float y = rnd.Range(b.PitchLengthStart, b.PitchLengthEnd);
        float line = rnd.Range(b.PitchLineStart, b.PitchLineEndTop);
        float span = b.PitchLengthEnd - b.PitchLengthStart;
        if (span != 0) line += (y - b.PitchLengthStart) / span * (b.PitchLineEndBottom - b.PitchLineEndTop);
        Ball->SetPitchPoint({line, y, 0});
        Ball->SetBowlerParameters(b.curBowler, true);
        float s = rnd.Range(0.2f, 1.0f);
        float w = rnd.Range(-0.5f, 0.5f);
        float p = rnd.Range(-0.6f, 0.3f);
        float f = rnd.Range(20.0f, 80.0f);
        if (b.curBowler.type == BowlerAttribute::OFF_SPIN) Ball->SetBowlingParameter(0.7f * s, 0, p, 2 * f);
        else Ball->SetBowlingParameter(s, w, 0, f);
    }
    StartSequence(StartBallCycle());
}

void GamePlayController::StartFirstBall() { StartSequence(FirstBall()); }

Sequence GamePlayController::FirstBall() {
    // Sequences run after the pass that starts every component of the scene.
    co_await WaitFixedStep();
    InitiateNextBall();
}

Sequence GamePlayController::StartBallCycle() {
    co_await WaitSeconds(2.0f);
    while (paused || waitingToFace) co_await WaitFrameTime();
    if (Bowler) Bowler->StartBowlerRun();
    if (Keeper) Keeper->KeeperReady();
    if (Batsman) Batsman->MakeBatsmanReady();
    co_await WaitSeconds(0.95f);
    if (!FieldGround) co_return;
    const Vec3 target{0, -100, 0};
    for (;;) {
        Vec3 pos = ToVec3(FieldGround->localPosition);
        if (pos.y < target.y - 1) {
            if (ballCollideBat) co_return;  // the hit ball takes the view from here
            if (paused) {
                co_await WaitFrameTime();
                continue;
            }
            Vec3 scale = Lerp(ToVec3(FieldGround->localScale), {1, 1, 1}, 0.05f);
            pos = Lerp(pos, target, 0.05f);
            FieldGround->localScale = {scale.x, scale.y};
            FieldGround->localPosition = {pos.x, pos.y};
            co_await WaitFixedStep();
            continue;
        }
        if (!ballCollideBat) {
            FieldGround->localPosition = {target.x, target.y};
            FieldGround->localScale = {1, 1};
        }
        co_return;
    }
}

void GamePlayController::Frame() {
    if (Input::GetInstance().BackPressed()) OnBackKey();
}

void GamePlayController::OnBackKey() {
    // An ad covers the match: the key closes it when its close button is up, and does nothing else.
    if (HouseAds::GetInstance().BackKey()) return;
    if (IntroCard && IntroCard->IsShown()) return;
    if (PauseMenu) {
        if (PauseMenu->QuitPopup && PauseMenu->QuitPopup->IsShown()) return;
        if (PauseMenu->gameObject()->IsShown()) {
            PauseMenu->OnResume();
            return;
        }
    }
    if (PauseButton && PauseButton->IsShown()) OnGamePause();
}

void GamePlayController::FixedStep() {
    if (!paused) CheckBatHit();
}

int GamePlayController::TimingFor(int k) {
    if (k >= 4) return BallResult::LATE;
    if (k >= 2) return BallResult::JUST_LATE;
    if (k >= -1) return BallResult::PERFECT;
    if (k >= -3) return BallResult::JUST_EARLY;
    return BallResult::EARLY;
}

void GamePlayController::CheckBatHit() {
    if (ballCollideBat || !Batsman || !Ball || !Batsman->isPlayingShot) return;
    // Only a delivery still in flight can be hit: even the super shot, which meets the ball
    // wherever it is, must not meet one that has been kept, bowled or left behind.
    if (Ball->BallState != BallDynamics::BOWLER_BALL || Ball->isBowled) return;
    const bool super = Active(PowerUpData::SUPER_SHOT);
    Vec2 ball = Ball->gameObject()->localPosition;
    float range = batHitRegionRange;
    if (Active(PowerUpData::GOLD_TIMING)) range *= 1.5f;
    else if (Active(PowerUpData::SILVER_TIMING)) range *= 1.2f;
    else if (Active(PowerUpData::IRON_TIMING)) range *= 1.1f;
    if ((ball.y < StrikerBatPos - range || ball.y > StrikerBatPos + range) && !super) return;

    float d = ball.x - (BattingUI && BattingUI->MoveBatsman ? BattingUI->MoveBatsman->MoveOffset() : 0.0f);
    float reach = 0;
    if (Active(PowerUpData::GOLD_ACCURACY)) d *= 0.5f, reach = 120;
    else if (Active(PowerUpData::SILVER_ACCURACY)) d *= 0.8f, reach = 80;
    else if (Active(PowerUpData::IRON_ACCURACY)) d *= 0.9f, reach = 40;
    char offset[64];  // as std::to_string writes a float
    std::snprintf(offset, sizeof offset, "Ball connect offset: %f", d);
    Log::Debug(offset);

    auto hit = Batsman->GetHitData(d, reach);
    if (!hit.shouldConnect && !super) return;

    SoundHelper::GetInstance().PlaySFX(SoundHelper::SFX_BALL_HIT);
    float swipe = BattingUI && BattingUI->SwipwBatting ? BattingUI->SwipwBatting->SwipeDistance : 0.0f;
    float e = swipe / (0.4f * std::max(1.0f, Canvas::DrawnWidth()));
    int k = hit.perfectFrame - hit.connectFrame;
    if (super) k = 0, e = 1;
    auto timing = static_cast<BallResult::_HIT_TIMING>(TimingFor(k));
    float speed = hit.speed, elevation = hit.elevation;
    switch (timing) {
        case BallResult::LATE: elevation *= 0.8f, e *= 0.7f; break;
        case BallResult::JUST_LATE: elevation *= 0.9f, e *= 0.85f; break;
        case BallResult::JUST_EARLY: speed *= 0.85f, elevation *= 1.15f, e *= 0.85f; break;
        case BallResult::EARLY: speed *= 0.6f, elevation *= 1.3f, e *= 0.7f; break;
        default: break;
    }
    if (HudElements && HudElements->BallCycleFeedBack) HudElements->BallCycleFeedBack->ShowTiming(timing);
    float t = std::min(e, 1.0f);
    EventLog::GetInstance().Emit("contact", {{"timing", static_cast<int>(timing)},
                                             {"lateness", k},
                                             {"speed", speed * t},
                                             {"direction", hit.direction},
                                             {"elevation", elevation * t},
                                             {"power", t},
                                             {"superShot", super}});
    Ball->SetBallHitParameter(elevation * t, speed * t, hit.direction);
    if (BattingUI) {
        BattingUI->SetUIControlState(false);
        if (BattingUI->Rbtw) BattingUI->Rbtw->SetShown(true);
    }
    ballCollideBat = true;
    if (Fielders) Fielders->SelectProperFielder();
}

void GamePlayController::EndBallCycle() {
    paused = true;
    auto result = ChallengeManager::GetInstance().CheckChallengeComplete();
    if (result.isValid) {
        LoadMenu();
        return;
    }
    ShowNextBallPanel(false);
    if (Ball) Ball->ResetBall();
    StopAllSequences();
    StartSequence(ResetBallCycle());
}

Sequence GamePlayController::ResetBallCycle() {
    if (Batsman) Batsman->Reset();
    if (Bowler) Bowler->Reset();
    if (Keeper) Keeper->Reset();
    if (Fielders) Fielders->Reset();
    if (Wickets) Wickets->ResetWickets();
    if (BattingUI) BattingUI->Reset();
    if (Umpire) Umpire->Reset();
    ballCollideBat = false;
    if (FieldGround) {
        FieldGround->localPosition = {InitialGroundPos.x, InitialGroundPos.y};
        FieldGround->localScale = {InitialGroundScale.x, InitialGroundScale.y};
    }
    co_await WaitSeconds(0.2f);
    InitiateNextBall();
}

void GamePlayController::LoadMenu() {
    Log::Debug("leaving the match for the menu");
    EventLog::GetInstance().Emit("match_left", EventLog::Later(&ChallengeManager::ToJson, ChallengeManager::GetInstance().CurrentChallenge()));
    AdMediationManager::GetInstance().ShowInterstitialAd();
    StartSequence(LoadMenuScene());
}

Sequence GamePlayController::LoadMenuScene() {
    co_await WaitSeconds(0.5f);
    RootGameController::GetController().ChangeState(RootGameController::MENU);
}

void GamePlayController::SetPauseState(bool state) {
    paused = state;
    if (PauseButton) PauseButton->SetShown(!state);
}

void GamePlayController::OnGamePause() {
    AdMediationManager::GetInstance().ShowInterstitialAd();
    PauseMatch();
}

void GamePlayController::OnPlayerLeft() {
    // Only a running match: its pause button is up exactly then.
    if (PauseButton && PauseButton->IsShown()) PauseMatch();
}

void GamePlayController::PauseMatch() {
    SetPauseState(true);
    bool nextballPause = false;
    if (NextBallPause && NextBallPause->gameObject()->IsShown()) {
        NextBallPause->gameObject()->SetShown(false);
        nextballPause = true;
    }
    if (PauseMenu) {
        PauseMenu->UpdatePauseDta(nextballPause);
        PauseMenu->gameObject()->SetShown(true);
    }
    EventLog::GetInstance().Emit("paused", {{"nextBallPanel", nextballPause}});
}
