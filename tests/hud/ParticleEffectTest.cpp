/*
 * Runs the celebration ribbons and the pair of glowing rings frame by frame and checks when their
 * pieces appear, move and are reused. A burst takes ribbons from the effect's children, which
 * serve as a pool: finished ones are hidden and thrown again later. Scripted random values and
 * fixed time steps make the flight of a single ribbon predictable.
 */
#include <deque>

#include "EngineFixture.h"
#include "core/GameObject.h"
#include "core/Random.h"
#include "hud/ParticleEffect.h"
#include "ui/Widgets.h"

class ParticleEffectTest : public EngineTest {
protected:
    // The effect is returned before any frame has run, so its pool does not exist yet. The three
    // pictures have widths 10, 11 and 12, which lets a test tell whether a ribbon took the size of
    // its own picture.
    ParticleEffect* MakeEffect(int count) {
        auto* pe = scene().CreateObject("Celebration")->AddComponent<ParticleEffect>();
        pe->ParticlaCount = count;
        for (int i = 0; i < 3; i++) {
            auto s = std::make_shared<Sprite>();
            s->width = 10 + i;
            s->height = 30;
            pe->RibbonSprtes.push_back(s);
        }
        return pe;
    }
};

// A double burst throws the full count from each side and none from the centre, so a count of 5
// gives 10 ribbons. A count of 0 must simply throw nothing.
TEST_F(ParticleEffectTest, RibbonsPerBurst) {
    struct {
        int count;
        bool isDouble;
        int left, centre, right;
    } cases[] = {{5, false, 0, 5, 0}, {5, true, 5, 0, 5}, {0, false, 0, 0, 0}, {0, true, 0, 0, 0}, {1, true, 1, 0, 1}};
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " " << c.isDouble);
        auto* pe = MakeEffect(c.count);
        pe->StartEfect(c.isDouble);
        int left = 0, centre = 0, right = 0;
        for (auto& ch : pe->gameObject()->Children()) {
            if (!ch->IsShownSelf()) continue;  // put away, waiting for a burst
            auto* r = ch->GetComponent<Ribbon>();
            ASSERT_NE(r, nullptr);
            EXPECT_FLOAT_EQ(ch->localPosition.y, -480);
            (ch->localPosition.x < 0 ? left : ch->localPosition.x > 0 ? right : centre)++;
            auto* img = ch->GetComponent<Image>();
            ASSERT_TRUE(img->sprite);
            EXPECT_EQ(img->size.x, static_cast<float>(img->sprite->width));  // sized to its picture
            EXPECT_GE(r->spdY, 15);
            EXPECT_LE(r->spdY, 25);
            EXPECT_GE(ch->localScale.x, 0.8f);
            EXPECT_LE(ch->localScale.x, 1.5f);
        }
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(centre, c.centre);
        EXPECT_EQ(right, c.right);
        pe->gameObject()->Destroy();
        RunFrames(1);
    }
}

