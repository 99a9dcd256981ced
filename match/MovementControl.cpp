/*
 * Turns a drag into a sideways offset and gives it to the knob and the striker alike. The first
 * report of a drag only sets the starting point; later ones are measured from it until the drag's
 * end clears it.
 */
#include "match/MovementControl.h"

#include "automation/EventLog.h"
#include "core/GameObject.h"
#include "input/Input.h"
#include "match/BatsmanManager.h"
#include "match/BattingControl.h"
#include "match/GamePlayController.h"
#include "ui/Canvas.h"
#include "ui/Widgets.h"

BatsmanManager* MovementControl::Striker() const {
    BattingControl* panel = BattingControl::Of(gameObject());
    return panel ? panel->Batsman.Get() : nullptr;
}

void MovementControl::OnDragBatsman() {
    Input& in = Input::GetInstance();
    if (in.TouchCount() < 1) return;
    OnDragBatsman(in.GetTouch(0).position);
}

void MovementControl::OnDragBatsman(Vec2 windowPos) {
    // Measured in canvas units, so the knob stays under the finger in a window of any size (at the
    // default window size these are pixels).
    Vec2 p = Canvas::WindowToCanvas(windowPos);
    if (!started) {
        started = true;
        startPos = p;
        return;
    }
    float d = p.x - startPos.x;
    // An offset out of reach is dropped, not clamped: after 100, a jump to 170 leaves knob and
    // striker at 100.
    if (d <= MIN_OFFSET || d >= MAX_OFFSET) return;
    if (MoveIndecator) MoveIndecator->gameObject()->localPosition.x = d;
    if (BatsmanManager* b = Striker()) b->MoveBatsman(d);
}

// An end without a begun drag logs nothing; the knob keeps its place until the next drag or Reset.
void MovementControl::OnDragEnd() {
    if (started) EventLog::GetInstance().Emit("batsman_placed", {{"offset", MoveOffset()}});
    started = false;
}

float MovementControl::MoveOffset() const { return MoveIndecator ? MoveIndecator->gameObject()->localPosition.x : 0.0f; }

void MovementControl::Reset() {
    started = false;
    if (MoveIndecator) MoveIndecator->gameObject()->localPosition.x = 0;
    if (BatsmanManager* b = Striker()) b->MoveBatsman(0);
}
