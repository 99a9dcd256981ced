/*
 * Runs the match ball by ball as a loop of sequences around three flags: paused, waitingToFace and
 * ballCollideBat. InitiateNextBall plans the delivery and starts StartBallCycle, which holds until
 * FaceBowler clears the first two flags, then announces the run-up and moves the view. Meanwhile
 * FixedStep looks for bat contact on each unpaused step, and a contact sets ballCollideBat and
 * sends the ball off. The signal given to EndBallWhenDone leads to EndBallCycle, which either
 * leaves for the menu or goes through ResetBallCycle back to InitiateNextBall.
 */
#include "match/GamePlayController.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "ads/AdMediationManager.h"
#include "ads/HouseAds.h"
#include "automation/EventLog.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Time.h"
#include "ui/Canvas.h"
#include "core/Registry.h"
#include "game/ChallengeCode.h"
#include "game/ChallengeManager.h"
#include "input/Input.h"
#include "match/BallDynamics.h"
#include "match/BatsmanManager.h"
#include "match/BattingControl.h"
#include "match/HitTiming.h"
#include "match/MovementControl.h"
#include "match/SwipeControl.h"
#include "platform/Application.h"
#include "powerups/MatchPowerUpSelect.h"

namespace {

Vec3 ToVec3(Vec2 v) { return {v.x, v.y, 0}; }
// T is not clamped: 0 gives A, 1 gives B, and 0.05 between -500 and -100 gives -480.
Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

}  // namespace

void GamePlayController::Created() {
    ReserveSequences(8);  // the ball cycle's sequences start without growing the list
    // The match begins held: paused stays true until FaceBowler lifts it.
    ballCollideBat = false;
    paused = true;
    Registry::Claim(this, "GamePlayController");
    Application::GetInstance().PlayerPresence.Connect(*this, [this](bool here) {
        if (!here) OnPlayerLeft();
    });
}

void GamePlayController::Destroyed() {
    // Releases the entry only if it is still this controller's, so that another controller holding
    // it by then stays registered.
    if (Registry::Instance<GamePlayController>() == this) Registry::Release(this);
}

GamePlayController* GamePlayController::GetInstance() { return Registry::Instance<GamePlayController>(); }

void GamePlayController::SetMatchSide(const MatchSide& side) {
    fieldGround = side.fieldGround;
    // The field's clock: everything on the ground stands still while the match is paused.
    if (side.fieldGround) side.fieldGround->OwnClock().SetPaused(paused);
    batsman = side.batsman;
    batting = side.batting;
    ball = side.ball;
}

void GamePlayController::SetPowerUps(MatchPowerUpSelect* picks) { powerUps = picks; }

// Without a power-up selection every power-up counts as inactive, so contact works unaided.
bool GamePlayController::PowerUpActive(PowerUpData::PW_ID id) const {
    auto* picks = powerUps.Get();
    return picks && picks->CheckActive(id);
}

// Without a plan both flags are false and the texts fall back to the fast bowler round the wicket.
// The returned pointers are to string literals, so they stay valid for as long as a caller keeps
// them.
std::pair<const char*, const char*> GamePlayController::BowlerTexts() const {
    const std::optional<DeliveryPlan> plan = deliveryPlan ? deliveryPlan() : std::nullopt;
    bool spin = plan && plan->bowler.type == BowlerAttribute::OFF_SPIN;
    bool over = plan && plan->overTheWicket;
    return {spin ? "Off Spin" : "Right Arm Fast", over ? "Over the Wicket" : "Round the Wicket"};
}

void GamePlayController::Started() {
    if (fieldGround) {
        fieldGround->localPosition = startViewPosition;
        fieldGround->localScale = startViewScale;
    }
    if (batting) batting->SetUIControlState(true);
    ShowNextBallPanel(true);
}

void GamePlayController::ShowNextBallPanel(bool isFirstBall) {
    // Set before the pop-up check, so the run-up waits for FaceBowler even when there is no panel
    // to show.
    waitingToFace = true;
    if (!popups.showNextBall) return;
    auto [info, side] = BowlerTexts();
    popups.showNextBall(info, side, isFirstBall);
    const std::optional<DeliveryPlan> plan = deliveryPlan ? deliveryPlan() : std::nullopt;
    const bool spin = plan && plan->bowler.type == BowlerAttribute::OFF_SPIN;
    const bool over = plan && plan->overTheWicket;
    EventLog::GetInstance().Emit("next_ball_panel", {{"bowler", spin ? "OFF_SPIN" : "FAST"},
                                                     {"side", over ? "OVER_THE_WICKET" : "ROUND_THE_WICKET"}});
}

