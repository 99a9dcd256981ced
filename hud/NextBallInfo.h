#pragma once
// The panel shown between balls: the coming bowler's kind and side, with the movement knob and the
// per-ball power-up buttons; tapping it faces the bowler. The panel is this component's object.
#include <string>
#include <string_view>

#include "core/Component.h"

class Text;

class NextBallInfo : public Component {
public:
    Text* BowlInfo = nullptr;
    Text* BowlSide = nullptr;

    void ShowNextBallInfo(std::string_view info, std::string_view side, bool isFirstBall);
    // The panel's action: the player is ready for the delivery.
    void OnFaceBowler();
};
