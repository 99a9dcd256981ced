/*
 * Shows a ball's outcome on the HUD: how the hit was timed, then the runs or the dismissal, with
 * the sounds and umpire call that go with it. ShowTiming only arms the timing picture; Frame grows
 * it and hands it to TimingStay, which shrinks it away. ShowResult picks pictures by score code
 * and starts EmulateResult, which animates them, calls Reset and emits ResultShown. A second
 * result is ignored until that Reset has cleared isResultShowing.
 */
#include "hud/BallResult.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "audio/Commentry.h"
#include "audio/SoundHelper.h"
#include "automation/EventLog.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Time.h"
#include "fielding/UmpireManager.h"
#include "ui/Widgets.h"

namespace {
void Show(Graphic* g, bool shown) {
    if (g) g->gameObject()->SetShown(shown);
}
// Indexed by the _HIT_TIMING value, so the order here must follow the enum.
const char* kTimingNames[BallResult::HIT_TIMING_COUNT] = {"TOO_EARLY", "EARLY",   "JUST_EARLY", "PERFECT",
                                                          "JUST_LATE", "LATE", "TOO_LATE"};
}  // namespace

std::string BallResult::DistanceText(float dist) {
    // Room for any finite float: sign, 39 digits, point, two decimals, " m" and the terminator
    // take 46 bytes.
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.2f m", dist);
    return buf;
}

void BallResult::Started() {
    ReserveSequences(8);
    Reset();
}

void BallResult::Reset() {
    updateTimer = 0;
    accr = 0.5f;
    isResultShowing = false;
    isTimingShowing = false;
    Show(NormalBg, false);
    Show(BoundaryBg, false);
    Show(ResIcon, false);
    Show(TimingResult, false);
    // The distance text sits in a panel of its own; ShowResult shows that parent for a six, so the
    // parent is what gets hidden.
    if (SixDist && SixDist->gameObject()->Parent()) SixDist->gameObject()->Parent()->SetShown(false);
}

void BallResult::ShowTiming(_HIT_TIMING t) {
    // Must come before the event below, which indexes kTimingNames with t.
    if (t < 0 || t >= HIT_TIMING_COUNT) {
        Log::Warn("hud: timing " + std::to_string(static_cast<int>(t)) + " is not a timing; nothing shown");
        return;
    }
    EventLog::GetInstance().Emit("timing_shown", {{"timing", static_cast<int>(t)}, {"name", kTimingNames[t]}});
    if (!TimingResult) return;
    if (static_cast<size_t>(t) < TimingResultSprites.size()) TimingResult->SetSprite(TimingResultSprites[t], true);
    TimingResult->gameObject()->localScale = {0, 0};
    TimingResult->gameObject()->SetShown(true);
    isTimingShowing = true;
}

// The step itself grows with updateTimer, so the picture speeds up as it opens. From a zero timer
// at 60 frames a second the scale after n frames is n(n+1)/240, passing 1 after about 16 frames.
void BallResult::Frame() {
    if (!isTimingShowing || !TimingResult) return;
    updateTimer += Time::FrameTime();
    Vec2& s = TimingResult->gameObject()->localScale;
    if (s.x > 1) {
        s = {1, 1};
        isTimingShowing = false;
        StartSequence(TimingStay());
    } else {
        float grown = s.x + updateTimer * accr;
        s = {grown, grown};
    }
}

Sequence BallResult::TimingStay() {
    co_await WaitSeconds(0.5f);
    while (TimingResult) {
        Vec2& s = TimingResult->gameObject()->localScale;
        if (s.x <= 0) break;
        // A fixed step per frame, not per second: full size is gone in about 25 frames.
        float x = s.x - 0.04f;
        if (x < 0) x = 0;
        s = {x, x};
        co_await WaitFrameTime();
    }
}

