// Touches, hit testing, buttons and drags on the canvas.
#include "EngineFixture.h"
#include "core/GameObject.h"
#include "input/Input.h"
#include "ui/Widgets.h"

namespace {

class UiTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetSize(540, 960);
    }
    // A 100 x 100 button centred on the canvas point.
    GameObject* MakeButton(const std::string& name, Vec2 at, int* clicks, GameObject* parent = nullptr) {
        GameObject* o = parent ? parent->CreateChild(name) : scene().CreateObject(name);
        o->localPosition = at;
        o->AddComponent<Image>();
        o->AddComponent<Button>()->AddListener([clicks] { (*clicks)++; });
        return o;
    }
    // Window pixels of a canvas point (the window is the canvas, origin bottom-left).
    static Vec2 W(Vec2 canvas) { return {canvas.x + 270, canvas.y + 480}; }
    void Tap(Vec2 canvas, Vec2 release) {
        Input::GetInstance().PointerDown(0, W(canvas));
        RunFrames(1);
        Input::GetInstance().PointerUp(0, W(release));
        RunFrames(1);
    }
};

}  // namespace

TEST_F(UiTest, TheTopmostShownTargetTakesTheClick) {
    int below = 0, above = 0;
    MakeButton("Below", {0, 0}, &below);
    GameObject* top = MakeButton("Above", {30, 0}, &above);

    Tap({20, 0}, {20, 0});  // both under the finger: the later drawn wins
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);

    top->SetShown(false);
    Tap({20, 0}, {20, 0});
    EXPECT_EQ(below, 1);

    top->SetShown(true);
    top->GetComponent<Image>()->raycastTarget = false;  // decoration lets touches through
    Tap({20, 0}, {20, 0});
    EXPECT_EQ(below, 2);
    EXPECT_EQ(above, 1);
}

TEST_F(UiTest, AClickNeedsTheReleaseOnTheSameElementAndAnInteractableButton) {
    int clicks = 0;
    GameObject* b = MakeButton("B", {0, 0}, &clicks);
    Tap({0, 0}, {200, 200});  // dragged off before release
    EXPECT_EQ(clicks, 0);
    b->GetComponent<Button>()->interactable = false;
    Tap({0, 0}, {0, 0});
    EXPECT_EQ(clicks, 0);
    b->GetComponent<Button>()->interactable = true;
    Tap({0, 0}, {0, 0});
    EXPECT_EQ(clicks, 1);
}

// A button that cannot be used looks so from the next frame, and looks as it was once it can.
TEST_F(UiTest, ANonInteractableButtonIsDrawnGreyedAndComesBackAsItWas) {
    int clicks = 0;
    GameObject* b = MakeButton("B", {0, 0}, &clicks);
    auto* img = b->GetComponent<Image>();
    img->color = {1.0f, 0.5f, 0.2f, 1.0f};
    RunFrames(1);
    EXPECT_FLOAT_EQ(img->color.r, 1.0f);
    b->GetComponent<Button>()->interactable = false;
    RunFrames(2);  // greyed once, not again and again
    EXPECT_FLOAT_EQ(img->color.r, 0.78f);
    EXPECT_FLOAT_EQ(img->color.g, 0.39f);
    EXPECT_FLOAT_EQ(img->color.a, 0.5f);
    b->SetShown(false);
    b->GetComponent<Button>()->interactable = true;
    b->SetShown(true);  // shown again usable: at once as it was
    EXPECT_FLOAT_EQ(img->color.r, 1.0f);
    EXPECT_FLOAT_EQ(img->color.a, 1.0f);
}

// The look follows the flag the moment it is set, with no frame run: buttons need no frame hook.
TEST_F(UiTest, AButtonLooksAsItCanBeUsedTheMomentThatChanges) {
    int clicks = 0;
    GameObject* b = MakeButton("B", {0, 0}, &clicks);
    auto* img = b->GetComponent<Image>();
    auto* button = b->GetComponent<Button>();
    img->color = {1.0f, 0.5f, 0.2f, 1.0f};
    RunFrames(1);
    button->interactable = false;
    EXPECT_FLOAT_EQ(img->color.r, 0.78f);
    button->interactable = false;  // set again: greyed once
    EXPECT_FLOAT_EQ(img->color.r, 0.78f);
    EXPECT_FLOAT_EQ(img->color.a, 0.5f);
    EXPECT_FALSE(button->interactable);
    button->interactable = true;
    EXPECT_FLOAT_EQ(img->color.r, 1.0f);
    EXPECT_FLOAT_EQ(img->color.a, 1.0f);
}

