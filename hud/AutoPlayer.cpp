#include "hud/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

#include "automation/EventLog.h"
#include "core/Log.h"
#include "core/GameObject.h"
#include "core/Random.h"
#include "core/Scene.h"
#include "core/Time.h"
#include "fielding/Fielder.h"
#include "fielding/FielderManager.h"
#include "match/RBTWControl.h"
#include "ui/Canvas.h"
#include "hud/LoadingScreen.h"
#include "hud/NextBallInfo.h"
#include "input/Input.h"
#include "match/BallDynamics.h"
#include "match/BatsmanManager.h"
#include "match/BattingControl.h"
#include "match/GamePlayController.h"
#include "match/MovementControl.h"
#include "platform/Application.h"
#include "powerups/MatchPowerUpSelect.h"
#include "powerups/PowerUpData.h"
#include "ui/Widgets.h"

namespace {
bool ParseFloat(const std::string& text, float& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    float v = std::strtof(text.c_str(), &end);
    if (*end || !std::isfinite(v)) return false;
    out = v;
    return true;
}

}  // namespace

namespace {
// A bad setting is told once a run, not once for every match the bot plays.
void WarnOnce(const std::string& message) {
    static std::set<std::string> told;
    if (told.insert(message).second) Log::Warn(message);
}
}  // namespace

AutoPlayer::Pins AutoPlayer::ReadPins() {
    auto& app = Application::GetInstance();
    Pins p;
    const std::string lift = app.Setting("autoplay-lift-error");
    if (!lift.empty() && !(p.liftPinned = ParseFloat(lift, p.liftError)))
        WarnOnce("autoplay-lift-error '" + lift + "' is not a number of seconds; the bot times its own lifts");
    const std::string spread = app.Setting("autoplay-lift-spread");
    if (!spread.empty() && !(p.spreadPinned = ParseFloat(spread, p.liftSpread) && p.liftSpread >= 0 && p.liftSpread <= 2))
        WarnOnce("autoplay-lift-spread '" + spread + "' is not a number of seconds from 0 to 2; the bot keeps its own spread");
    const std::string shot = app.Setting("autoplay-shot");
    if (!shot.empty() && !(p.anglePinned = ParseFloat(shot, p.angle)))
        WarnOnce("autoplay-shot '" + shot + "' is not an angle in degrees; the bot picks its own shots");
    const std::string aim = app.Setting("autoplay-aim");
    p.liftAtBounce = aim == "bounce";
    if (!aim.empty() && aim != "bounce" && aim != "band")
        WarnOnce("autoplay-aim '" + aim + "' is not bounce or band; the bot aims at the band");
    const std::string choose = app.Setting("autoplay-choose");
    p.chooseByLine = choose == "line";
    if (!choose.empty() && choose != "line" && choose != "random")
        WarnOnce("autoplay-choose '" + choose + "' is not line or random; the bot picks its shots at random");
    const std::string type = app.Setting("autoplay-shot-type");
    if (type == "LOFTED") p.shotType = BattingControl::LOFTED;
    else if (type == "GROUNDED") p.shotType = BattingControl::GROUNDED;
    else if (type == "DEFENSIVE") p.shotType = BattingControl::DEFENSIVE;
    else if (!type.empty())
        WarnOnce("autoplay-shot-type '" + type + "' is not LOFTED, GROUNDED or DEFENSIVE; the bot picks its own");
    return p;
}

namespace {
constexpr int kFinger = 5;          // a finger of its own, apart from the mouse
constexpr float kSwipeSeconds = 0.08f;
constexpr float kLeadSeconds = 0.24f;  // the ideal lift comes this long before the ball reaches the band: the middle of PERFECT (bench/timing_sweep.sh)
}  // namespace

float AutoPlayer::Gaussian(float sigma) {
    // Sum of uniforms: close enough to a bell for a player's spread, and cheap.
    auto& r = Random::GetInstance();
    float s = 0;
    for (int i = 0; i < 4; i++) s += r.Range(-1.0f, 1.0f);
    return s * 0.5f * sigma * 1.732f;
}

