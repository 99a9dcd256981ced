#pragma once
// The show and close transition of a pop-up: the content springs up from below the screen,
// overshoots and settles while the background dims in; closing drops it off the bottom while the
// background fades out, and then the pop-up's object hides itself. Stepped on the fixed step.
// Set ContentPanel and BgPatch before the object is first shown (or call Init after setting them);
// either may be missing or gone, and then its part of the transition is left out.
#include "core/Component.h"
#include "core/Handle.h"
#include "core/Math.h"
#include "ui/Widgets.h"

class PopupTransform : public Component {
public:
    Handle<GameObject> ContentPanel;
    Handle<Image> BgPatch;
    float effectTime = 0.25f;
    bool AutoClose = false;
    float CloseDelay = 0;

    Vec2 TargetPos;
    Vec2 StartPosContent;
    bool isTransformDone = false;
    bool isPopupHidden = true;
    float gravity = 40;
    float upSpeed = 0;
    float downSpeed = 0;
    float timeDisplaced = 0;

    // Takes the content's resting place (its position now) and works out the two speeds for a
    // screen H pixels high. Runs by itself on the first show when not called before.
    void Init();
    void ShowPopup();
    void OnClosePopUp();
    Sequence AppearBg();
    Sequence HideBg();

protected:
    void Enabled() override;
    void FixedStep() override;

private:
    bool initialised = false;
};