void GamePlayController::FaceBowler() {
    // StartBallCycle waits for both flags to clear, so lifting the pause alone would not start the
    // run-up.
    waitingToFace = false;
    SetPauseState(false);
}

void GamePlayController::InitiateNextBall() {
    // Planned before the cycle starts, so the pitch point is already set during the wait ahead of
    // the run-up.
    PlanDelivery();
    StartSequence(StartBallCycle());
}

void GamePlayController::ReplanNextBall() {
    if (!waitingToFace || ballCollideBat) return;
    PlanDelivery();
    ShowNextBallPanel(false);
}

void GamePlayController::PlanDelivery() {
    // Everything a delivery draws comes from the chase's own stream for this ball, so ball n is
    // the same whatever happened on the balls before it; all other draws stay on the one source.
    // The nets have no chase: their balls draw a stream seeded from the one source.
    auto& challenges = ChallengeManager::GetInstance();
    const auto start = challenges.CurrentChallengeBackUp();
    Random rnd;
    // The stream's index is the number of balls since the chase's start: a count of 15 with a
    // start at ball 12 gives index 3. Planning the same ball again therefore draws the same
    // numbers.
    if (mode.scored) rnd = ChallengeCode::DeliveryStream(start, challenges.GetBallCount() - start.currentBall);
    else rnd.Seed((static_cast<uint64_t>(Random::GetInstance().NextU32()) << 32) | Random::GetInstance().NextU32());
    if (const std::optional<DeliveryPlan> plan = deliveryPlan ? deliveryPlan() : std::nullopt; plan && ball) {
        const DeliveryPlan& b = *plan;
        float y = rnd.Range(b.lengthStart, b.lengthEnd);
        float line = rnd.Range(b.lineStart, b.lineEndTop);
        float span = b.lengthEnd - b.lengthStart;
        // The line range is slanted along the length: the shift grows from nothing at lengthStart
        // to lineEndBottom - lineEndTop at lengthEnd. With lengths 0 to 100, ends 20 and 40 and y
        // at 50, the line moves by 10. A zero span skips the step, which would otherwise divide by
        // zero.
        if (span != 0) line += (y - b.lengthStart) / span * (b.lineEndBottom - b.lineEndTop);
        ball->SetPitchPoint({line, y, 0});
        ball->SetBowlerParameters(b.bowler, true);
        // All four values are drawn for either kind of bowler, though each kind uses only three.
        // The order of the draws is part of what a chase's stream means: reordering them, or
        // adding one ahead of them, changes the balls it produces.
        float s = rnd.Range(0.2f, 1.0f);
        float w = rnd.Range(-0.5f, 0.5f);
        float p = rnd.Range(-0.6f, 0.3f);
        float f = rnd.Range(20.0f, 80.0f);
        // For off spin the first value falls to 0.14 to 0.7 and the last doubles to 40 to 160,
        // with the second held at zero. A fast bowler has the third at zero instead.
        if (b.bowler.type == BowlerAttribute::OFF_SPIN) ball->SetBowlingParameter(0.7f * s, 0, p, 2 * f);
        else ball->SetBowlingParameter(s, w, 0, f);
    }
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
    RunUpStarted.Emit();
    if (batsman) batsman->MakeBatsmanReady();
    co_await WaitSeconds(0.95f);
    if (!fieldGround) co_return;
    const Vec3 target{0, -100, 0};
    for (;;) {
        Vec3 pos = ToVec3(fieldGround->localPosition);
        // Each fixed step closes 5% of the remaining distance, which alone would never quite
        // arrive, so the loop ends within one unit of the target and the exact values are set
        // below. From y -500 the gap of 400 shrinks to 380, then 361, and falls under 1 after
        // about 117 steps. A start view already at or above -101 is set at once.
        if (pos.y < target.y - 1) {
            if (ballCollideBat) co_return;  // the hit ball takes the view from here
            if (paused) {
                co_await WaitFrameTime();
                continue;
            }
            Vec3 scale = Lerp(ToVec3(fieldGround->localScale), {1, 1, 1}, 0.05f);
            pos = Lerp(pos, target, 0.05f);
            fieldGround->localScale = {scale.x, scale.y};
            fieldGround->localPosition = {pos.x, pos.y};
            co_await WaitFixedStep();
            continue;
        }
        if (!ballCollideBat) {
            fieldGround->localPosition = {target.x, target.y};
            fieldGround->localScale = {1, 1};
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
    if (introCard && introCard->IsShown()) return;
    if (popups.backKey && popups.backKey()) return;
    if (pauseButton && pauseButton->IsShown()) OnGamePause();
}

void GamePlayController::FixedStep() {
    if (!paused) CheckBatHit();
}

// The bands are 4 and up, 2 to 3, -1 to 1, -3 to -2, and -4 and below. A perfect frame of 10 with
// a connect frame of 7 gives k = 3, which is JUST_LATE.
HitTiming::_HIT_TIMING GamePlayController::TimingFor(int k) {
    if (k >= 4) return HitTiming::LATE;
    if (k >= 2) return HitTiming::JUST_LATE;
    if (k >= -1) return HitTiming::PERFECT;
    if (k >= -3) return HitTiming::JUST_EARLY;
    return HitTiming::EARLY;
}

void GamePlayController::CheckBatHit() {
    // ballCollideBat allows one contact per ball; ResetBallCycle clears it for the next.
    if (ballCollideBat || !batsman || !ball || !batsman->isPlayingShot) return;
    // Only a delivery still in flight can be hit: even the super shot, which meets the ball
    // wherever it is, must not meet one that has been kept, bowled or left behind.
    if (ball->BallState != BallDynamics::BOWLER_BALL || ball->isBowled) return;
    const bool super = PowerUpActive(PowerUpData::SUPER_SHOT);
    const Vec2 at = ball->gameObject()->localPosition;
    // Timing power-ups widen the band around the bat line, and the strongest active one alone
    // counts. A half-width of 40 becomes 60 with gold; a ball exactly on the edge can still be
    // hit.
    float range = pitch.hitBandHalf;
    if (PowerUpActive(PowerUpData::GOLD_TIMING)) range *= 1.5f;
    else if (PowerUpActive(PowerUpData::SILVER_TIMING)) range *= 1.2f;
    else if (PowerUpActive(PowerUpData::IRON_TIMING)) range *= 1.1f;
    if ((at.y < pitch.batLineY - range || at.y > pitch.batLineY + range) && !super) return;

    // The ball's sideways distance from where the player has moved the batsman. Accuracy power-ups
    // shrink it and pass a reach to GetHitData: a ball at 50 with the batsman at 10 gives 40,
    // which gold turns into 20 with a reach of 120.
    float d = at.x - (batting && batting->MoveBatsman ? batting->MoveBatsman->MoveOffset() : 0.0f);
    float reach = 0;
    if (PowerUpActive(PowerUpData::GOLD_ACCURACY)) d *= 0.5f, reach = 120;
    else if (PowerUpActive(PowerUpData::SILVER_ACCURACY)) d *= 0.8f, reach = 80;
    else if (PowerUpActive(PowerUpData::IRON_ACCURACY)) d *= 0.9f, reach = 40;
    char offset[64];  // as std::to_string writes a float
    std::snprintf(offset, sizeof offset, "Ball connect offset: %f", d);
    Log::Debug(offset);

    auto hit = batsman->GetHitData(d, reach);
    if (!hit.shouldConnect && !super) return;

    float swipe = batting && batting->SwipwBatting ? batting->SwipwBatting->SwipeDistance : 0.0f;
    // A swipe across 40% of the drawn width gives full power; the floor of 1 on the width prevents
    // a division by zero.
    float e = swipe / (0.4f * std::max(1.0f, Canvas::DrawnWidth()));
    int k = hit.perfectFrame - hit.connectFrame;
    // The super shot counts as perfectly timed at full power, whatever the swipe and frames were.
    if (super) k = 0, e = 1;
    const HitTiming::_HIT_TIMING timing = TimingFor(k);
    float speed = hit.speed, elevation = hit.elevation;
    switch (timing) {
        case HitTiming::LATE: elevation *= 0.8f, e *= 0.7f; break;
        case HitTiming::JUST_LATE: elevation *= 0.9f, e *= 0.85f; break;
        case HitTiming::JUST_EARLY: speed *= 0.85f, elevation *= 1.15f, e *= 0.85f; break;
        case HitTiming::EARLY: speed *= 0.6f, elevation *= 1.3f, e *= 0.7f; break;
        default: break;
    }
    ContactTiming.Emit(timing);
    // The cap comes after the timing penalties, so a long swipe can make up for them: with LATE, a
    // swipe of e = 1 keeps 0.7, while e = 2 gives 1.4 and is capped at full power. Elevation and
    // speed are both scaled by the result.
    float t = std::min(e, 1.0f);
    EventLog::GetInstance().Emit("contact", {{"timing", static_cast<int>(timing)},
                                             {"lateness", k},
                                             {"speed", speed * t},
                                             {"direction", hit.direction},
                                             {"elevation", elevation * t},
                                             {"power", t},
                                             {"superShot", super}});
    ball->SetBallHitParameter(elevation * t, speed * t, hit.direction);
    if (batting) {
        batting->SetUIControlState(false);
        if (batting->Rbtw) batting->Rbtw->SetShown(true);
    }
    // Set before the signal, so listeners to BallHit already find CheckBallHit true. The hit
    // parameters must also be in place by then, since the positions sent are those of the hit
    // ball.
    ballCollideBat = true;
    BallHit.Emit(ball->SimulatedFieldPositions());
}

void GamePlayController::EndBallWhenDone(Signal<>& done) {
    done.Connect(*this, [this] { EndBallCycle(); });
}

void GamePlayController::EndBallCycle() {
    HoldField(true);
    auto result = mode.scored ? ChallengeManager::GetInstance().CheckChallengeComplete() : ChallengeManager::_ResultBundle{};
    if (result.isValid) {
        // The result shows over the field before the match is left (and before any ad).
        SetPauseState(true);
        if (!popups.showMatchResult) {
            LoadMenu();
            return;
        }
        // The result's callback may come after the controller is gone, so it holds a handle and
        // does nothing once that is empty.
        Handle<GamePlayController> self = this;
        popups.showMatchResult(result.isUserWin, [self] {
            if (GamePlayController* gc = self.Get()) gc->LoadMenu();
        });
        return;
    }
    if (ball) ball->ResetBall();
    // Stops a view movement still under way from the finished ball before the reset starts; after
    // StartSequence it would stop the reset as well.
    StopAllSequences();
    StartSequence(ResetBallCycle());
    // After the reset, which changes the bowler at the end of an over: the panel names the bowler
    // of the coming ball.
    ShowNextBallPanel(false);
}

Sequence GamePlayController::ResetBallCycle() {
    // The signal and the view's reset stay ahead of the first wait, because EndBallCycle shows the
    // next panel straight after starting this sequence and reads the bowler it leaves in use.
    BallCycleReset.Emit();
    ballCollideBat = false;
    if (fieldGround) {
        fieldGround->localPosition = startViewPosition;
        fieldGround->localScale = startViewScale;
    }
    co_await WaitSeconds(0.2f);
    InitiateNextBall();
}

void GamePlayController::LoadMenu() {
    Log::Debug("leaving the match for the menu");
    if (mode.IsNets()) {
        EventLog::GetInstance().Emit("nets_left", {});
    } else {
        EventLog::GetInstance().Emit("match_left", EventLog::Later(&ChallengeManager::Fields, ChallengeManager::GetInstance().CurrentChallenge()));
    }
    if (mode.ads) AdMediationManager::GetInstance().ShowInterstitialAd();
    StartSequence(LoadMenuScene());
}

Sequence GamePlayController::LoadMenuScene() {
    co_await WaitSeconds(0.5f);
    LeaveForMenu.Emit();
}

// Leaves the pause button alone, unlike SetPauseState, which shows or hides it to match.
void GamePlayController::HoldField(bool hold) {
    paused = hold;
    if (fieldGround) fieldGround->OwnClock().SetPaused(hold);
}

void GamePlayController::SetPauseState(bool state) {
    HoldField(state);
    if (pauseButton) pauseButton->SetShown(!state);
}

void GamePlayController::OnGamePause() {
    if (mode.ads) AdMediationManager::GetInstance().ShowInterstitialAd();
    PauseMatch();
}

void GamePlayController::OnPlayerLeft() {
    // Only a running match: its pause button is up exactly then.
    if (pauseButton && pauseButton->IsShown()) PauseMatch();
}

void GamePlayController::PauseMatch() {
    SetPauseState(true);
    const bool nextballPause = popups.openPause && popups.openPause();
    EventLog::GetInstance().Emit("paused", {{"nextBallPanel", nextballPause}});
}