void AutoPlayer::Started() { pins = ReadPins(); }

void AutoPlayer::HandleIntro() {
    if (introHandled) return;
    auto* card = gameObject()->GetScene() ? gameObject()->GetComponentInChildren<LoadingScreen>() : nullptr;
    if (!card || !card->gameObject()->IsShown()) return;
    if (introSeenAt < 0) introSeenAt = Time::GameTime();
    if (Time::GameTime() - introSeenAt < 1.0) return;  // let the card be seen
    introHandled = true;
    // Now and then take a power-up or two into the match.
    auto* gc = GamePlayController::GetInstance();
    auto& r = Random::GetInstance();
    MatchPowerUpSelect* picks = PowerUps.Get();
    if (!pins.Pinned() && gc && picks && r.Range(0, 3) == 0) {
        auto id = static_cast<PowerUpData::PW_ID>(r.Range(0, 9));
        picks->OnPowerUpClick(id);
        EventLog::GetInstance().Emit("autoplay_pick", {{"powerUp", MatchPowerUpSelect::PwName(id)}});
    }
    card->OnScreenTap();
}

void AutoPlayer::HandleNextBall() {
    auto* gc = GamePlayController::GetInstance();
    NextBallInfo* next = NextBall.Get();
    if (!gc || !next) return;
    GameObject* panel = next->gameObject();
    if (!panel->IsShown()) {
        panelSeenAt = -1;
        return;
    }
    if (panelSeenAt < 0) panelSeenAt = Time::GameTime();
    if (Time::GameTime() - panelSeenAt < 0.6) return;  // a moment to read it
    panelSeenAt = -1;
    // Pick the shot type for the coming ball on the shot-type button, as a player taps it.
    if (Batting && Batting->ShotTypeButton) {
        auto& r = Random::GetInstance();
        int wanted = r.Range(0, 100);
        auto type = wanted < 40 ? BattingControl::LOFTED : wanted < 92 ? BattingControl::GROUNDED : BattingControl::DEFENSIVE;
        if (pins.chooseByLine) type = wanted < 45 ? BattingControl::LOFTED : BattingControl::GROUNDED;
        if (pins.shotType >= 0) type = static_cast<BattingControl::SHOT_TYPE>(pins.shotType);
        if (const NetsLesson* lesson = Lesson.Get(); lesson && lesson->CurrentWish().active)
            type = static_cast<BattingControl::SHOT_TYPE>(lesson->CurrentWish().shotType);
        auto* button = Batting->ShotTypeButton->GetComponent<Button>();
        for (int i = 0; i < 3 && Batting->ShotTypeSelection != type && button; i++) button->Click();
    }
    next->OnFaceBowler();
    phase = Phase::Waiting;
    planned = false;
    hadContact = false;
    runsCalled = 0;
    lastBallY = 1e9f;
}

