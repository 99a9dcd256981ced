#include "hud/MatchResultCard.h"

#include <cstdio>

#include "automation/EventLog.h"
#include "core/GameObject.h"
#include "game/ChallengeManager.h"
#include "ui/Widgets.h"

void MatchResultCard::Started() {
    if (!showing) gameObject()->SetShown(false);
    // Room for the longest line, so that showing the result at the end allocates nothing.
    if (Score) Score->text.reserve(kLineSize);
    if (Target) Target->text.reserve(kLineSize);
}

void MatchResultCard::Show(bool won, std::function<void()> done) {
    if (showing) return;
    showing = true;
    whenDone = std::move(done);
    auto& challenges = ChallengeManager::GetInstance();
    const auto now = challenges.CurrentChallenge();
    const auto start = challenges.CurrentChallengeBackUp();
    // The target is what the chase began needing on top of the score it began at.
    const int target = start.currentRun + start.runsToMake;
    if (Headline) {
        Headline->SetSprite(won ? WinSprite : LoseSprite, true);
        Headline->gameObject()->SetShown(true);
    }
    char line[kLineSize];
    if (Score) {
        std::snprintf(line, sizeof line, "%d/%d in %d.%d overs", now.currentRun, now.currentWicket, now.currentBall / 6,
                      now.currentBall % 6);
        Score->text = line;
    }
    if (Target) {
        std::snprintf(line, sizeof line, "TARGET %d", target);
        Target->text = line;
    }
    gameObject()->SetShown(true);
    EventLog::GetInstance().Emit("match_result_shown", {{"won", won}});
    StartSequence(Stay());
}

Sequence MatchResultCard::Stay() {
    co_await WaitSeconds(kStaySeconds);
    Finish();
}

void MatchResultCard::GoOn() {
    if (showing) Finish();
}

void MatchResultCard::Finish() {
    if (!showing) return;
    showing = false;
    // The card stays over the field while the match leaves: the ad, then the menu, come over it.
    auto done = std::move(whenDone);
    whenDone = nullptr;
    if (done) done();
}
