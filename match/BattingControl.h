#pragma once
// The batting panel of the match screen: the shot-type button (lofted, grounded, defensive), the
// swipe that plays the shot, the sideways movement knob and the running control's object.
#include <memory>
#include <string>

#include "core/Component.h"
#include "core/Handle.h"
#include "core/Signal.h"
#include "match/BatsmanManager.h"
#include "match/ShotType.h"
#include "resources/Resources.h"

class GameObject;
class SwipeControl;
class MovementControl;

class BattingControl : public Component, public ShotType {
public:

    // Picture paths of the shot-type button, the arrows and the knob (drawn by artgen).
    static constexpr const char* kLoftSpritePath = "Sprites/UI/Batting/ShotLofted";
    static constexpr const char* kGroundSpritePath = "Sprites/UI/Batting/ShotGrounded";
    static constexpr const char* kDefenseSpritePath = "Sprites/UI/Batting/ShotDefense";

    // Builds the whole panel under CANVAS (a UI parent at the canvas centre): the shot-type button
    // with its Button action, the swipe control with its four arrows under ARROWPARENT (the
    // object the striker stands in, normally the field ground; null puts them under the panel),
    // the movement knob with its drag binding, and links RBTW (the running control's object, may
    // be null). The button starts hidden; the ball cycle shows it when the match starts.
    static BattingControl* Create(GameObject* canvas, GameObject* arrowParent, GameObject* rbtw);

    // The chosen shot type (read-only).
    const SHOT_TYPE& ShotTypeSelection = curShotType;

    GameObject* ShotTypeButton = nullptr;
    std::shared_ptr<const Sprite> LoftSprite, GroundSprite, DefenseSprite;
    SwipeControl* SwipwBatting = nullptr;
    MovementControl* MoveBatsman = nullptr;
    Handle<GameObject> Rbtw;  // the running control's object (RBTWControl), shown at contact
    Handle<BatsmanManager> Batsman;  // the striker who plays the swiped shots

    // A swiped shot is played: the shot's id, the swipe's angle (degrees, 0 right, 90 up) and
    // the game time the finger came off.
    Signal<int, float, double> ShotSwiped;

    // The panel OBJECT belongs to (it or the nearest of its parents that carries one), or null.
    static BattingControl* Of(const GameObject* object);

    // The shot-type button's action: LOFTED -> DEFENSIVE -> GROUNDED -> LOFTED.
    void SetShotButtonStateSwitch();
    // Shows or hides the shot-type button.
    void SetUIControlState(bool visible);
    // Plays the chosen shot for a swipe of DEGREE (screen angle, 0 right, 90 up) lifted at game
    // time LIFTEDAT (negative: now).
    void PlayShot(float degree, double liftedAt = -1);
    // After every ball: button shown, running control and knob back to rest. The shot type stays.
    void Reset();

    // What a freshly made panel does once its references are set (Create calls it): the swipe
    // reset and the shot-type button hidden.
    void ApplyCreatedState();

    static const char* ShotTypeName(SHOT_TYPE t);

protected:
    void Created() override;
    void Started() override;

private:
    void ShowShotTypePicture();

    SHOT_TYPE curShotType = LOFTED;
};