TEST_F(ParticleEffectTest, RibbonRisesForTwoSecondsThenFallsAndIsPutAwayForTheNextBurst) {
    auto* pe = MakeEffect(1);
    // colour, then spdX, spdY, spdR, scale, then the picture.
    Random::GetInstance().ScriptInts({2, 0});
    // No sideways speed, upward speed 20, one unit of turn and normal scale, so that just the
    // height and the rotation change in a way worth checking.
    Random::GetInstance().ScriptFloats({0, 20, 1, 1});
    pe->StartEfect(false);
    // No frame has run, so the pool was not made in advance and the burst had to make the ribbon
    // it lacked.
    ASSERT_EQ(pe->gameObject()->Children().size(), 1u);
    GameObject* ribbon = pe->gameObject()->Children()[0].get();
    auto* r = ribbon->GetComponent<Ribbon>();
    EXPECT_EQ(ribbon->GetComponent<Image>()->color, (Color{0, 0, 1, 1}));
    EXPECT_FLOAT_EQ(r->spdY, 20);
    float peak = -1e9f;
    int peakStep = 0;
    // 150 steps of 0.02 s are 3 s, enough to pass the peak at 2 s and begin the fall.
    for (int step = 1; step <= 150; step++) {
        loop.RunFrame(0.02f);
        if (ribbon->localPosition.y > peak) peak = ribbon->localPosition.y, peakStep = step;
    }
    EXPECT_NEAR(peakStep, 100, 1);  // spdY - 10 t turns negative at t = 2 s
    // One unit of turn per step for 150 steps.
    EXPECT_FLOAT_EQ(ribbon->localRotation, 150);
    float lastY = 0;
    for (int step = 0; step < 2000 && ribbon->IsShownSelf(); step++) {
        // Taken before each step, so after the loop it holds the last height at which the ribbon
        // was still visible.
        lastY = ribbon->localPosition.y;
        loop.RunFrame(0.02f);
    }
    EXPECT_FALSE(ribbon->IsShownSelf());
    EXPECT_LT(lastY, -500 + 200);  // it had got down there
    // The next burst throws the same ribbon again, from the start, and makes nothing new.
    const size_t made = pe->gameObject()->Children().size();
    pe->StartEfect(false);
    EXPECT_EQ(pe->gameObject()->Children().size(), made);
    EXPECT_TRUE(ribbon->IsShownSelf());
    EXPECT_FLOAT_EQ(ribbon->localPosition.y, -480);
    EXPECT_FLOAT_EQ(ribbon->localRotation, 0);
    EXPECT_FLOAT_EQ(r->timer, 0);
}

TEST_F(ParticleEffectTest, ASixBeforeTheFirstIsReadyMadeSoABoundaryMakesNoObjects) {
    auto* pe = MakeEffect(24);
    RunFrames(1);  // started: the pool is made
    const size_t made = pe->gameObject()->Children().size();
    // The pool is made for the larger case, a double burst: 24 ribbons from each of two sides.
    EXPECT_EQ(made, 48u);
    pe->StartEfect(true);
    EXPECT_EQ(pe->gameObject()->Children().size(), made);
    EXPECT_EQ((*LastEvent("celebration"))["ribbons"], 48);
}

TEST_F(ParticleEffectTest, RingsTakeTurns) {
    GameObject* o = scene().CreateObject("Glow");
    auto* r1 = o->CreateChild("R1")->AddComponent<Image>();
    auto* r2 = o->CreateChild("R2")->AddComponent<Image>();
    o->SetShown(false);
    auto* be = o->AddComponent<BorderEmitter>();
    be->R1 = r1;
    be->R2 = r2;
    // The object was hidden while the emitter was added, so the rings start with both R1 and R2
    // already set.
    o->SetShown(true);
    EXPECT_FALSE(r2->gameObject()->IsShownSelf());
    // R1 fades out over 20 frames; R2 starts halfway, and halfway through R2 (the frame R1 is
    // hidden) R1 starts again at full opacity and scale 1.
    int r2Shown = 0, r1Restarted = 0;
    float before = 1;
    for (int f = 1; f <= 25; f++) {
        loop.RunFrame(1.0f / 60);
        if (!r2Shown && r2->gameObject()->IsShownSelf()) r2Shown = f;
        if (f == 19) {
            before = r1->color.a;
            EXPECT_GT(r1->gameObject()->localScale.x, 1);
        }
        // A fade lowers the opacity bit by bit, so a jump of more than 0.5 over the previous frame
        // can only be a restart.
        if (!r1Restarted && f > 1 && r1->color.a > before + 0.5f) r1Restarted = f;
        // Updating stops after frame 19, so the restart at frame 20 is measured against the nearly
        // faded ring.
        if (f < 20) before = r1->color.a;
    }
    EXPECT_EQ(r2Shown, 10);
    EXPECT_EQ(r1Restarted, 20);
    EXPECT_TRUE(r1->gameObject()->IsShownSelf());
}
