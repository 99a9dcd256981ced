/*
 * Plays a pop-up's slide and fade, and then a pulsing scale tween, through the engine loop, and
 * pins the step on which things happen. Showing the root starts the opening, OnClosePopUp or the
 * AutoClose delay starts the closing, and the closing ends by hiding the root. The tween tests run
 * the same loop, once in plain frames and once in single fixed steps under clocks of different
 * speed.
 */
#include "EngineFixture.h"
#include "animation/PopupTransform.h"
#include "animation/Tween.h"
#include "core/GameObject.h"
#include "ui/Widgets.h"

class PopupTransformTest : public EngineTest {
protected:
    // The root is hidden before the component is added, so each test starts the opening itself
    // with SetShown(true), when both parts are already set. The screen height sets the travel: the
    // content rests at y 100 and starts one screen lower, at 100 - 1920 = -1820.
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetSize(1080, 1920);
        root = scene().CreateObject("Popup");
        bg = root->CreateChild("Bg")->AddComponent<Image>();
        content = root->CreateChild("Content");
        content->localPosition = {0, 100};
        root->SetShown(false);
        pop = root->AddComponent<PopupTransform>();
        pop->ContentPanel = content;
        pop->BgPatch = bg;
    }
    void TearDown() override {
        // The screen size is static and outlives the test, so it must not stay at 1080 x 1920 for
        // the tests that follow.
        Screen::SetSize(540, 960);
        EngineTest::TearDown();
    }
    void Step() { loop.RunFrame(0.02f); }
    GameObject* root = nullptr;
    GameObject* content = nullptr;
    Image* bg = nullptr;
    PopupTransform* pop = nullptr;
};

TEST_F(PopupTransformTest, RisesOvershootsAndSettles) {
    root->SetShown(true);
    EXPECT_NEAR(pop->upSpeed, 411.28f, 0.01f);
    EXPECT_NEAR(pop->downSpeed, 88.72f, 0.01f);
    EXPECT_FLOAT_EQ(content->localPosition.y, 100 - 1920);
    float highest = -1e9f;
    int highestStep = 0, settled = 0;
    // The content passes its resting place by about 193 at step 10, then falls back and is put
    // exactly on 100 at step 14. The limit of 20 ends the loop if it never settles.
    for (int s = 1; s <= 20 && !settled; s++) {
        Step();
        if (content->localPosition.y > highest) highest = content->localPosition.y, highestStep = s;
        if (pop->isTransformDone) settled = s;
    }
    EXPECT_EQ(highestStep, 10);
    EXPECT_NEAR(highest - 100, 193, 1);
    EXPECT_EQ(settled, 14);
    EXPECT_FLOAT_EQ(content->localPosition.y, 100);
    EXPECT_FALSE(pop->isPopupHidden);

    // Closing is not a plain drop: the content first rises about 97 above its rest, then falls to
    // where the opening began.
    pop->OnClosePopUp();
    float top = -1e9f;
    int hidden = 0;
    for (int s = 1; s <= 20 && !hidden; s++) {
        Step();
        top = std::max(top, content->localPosition.y);
        if (!root->IsShownSelf()) hidden = s;
    }
    EXPECT_NEAR(top - 100, 97, 1);
    EXPECT_EQ(hidden, 13);
    EXPECT_FLOAT_EQ(content->localPosition.y, 100 - 1920);
}

TEST_F(PopupTransformTest, BackgroundFadesInToFixedDimnessAndOut) {
    root->SetShown(true);
    EXPECT_FLOAT_EQ(bg->color.a, 0.06f);  // the first step runs at once
    // Each step adds 0.06: 13 steps give 0.78, still under 0.8, and the 14th gives 0.84. The step
    // after that sets the fixed 200/255, about 0.78, so the fade peaks slightly above its final
    // value.
    int steps = 1;
    while (bg->color.a < 0.8f && steps < 40) Step(), steps++;
    EXPECT_EQ(steps, 14);
    EXPECT_NEAR(bg->color.a, 0.84f, 1e-4f);
    Step();
    EXPECT_FLOAT_EQ(bg->color.a, 200.0f / 255.0f);
    for (int i = 0; i < 10; i++) Step();
    pop->OnClosePopUp();
    // The first 0.06 comes off inside OnClosePopUp itself, as no Step runs in between.
    EXPECT_NEAR(bg->color.a, 200.0f / 255.0f - 0.06f, 1e-4f);
}