void AutoPlayer::PlanSwipe() {
    auto* gc = GamePlayController::GetInstance();
    BallDynamics* ball = gc ? Ball.Get() : nullptr;
    if (!ball || ball->BallState != BallDynamics::BOWLER_BALL) return;
    Vec2 pos = ball->GroundPosition();
    float vy = (pos.y - lastBallY) / Time::FixedDeltaTime();  // units per second, negative coming in
    lastBallY = pos.y;
    if (vy >= -1 || vy < -5000) return;  // not moving in yet (or the first sighting)
    auto& r = Random::GetInstance();
    if (!planned) {
        planned = true;
        const bool inLesson = Lesson && Lesson->CurrentWish().active;
        if (!pins.Pinned() && !inLesson && r.Range(0.0f, 1.0f) < leaveChance) {
            phase = Phase::Done;
            EventLog::GetInstance().Emit("autoplay_leave", {});
            return;
        }
        liftError = pins.liftPinned || pins.spreadPinned ? pins.liftError + Gaussian(pins.liftSpread)
                                                         : Gaussian(timingSpread);
        // A direction in front of the wicket; length for full power or a bit less.
        float angle = r.Range(25.0f, 155.0f);
        if (pins.chooseByLine) {
            const float offset = Batting && Batting->MoveBatsman ? Batting->MoveBatsman->MoveOffset() : 0.0f;
            angle = AngleForLine(ball->SimulatedStumpsX() - offset);
        }
        if (pins.anglePinned) angle = pins.angle;
        if (const NetsLesson* lesson = Lesson.Get(); lesson && lesson->CurrentWish().active) angle = lesson->CurrentWish().angle;
        angle *= 3.14159265f / 180.0f;
        float length = Canvas::DrawnWidth() * r.Range(0.3f, 0.6f);
        swipeFrom = {Screen::Width() * 0.5f, Screen::Height() * 0.35f};
        swipeTo = {swipeFrom.x + std::cos(angle) * length, swipeFrom.y + std::sin(angle) * length};
    }
    // Re-estimated every step as the ball comes on: the eye follows it.
    const float bandFront = gc->Pitch().batLineY + gc->Pitch().hitBandHalf;
    const float toBand = (pos.y - bandFront) / -vy;
    liftAt = Time::GameTime() + toBand - kLeadSeconds + liftError;
    if (pins.liftAtBounce) {
        const float toBounce = ball->Pitched() ? 0.0f : std::max(0.0f, (pos.y - ball->PlannedPitch().y) / -vy);
        liftAt = Time::GameTime() + toBounce + liftError;
    }
    downAt = liftAt - kSwipeSeconds;
    if (Time::GameTime() >= downAt) {
        swipeStep = 0;
        phase = Phase::Swiping;
        const float toBat = (pos.y - gc->Pitch().batLineY) / -vy;
        EventLog::GetInstance().Emit("autoplay_swipe", {{"lift", liftAt},
                                                        {"error", liftError},
                                                        {"liftBeforeBat", Time::GameTime() + toBat - liftAt}});
        DriveSwipe();
    }
}

float AutoPlayer::AngleForLine(float line) {
    // Swipe angles in the middle of each attacking shot's band: cover drive, off drive, straight,
    // on drive, pull, flick, sweep, square cut.
    static constexpr float kAngles[8] = {15, 47, 82, 115, 145, 180, -135, -45};
    auto* gc = GamePlayController::GetInstance();
    const bool lofted = gc && Batting && Batting->ShotTypeSelection == BattingControl::LOFTED;
    const int first = lofted ? BatsmanManager::LOFTED_COVER_DRIVE : BatsmanManager::NORMAL_COVER_DRIVE;
    int fits[8], n = 0;
    for (int i = 0; i < 8; i++)
        if (BatsmanManager::ShotReaches(first + i, line, 15)) fits[n++] = i;
    if (n == 0)  // nothing reaches it comfortably: the shot that reaches nearest
        for (int i = 0; i < 8 && n == 0; i++)
            if (BatsmanManager::ShotReaches(first + i, line)) fits[n++] = i;
    if (n == 0) return kAngles[2];
    return kAngles[fits[Random::GetInstance().Range(0, n)]];
}

void AutoPlayer::DriveSwipe() {
    auto& in = Input::GetInstance();
    const double now = Time::GameTime();
    if (swipeStep == 0 && now >= downAt) {
        in.PointerDown(kFinger, swipeFrom);
        swipeStep = 1;
    } else if (swipeStep == 1 && now >= downAt + 0.04) {
        in.PointerMove(kFinger, {(swipeFrom.x + swipeTo.x) / 2, (swipeFrom.y + swipeTo.y) / 2});
        swipeStep = 2;
    } else if (swipeStep == 2 && now >= liftAt) {
        // The release is stamped with this step's moment, whichever frame takes it in; it ends
        // the swipe where it lifts, so no move of the same finger holds it over a frame.
        in.PointerUp(kFinger, swipeTo);
        phase = Phase::Done;
    }
}