void BallResult::ShowResult(int scoreIndecator, GamePlayController::_OUT_TYPE outType, float dist) {
    if (isResultShowing) return;
    isResultShowing = true;

    // An index outside the list gives a null sprite, which leaves the icon hidden instead of
    // failing.
    auto pick = [](const std::vector<SpriteRef>& list, int i) -> SpriteRef {
        return i >= 0 && static_cast<size_t>(i) < list.size() ? list[i] : nullptr;
    };
    SpriteRef picture;
    bool pictureSet = false;
    switch (scoreIndecator) {
    case -1: {
        Commentry::GetInstance().PlayCommentry(Commentry::SOUND_OUT);
        if (UmpireManager* umpire = Umpire.Get()) umpire->ShowOut();
        Show(NormalBg, true);
        picture = pick(OutSprites, outType);
        pictureSet = true;
        break;
    }
    case 0:
    case 1:
    case 2:
    case 3:
        Show(NormalBg, true);
        picture = pick(AllResultSprite, scoreIndecator);
        pictureSet = true;
        break;
    case 4:
        SoundHelper::GetInstance().PlaySFX(SoundHelper::SFX_CROWD_CHEER);
        Commentry::GetInstance().PlayCommentry(Commentry::SOUND_FOUR);
        Show(BoundaryBg, true);
        picture = pick(AllResultSprite, 4);
        pictureSet = true;
        break;
    case 6:
        SoundHelper::GetInstance().PlaySFX(SoundHelper::SFX_CROWD_CHEER);
        Commentry::GetInstance().PlayCommentry(Commentry::SOUND_SIX);
        Show(BoundaryBg, true);
        // No picture exists for a five, so six takes slot 5, right after four.
        picture = pick(AllResultSprite, 5);
        pictureSet = true;
        if (SixDist) {
            SixDist->text = DistanceText(dist);
            if (GameObject* panel = SixDist->gameObject()->Parent()) panel->SetShown(true);
        }
        break;
    default:
        break;  // an unknown code still scores and ends the ball, but shows no picture
    }

    if (ResIcon) {
        if (pictureSet && picture) {
            ResIcon->SetSprite(picture, true);
            ResIcon->gameObject()->SetShown(true);
        }
        ResIcon->gameObject()->localScale = {5, 5};
        SetIconAlpha(0);
    }
    if (BoundaryBg) BoundaryBg->gameObject()->localScale = {0, 1};
    // Ends a TimingStay still under way, so it can't go on scaling the timing picture during the
    // result.
    StopAllSequences();
    StartSequence(EmulateResult());
}

void BallResult::SetIconAlpha(float a) {
    if (ResIcon) ResIcon->color.a = a;
}

Sequence BallResult::EmulateResult() {
    Show(TimingResult, false);
    isTimingShowing = false;
    const float acc = 80;
    float t = 0;
    // Runs only for a four or six, the scores that show BoundaryBg. The width is 40t², full after
    // about 0.16 s.
    while (BoundaryBg && BoundaryBg->gameObject()->IsShownSelf() && BoundaryBg->gameObject()->localScale.x < 1) {
        t += Time::FrameTime();
        float s = std::min(0.5f * acc * t * t, 1.0f);
        BoundaryBg->gameObject()->localScale = {s, 1};
        co_await WaitFrameTime();
    }
    t = 0;
    float a = 0;
    do {
        t += Time::FrameTime();
        a = std::min(acc * t * t, 1.0f);
        if (ResIcon) {
            // Shrinks from 5 to 1 while fading in: at a = 0.5 the scale is 3. With 80t² it lands
            // after about 0.11 s.
            ResIcon->gameObject()->localScale = {5 - 4 * a, 5 - 4 * a};
            SetIconAlpha(a);
        }
        co_await WaitFrameTime();
    } while (a < 1);
    co_await WaitSeconds(StayTime);
    // Reset comes before the emit, so listeners find the display cleared and ready to accept a new
    // result.
    Reset();
    if (ResultShown.ListenerCount() == 0) Log::Debug("hud: result shown outside a match; no ball to end");
    ResultShown.Emit();
    co_await WaitFrameTime();
}
