#pragma once
// The per-ball feedback over the field: the timing of a hit (a picture that pops up, stays half a
// second and shrinks away) and then the ball's result (runs, four, six with its distance, or the
// kind of dismissal) with a short entrance; when the result has stayed its time it says so
// (ResultShown), and the match ends the ball.
#include <memory>
#include <vector>

#include "core/Component.h"
#include "core/Handle.h"
#include "core/Signal.h"
#include "fielding/UmpireManager.h"
#include "match/GamePlayController.h"
#include "match/HitTiming.h"

class Image;
class Text;
class GameObject;
struct Sprite;

class BallResult : public Component, public HitTiming {
public:

    using SpriteRef = std::shared_ptr<const Sprite>;

    // Scene references. SixDist's parent object is the distance panel.
    Image* BoundaryBg = nullptr;
    Image* NormalBg = nullptr;
    Image* ResIcon = nullptr;
    Text* SixDist = nullptr;
    std::vector<SpriteRef> TimingResultSprites;  // indexed by _HIT_TIMING
    Image* TimingResult = nullptr;
    std::vector<SpriteRef> AllResultSprite;  // 0 no run, 1, 2, 3 runs, 4 four, 5 six
    std::vector<SpriteRef> OutSprites;       // indexed by GamePlayController::_OUT_TYPE (bowled, caught, run out)
    float StayTime = 2.0f;                   // seconds a result stays on screen
    Handle<UmpireManager> Umpire;            // raises his finger for a dismissal

    // The result has stayed its time and is gone.
    Signal<> ResultShown;

    bool isResultShowing = false;
    bool isTimingShowing = false;
    float updateTimer = 0;
    float accr = 0.5f;  // growth rate of the timing pop-up

    // At contact: pops up the timing picture (out-of-range values are logged and ignored).
    void ShowTiming(_HIT_TIMING t);
    // The ball's result; ignored while a result is already showing.
    void ShowResult(int scoreIndecator, GamePlayController::_OUT_TYPE outType, float dist);
    Sequence EmulateResult();
    Sequence TimingStay();
    // Hides everything and clears the display state.
    void Reset();

    // "80.00 m": the six's distance text.
    static std::string DistanceText(float dist);

protected:
    void Started() override;
    void Frame() override;

private:
    // The entrance's fade also reaches the result picture's own texts, if any.
    void SetIconAlpha(float a);
};
