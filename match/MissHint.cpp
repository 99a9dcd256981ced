/*
 * Follows one delivery at a time from the fixed step and finds the reason when a swing meets
 * nothing. While the ball is being bowled, FixedStep notes where it was as the swing began and on
 * which line it reached the hitting band. Once it is past the band, has bowled the striker or
 * leaves that state, Decide turns the notes into a word. A contact ends the watch without one.
 */
#include "match/MissHint.h"

#include "automation/EventLog.h"
#include "core/GameObject.h"
#include "core/Time.h"
#include "match/BallDynamics.h"
#include "match/BatsmanManager.h"
#include "match/BattingControl.h"
#include "match/GamePlayController.h"
#include "match/MovementControl.h"
#include "ui/UiBuild.h"
#include "ui/Widgets.h"

MissHint* MissHint::Create(GameObject* parent) {
    GameObject* obj = parent->CreateChild("MissHint");
    auto* hint = obj->AddComponent<MissHint>();
    hint->Label = ui::Label(obj, "Text", "", {0, -150}, {300, 44}, 34, {1.0f, 0.86f, 0.10f, 1}, true);
    hint->Label->gameObject()->SetShown(false);
    return hint;
}

// The ball comes down the field, so a smaller y is nearer the bat. With the default pitch the
// front is -338 + 80 = -258: a lift at -300 is LATE whatever the shot.
std::string MissHint::Verdict(float ballYAtLift, float bandFront, bool reaches) {
    if (ballYAtLift <= bandFront) return "LATE";
    return reaches ? "EARLY" : "MISSED";
}

void MissHint::Show(const std::string& word) {
    EventLog::GetInstance().Emit("miss_hint", {{"hint", word}});
    if (!Label) return;
    Label->text = word;
    Label->gameObject()->SetShown(true);
    shownFor = 0;
}

void MissHint::Clear() {
    if (Label) Label->gameObject()->SetShown(false);
    shownFor = -1;
}

void MissHint::FixedStep() {
    // A negative shownFor means no word is showing. This stands before the early returns so that a
    // word still times out between balls.
    if (shownFor >= 0 && (shownFor += Time::FixedDeltaTime()) > SHOW_SECONDS) Clear();
    auto* gc = GamePlayController::GetInstance();
    const BallDynamics* theBall = Ball.Get();
    BattingControl* batting = Batting.Get();
    BatsmanManager* striker = batting ? batting->Batsman.Get() : nullptr;
    if (!gc || !theBall || !striker || theBall->gameObject()->IsPaused()) return;
    const BallDynamics& ball = *theBall;
    if (ball.BallState != BallDynamics::BOWLER_BALL) {
        // Kept, or gone by: a swing that met nothing is told why.
        if (inDelivery && swung && !decided && !gc->CheckBallHit()) Decide();
        inDelivery = false;
        return;
    }
    if (!inDelivery) {  // a new delivery
        inDelivery = true;
        swung = decided = lineSeen = false;
        Clear();
    }
    if (decided || gc->CheckBallHit()) return;
    const Vec2 p = ball.GroundPosition();
    const float bandFront = gc->Pitch().batLineY + gc->Pitch().hitBandHalf;
    const float bandBack = gc->Pitch().batLineY - gc->Pitch().hitBandHalf;
    if (striker->isPlayingShot && !swung) {
        // Only the first swing of a delivery is noted; a later one leaves its shot and height
        // alone.
        swung = true;
        shot = striker->CurrentAnimId;
        ballYAtLift = p.y;
    }
    if (!lineSeen && p.y <= bandFront) {
        lineSeen = true;
        // The line is measured from the moved striker: a ball at x 30 with an offset of 20 counts
        // as 10.
        const float offset = batting->MoveBatsman ? batting->MoveBatsman->MoveOffset() : 0.0f;
        lineAtBat = p.x - offset;
    }
    // The ball has gone by the bat unmet (or bowled him): say why, once.
    if (swung && (p.y < bandBack || ball.isBowled)) Decide();
}

void MissHint::Decide() {
    decided = true;
    auto* gc = GamePlayController::GetInstance();
    const float bandFront = gc ? gc->Pitch().batLineY + gc->Pitch().hitBandHalf : 0.0f;
    Show(Verdict(ballYAtLift, bandFront, BatsmanManager::ShotReaches(shot, lineAtBat)));
}