TEST_F(UiTest, AnImageChildPassesTheClickToTheButtonAbove) {
    int clicks = 0;
    GameObject* b = MakeButton("B", {0, 0}, &clicks);
    b->CreateChild("Icon")->AddComponent<Image>()->size = {40, 40};
    Tap({0, 0}, {0, 0});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, DragEventsGoToTheElementWhereTheDragBegan) {
    GameObject* pad = scene().CreateObject("Pad");
    pad->AddComponent<Image>()->size = {200, 200};
    auto* drag = pad->AddComponent<DragHandler>();
    auto& got = journal;
    drag->onBeginDrag = [&](Vec2) { got.push_back("begin"); };
    drag->onDrag = [&](Vec2 p) { got.push_back("drag " + std::to_string(int(p.x))); };
    drag->onEndDrag = [&](Vec2) { got.push_back("end"); };

    auto& in = Input::GetInstance();
    in.PointerDown(0, W({0, 0}));
    RunFrames(1);
    in.PointerMove(0, W({250, 0}));  // leaves the pad: still its drag
    RunFrames(1);
    in.PointerUp(0, W({250, 0}));
    RunFrames(1);
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.front(), "begin");
    EXPECT_NE(std::find(got.begin(), got.end(), "drag 520"), got.end());
    EXPECT_EQ(got.back(), "end");
}

TEST_F(UiTest, TouchesChangeOnePhasePerFramePerFinger) {
    auto& in = Input::GetInstance();
    // Down and up in the same frame still show as a began touch, then an ended one.
    in.PointerDown(3, {10, 10});
    in.PointerUp(3, {10, 10});
    RunFrames(1);
    ASSERT_EQ(in.TouchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    RunFrames(1);
    ASSERT_EQ(in.TouchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    RunFrames(1);
    EXPECT_EQ(in.TouchCount(), 0);

    in.PressBack();
    RunFrames(1);
    EXPECT_TRUE(in.BackPressed());
    RunFrames(1);
    EXPECT_FALSE(in.BackPressed());
}

// A press keeps what it began on by id: when that element is freed and a new one takes its
// place (even its memory), the release on the new one is no click, and a drag whose handler was
// freed calls nothing.
TEST_F(UiTest, APressOnAFreedElementNeverReachesItsSuccessor) {
    int oldClicks = 0, newClicks = 0;
    GameObject* b = MakeButton("B", {0, 0}, &oldClicks);
    auto* drag = b->AddComponent<DragHandler>();
    int drags = 0;
    drag->onDrag = [&](Vec2) { drags++; };
    drag->onEndDrag = [&](Vec2) { drags++; };
    auto& in = Input::GetInstance();
    in.PointerDown(0, W({0, 0}));
    RunFrames(1);
    b->Destroy();
    RunFrames(1);
    // Made again at once: the allocator may well hand back the freed memory.
    GameObject* successor = MakeButton("B2", {0, 0}, &newClicks);
    successor->AddComponent<DragHandler>()->onDrag = [&](Vec2) { drags++; };
    in.PointerMove(0, W({5, 5}));
    RunFrames(1);
    in.PointerUp(0, W({0, 0}));
    RunFrames(1);
    EXPECT_EQ(oldClicks, 0);
    EXPECT_EQ(newClicks, 0);
    EXPECT_EQ(drags, 0);
    Tap({0, 0}, {0, 0});
    EXPECT_EQ(newClicks, 1) << "a fresh press on the new element clicks";
}

TEST(ObjectIdTest, AReusedSlotNeverAnswersForTheOldObject) {
    ObjectIds<int> ids;
    int a = 1, b = 2;
    const ObjectId first = ids.Add(&a);
    EXPECT_EQ(ids.Get(first), &a);
    ids.Remove(first);
    EXPECT_EQ(ids.Get(first), nullptr);
    const ObjectId second = ids.Add(&b);
    EXPECT_EQ(second.index, first.index) << "the slot is reused";
    EXPECT_EQ(ids.Get(first), nullptr);
    EXPECT_EQ(ids.Get(second), &b);
    ids.Remove(first);  // an old id removes nothing
    EXPECT_EQ(ids.Get(second), &b);
    EXPECT_EQ(ids.Get(ObjectId{}), nullptr);
}
