#pragma once
// After a swipe that the ball beats, a short word under the striker says why: EARLY (the swing
// was over before the ball got there: lift later, at the bounce), LATE (the finger came off with
// the ball already at the bat) or MISSED (in time, but the shot does not reach the ball's line:
// another direction). It is apart from the timing result of a contact, which only a hit gets.
#include <string>

#include "core/Component.h"
#include "core/Handle.h"
#include "match/BallDynamics.h"
#include "match/BattingControl.h"

class Text;

class MissHint : public Component {
public:
    static constexpr float SHOW_SECONDS = 1.2f;

    // The hint's text on the canvas object PARENT, under the striker.
    static MissHint* Create(GameObject* parent);
    // EARLY, LATE or MISSED for a swing whose finger came off with the ball BALLYATLIFT (ground y)
    // and a band front BANDFRONT, of a shot that REACHES the ball's line or not.
    static std::string Verdict(float ballYAtLift, float bandFront, bool reaches);

    Text* Label = nullptr;
    Handle<BallDynamics> Ball;
    Handle<BattingControl> Batting;  // the panel, with its striker and its knob

protected:
    void FixedStep() override;

private:
    void Decide();
    void Show(const std::string& word);
    void Clear();

    bool inDelivery = false;
    bool swung = false;
    bool decided = false;
    int shot = -1;
    float ballYAtLift = 0;
    float lineAtBat = 0;
    bool lineSeen = false;
    float shownFor = -1;
};