void AutoPlayer::RunAndTurnBack() {
    auto* rbtw = Batting->Rbtw->GetComponent<RBTWControl>();
    if (!rbtw) return;
    const double now = Time::GameTime();
    if (!hadContact) {
        hadContact = true;
        nextRunDecision = now + 0.4;
        turnedBackThisRun = false;
        runsCalled = 0;
    }
    if (now < nextRunDecision) return;
    nextRunDecision = now + 0.2;
    if (runsCalled == 0 && !rbtw->isRunning()) {
        runsCalled = 1;
        rbtw->OnRunState();
        EventLog::GetInstance().Emit("autoplay_run", {{"call", runsCalled}});
    } else if (runsCalled == 1 && rbtw->isRunning() && !turnedBackThisRun) {
        turnedBackThisRun = true;
        rbtw->OnRunState();
        EventLog::GetInstance().Emit("autoplay_turn_back", {});
    }
}

void AutoPlayer::CallRuns() {
    auto* gc = GamePlayController::GetInstance();
    if (!gc || !gc->CheckBallHit() || !Batting || !Batting->Rbtw) return;
    // In the lesson the bot runs only where the step asks for it.
    if (const NetsLesson* lesson = Lesson.Get(); lesson && lesson->CurrentWish().active) {
        if (lesson->CurrentWish().runAndTurnBack) RunAndTurnBack();
        return;
    }
    auto* rbtw = Batting->Rbtw->GetComponent<RBTWControl>();
    BallDynamics* ball = Ball.Get();
    if (!rbtw || !ball) return;
    const double now = Time::GameTime();
    if (!hadContact) {
        hadContact = true;
        contactAt = now;
        nextRunDecision = now + 0.4;
        turnedBackThisRun = false;
        greedTried = false;
    }
    if (now < nextRunDecision) return;
    nextRunDecision = now + 0.25;
    auto& r = Random::GetInstance();
    const bool throwComing = ball->BallState == BallDynamics::BALL_RETURN_KEEPER;
    if (rbtw->isRunning()) {
        // Half-way and the throw is on its way: sometimes think better of it.
        if (throwComing && !turnedBackThisRun && r.Range(0, 4) == 0) {
            turnedBackThisRun = true;
            rbtw->OnRunState();
            EventLog::GetInstance().Emit("autoplay_turn_back", {});
        }
        return;
    }
    if (ball->BallState == BallDynamics::INVISIBLE) return;
    const Vec2 p = ball->GroundPosition();
    const float out = std::hypot(p.x, p.y - gc->Pitch().strikerStumpsY);
    // Run while the ball is well away and nobody has thrown it; a third only to a deep ball. A
    // ball a fielder is about to gather (a push to the man short) is no run.
    bool worth = !throwComing && out > 300 && (runsCalled < 2 || out > 900) && runsCalled < 3 &&
                 (runsCalled > 0 || NearestFielderMetres(p) >= 10);
    // Now and then a greedy one with the throw already coming in: the quick single that a
    // direct hit punishes.
    if (!worth && throwComing && runsCalled < 3 && !greedTried) {
        greedTried = true;
        worth = r.Range(0, 100) < 25;
    }
    if (worth) {
        runsCalled++;
        turnedBackThisRun = false;
        rbtw->OnRunState();
        EventLog::GetInstance().Emit("autoplay_run", {{"call", runsCalled}});
    }
}

float AutoPlayer::NearestFielderMetres(Vec2 ball) const {
    float best = 1e9f;
    if (FielderManager* fielders = Fielders.Get())
        for (Fielder* f : fielders->AllFielders)
            if (f) best = std::min(best, Vec2::Distance(f->Position(), ball));
    return best / FieldingAttribute::UNITS_PER_METRE;
}

void AutoPlayer::FixedStep() {
    HandleIntro();
    auto* gc = GamePlayController::GetInstance();
    // While the field stands still (between balls, paused) there is no ball to play.
    const BallDynamics* ball = Ball.Get();
    if (!gc || !ball || ball->gameObject()->IsPaused()) {
        if (gc) HandleNextBall();
        return;
    }
    switch (phase) {
        case Phase::Waiting: PlanSwipe(); break;
        case Phase::Swiping: DriveSwipe(); break;
        default: break;
    }
    CallRuns();
}