TEST_F(PopupTransformTest, AutoCloseHidesAfterTheDelay) {
    pop->AutoClose = true;
    pop->CloseDelay = 2;
    root->SetShown(true);
    for (int i = 0; i < 100; i++) Step();  // fade in (15 steps) and the 2 s almost
    EXPECT_TRUE(root->IsShownSelf());
    // 140 steps make 2.8 s, enough for the fade, the 2 s wait and a closing drop of 13 steps.
    for (int i = 0; i < 40; i++) Step();
    EXPECT_FALSE(root->IsShownSelf());
}

// The two parts are set from outside; either may be destroyed while the pop-up runs.
TEST_F(PopupTransformTest, CarriesOnWhenItsPartsGoWhileItRuns) {
    pop->AutoClose = true;
    pop->CloseDelay = 0.5f;
    root->SetShown(true);
    for (int i = 0; i < 3; i++) Step();
    bg->gameObject()->Destroy();  // mid fade-in
    for (int i = 0; i < 100 && root->IsShownSelf(); i++) Step();
    EXPECT_FALSE(root->IsShownSelf()) << "the content still rose, waited and dropped away";
    EXPECT_FLOAT_EQ(content->localPosition.y, 100 - 1920);

    root->SetShown(true);
    Step();
    content->Destroy();  // mid rise
    for (int i = 0; i < 40; i++) Step();
    // Closing and showing again must both cope with content that no longer exists.
    pop->OnClosePopUp();
    pop->ShowPopup();
    Step();
    EXPECT_TRUE(root->IsShownSelf()) << "with nothing to move, nothing hides it";
}


class AutoTweenTest2 : public EngineTest {};

TEST_F(AutoTweenTest2, BouncesOrStops) {
    for (bool continuous : {true, false}) {
        SCOPED_TRACE(continuous);
        GameObject* o = scene().CreateObject("Pulse");
        auto* tw = o->AddComponent<AutoTween>();
        tw->Continuous = continuous;
        tw->TweenLimitMin = {1, 1, 1};
        tw->TweenLimitMax = {1.2f, 1.2f, 1};
        tw->TweenTime = 0.2f;
        bool reachedMax = false, backDown = false;
        for (int i = 0; i < 300; i++) {
            loop.RunFrame(0.02f);
            if (o->localScale.x > 1.19f) reachedMax = true;
            // Counted only after the maximum, because the scale also starts below 1.05.
            if (reachedMax && o->localScale.x < 1.05f) backDown = true;
        }
        EXPECT_TRUE(reachedMax);
        EXPECT_EQ(backDown, continuous);
        EXPECT_EQ(tw->isAnimating, continuous);
        o->Destroy();
        RunFrames(1);
    }
}

TEST_F(AutoTweenTest2, GoesAtHalfPaceOnAHalfSpeedClockAndHoldsOnAPausedOne) {
    auto pulse = [](GameObject* o) {
        auto* tw = o->AddComponent<AutoTween>();
        tw->Continuous = false;
        tw->TweenLimitMax = {2, 2, 1};
        tw->TweenTime = 0.1f;
    };
    GameObject* normal = scene().CreateObject("Normal");
    pulse(normal);
    GameObject* slowed = scene().CreateObject("Slowed");
    // The slow clock belongs to the parent, so the pulse on the child must take its pace from
    // there.
    slowed->OwnClock().SetTimeScale(0.5f);
    GameObject* slow = slowed->CreateChild("Pulse");
    pulse(slow);
    auto step = [this] {
        // One call is exactly one fixed step, which lets the two pulses be compared by step count.
        loop.BeginFrame(0);
        loop.RunFixedStep();
        loop.EndFrame();
    };
    std::vector<float> normalAfter;  // the normal pulse's scale after each step
    for (int i = 0; i < 20; i++) {
        step();
        normalAfter.push_back(normal->localScale.x);
    }
    // Shows the pulse had really grown by its tenth step, so the next comparison is not between
    // two untouched scales.
    EXPECT_GT(normalAfter[9], 1.5f);
    EXPECT_FLOAT_EQ(slow->localScale.x, normalAfter[9]);  // 20 steps of the loop, 10 of its clock
    slowed->OwnClock().SetPaused(true);
    const float held = slow->localScale.x;
    for (int i = 0; i < 10; i++) step();
    EXPECT_FLOAT_EQ(slow->localScale.x, held);
}
