/*
 * Throws the content along a gravity curve, one point per fixed step, while separate sequences
 * fade the background. Init fixes the end points and speeds, ShowPopup restarts the rise, and
 * OnClosePopUp raises a flag that makes FixedStep drop the landed content and then hide the
 * object.
 */
#include "PopupTransform.h"

#include "automation/EventLog.h"
#include "core/GameObject.h"
#include "core/Time.h"
#include "ui/Widgets.h"

// Call this only while the content is at rest: its present position becomes the landing place of
// later shows.
void PopupTransform::Init() {
    const float H = static_cast<float>(Screen::Height());
    if (GameObject* content = ContentPanel.Get()) TargetPos = content->localPosition;
    StartPosContent = {TargetPos.x, TargetPos.y - H};
    isTransformDone = false;
    isPopupHidden = true;
    timeDisplaced = 0;
    gravity = 40;
    effectTime = 0.25f;
    const float n = effectTime / Time::FixedDeltaTime();
    // Speeds are pixels per fixed step. With H = 1000 and a 0.02 s step, n = 12.5 and upSpeed =
    // (1050 + 3125) / 12.5 = 334, which puts the content 5% of H above its target after n steps,
    // already falling. downSpeed = 500 - 334 = 166 runs that curve backwards.
    upSpeed = (1.05f * H + n * n * gravity / 2) / n;
    downSpeed = n * gravity - upSpeed;
    initialised = true;
}

void PopupTransform::Enabled() {
    if (!initialised) Init();
    ShowPopup();
}

void PopupTransform::ShowPopup() {
    if (!initialised) Init();
    if (GameObject* content = ContentPanel.Get()) content->localPosition = StartPosContent;
    isTransformDone = false;
    if (Image* bg = BgPatch.Get()) bg->color.a = 0;
    timeDisplaced = 0;
    StopAllSequences();
    StartSequence(AppearBg());
}

void PopupTransform::OnClosePopUp() {
    isPopupHidden = true;
    // The fade-in may still be running; the two must not fight over the alpha.
    StopAllSequences();
    StartSequence(HideBg());
}

void PopupTransform::FixedStep() {
    GameObject* content = ContentPanel.Get();
    if (!content) return;
    Vec2& pos = content->localPosition;
    if (!isTransformDone) {
        timeDisplaced += 1;
        const float t = timeDisplaced;
        pos.y = StartPosContent.y + t * upSpeed - t * t * gravity / 2;
        // The target is also crossed on the way up, so landing needs a downward speed as well.
        if (upSpeed - t * gravity < 0 && pos.y <= TargetPos.y) {
            pos = {pos.x, TargetPos.y};
            isTransformDone = true;
            isPopupHidden = false;
            timeDisplaced = 0;
        }
    } else if (isPopupHidden) {
        timeDisplaced += 1;
        const float t = timeDisplaced;
        pos.y = TargetPos.y + t * downSpeed - t * t * gravity / 2;
        if (downSpeed - t * gravity < 0 && pos.y <= StartPosContent.y) {
            pos = {pos.x, StartPosContent.y};
            isTransformDone = false;
            timeDisplaced = 0;
            gameObject()->SetShown(false);
        }
    }
}

Sequence PopupTransform::AppearBg() {
    if (Image* bg = BgPatch.Get()) {
        float a = bg->color.a;
        while (bg && a * 255 <= 199.4f) {
            a += 0.06f;
            bg->color.a = a;
            co_await WaitFixedStep();
            bg = BgPatch.Get();  // (the picture may go between two steps)
        }
        if (bg) bg->color.a = 200.0f / 255.0f;
    }
    if (AutoClose) {
        co_await WaitSeconds(CloseDelay);
        // OnClosePopUp would stop every sequence, this one included, so the close is started
        // directly here.
        isPopupHidden = true;
        StartSequence(HideBg());
    }
}

Sequence PopupTransform::HideBg() {
    Image* bg = BgPatch.Get();
    if (!bg) co_return;
    float a = bg->color.a;
    while (a * 255 > 0) {
        a -= 0.06f;
        bg->color.a = a;
        co_await WaitFixedStep();
        if (!(bg = BgPatch.Get())) co_return;  // (the picture may go between two steps)
    }
    bg->color.a = 0;
}
