#pragma once
// The chase's result over the field when the last ball is done: won or lost, the score against
// the target. It stays about a second and a half, or until the player taps it (or presses back),
// and then tells the match it may leave. The card is this component's object.
#include <functional>
#include <cstddef>
#include <memory>

#include "core/Component.h"

class Image;
class Text;
struct Sprite;

class MatchResultCard : public Component {
public:
    static constexpr float kStaySeconds = 1.5f;
    static constexpr size_t kLineSize = 48;

    Image* Headline = nullptr;  // the YOU WON / YOU LOST picture
    Text* Score = nullptr;
    Text* Target = nullptr;
    std::shared_ptr<const Sprite> WinSprite, LoseSprite;

    // Shows the result of the active challenge; DONE runs once, when the card goes.
    void Show(bool won, std::function<void()> done);
    // The player taps (or presses back): the card goes at once.
    void GoOn();
    bool Showing() const { return showing; }

protected:
    void Created() override { ReserveSequences(2); }  // its stay starts at the end without growing the list
    void Started() override;

private:
    Sequence Stay();
    void Finish();
    std::function<void()> whenDone;
    bool showing = false;
};
