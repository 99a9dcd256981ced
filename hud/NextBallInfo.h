#pragma once
// The panel shown between balls: the coming bowler's kind and side, with the movement knob and the
// per-ball power-up buttons; tapping it faces the bowler. The panel is this component's object.
#include <string>
#include <string_view>

#include "core/Component.h"
#include "core/Handle.h"
#include "hud/HUDManager.h"
#include "match/BattingControl.h"

class Text;

class NextBallInfo : public Component {
public:
    Text* BowlInfo = nullptr;
    Text* BowlSide = nullptr;
    Handle<HUDManager> Hud;           // the per-ball power-up buttons
    Handle<BattingControl> Batting;   // its movement knob shows with the panel

    void ShowNextBallInfo(std::string_view info, std::string_view side, bool isFirstBall);
    // The panel's action: the player is ready for the delivery.
    void OnFaceBowler();

private:
    void ShowMovement(bool shown);
};
