// The timing of a shot is told by the frame its animation shows when the contact test meets the
// ball (perfectFrame - connectFrame). A swipe lifted at a given game moment must get the same
// timing class for a ball met a given time later, whatever the display's frame rate.
#include <map>

#include "BattingTestScene.h"
#include "art/FigureCatalogue.h"
#include "hud/BallResult.h"

namespace {

// Reads the striker's frame on every fixed step, where the contact test reads it.
class FrameProbe : public Component {
public:
    BatsmanManager* batsman = nullptr;
    std::vector<std::pair<double, int>> seen;  // game time, frame index
protected:
    void FixedStep() override {
        if (batsman && batsman->isPlayingShot && batsman->curBatsmanAnim)
            seen.push_back({Time::GameTime(), batsman->curBatsmanAnim->curIndex});
    }
};

// Swipes the way a finger does between frames: the touch events come in during fixed steps (as
// the bot's do), whatever frame then takes them in. Down 4 steps before the lift, a move 2 steps
// before, and the release at the end of the swipe on step LIFTSTEP.
class StepSwiper : public Component {
public:
    uint64_t liftStep = 0;
    Vec2 from{270, 300}, to{270, 500};
protected:
    void FixedStep() override {
        auto& in = Input::GetInstance();
        const uint64_t n = Time::FixedStepCount();
        if (n + 4 == liftStep) in.PointerDown(0, from);
        if (n + 2 == liftStep) in.PointerMove(0, (from + to) * 0.5f);
        if (n == liftStep) in.PointerUp(0, to);
    }
};

}  // namespace

class FrameRateTiming : public BattingScene {
protected:
    // Timing class of a ball met N fixed steps after the lift, for a lift at a game moment
    // that the display at HZ sees, with a shot swiped from (270, 300) to SWIPETO.
    std::map<int, int> ClassesAfterLift(float hz, int shot, Vec2 swipeTo, double& liftAt) {
        auto* probe = scene().CreateObject("Probe")->AddComponent<FrameProbe>();
        probe->batsman = batsman;
        batsman->Reset();
        Unpause();
        const float frame = 1.0f / hz;
        Input::GetInstance().PointerDown(0, {270, 300});
        RunFrames(1, frame);
        Input::GetInstance().PointerMove(0, swipeTo);
        RunFrames(1, frame);
        Input::GetInstance().PointerUp(0, swipeTo);
        liftAt = Time::GameTime();  // the moment this frame's touches came in
        RunFrames(1, frame);
        EXPECT_EQ(batsman->CurrentAnimId, shot);
        while (Time::GameTime() < liftAt + 0.6) RunFrames(1, frame);
        const int P = FigureCatalogue::kShotContactFrame[static_cast<size_t>(shot)];
        std::map<int, int> classes;
        for (auto [t, index] : probe->seen)
            classes[static_cast<int>((t - liftAt) / Time::kFixedStep + 0.5)] = GamePlayController::TimingFor(P - index);
        probe->gameObject()->Destroy();
        RunFrames(1);
        return classes;
    }
};

TEST_F(FrameRateTiming, ALiftGetsTheSameTimingClassAtEveryFrameRate) {
    batting->SetShotButtonStateSwitch();  // LOFTED -> DEFENSIVE
    batting->SetShotButtonStateSwitch();  // -> GROUNDED
    // A short wind-up of six frames and a long one of nine: the same moments either way.
    const struct {
        int shot;
        Vec2 swipeTo;
    } shots[] = {{BatsmanManager::NORMAL_STRAIGHT_DRIVE, {270, 500}}, {BatsmanManager::NORMAL_PULL, {106, 415}}};
    for (const auto& s : shots) {
        SCOPED_TRACE(s.shot);
        double lift120 = 0;
        const std::map<int, int> reference = ClassesAfterLift(120, s.shot, s.swipeTo, lift120);
        // Met at once the swing is late; met a fifth of a second on it is perfect.
        ASSERT_FALSE(reference.empty());
        EXPECT_EQ(reference.begin()->second, BallResult::LATE);
        ASSERT_TRUE(reference.count(10));
        EXPECT_EQ(reference.at(10), BallResult::PERFECT);
        for (float hz : {30.0f, 60.0f, 90.0f}) {
            SCOPED_TRACE(hz);
            double liftAt = 0;
            const std::map<int, int> classes = ClassesAfterLift(hz, s.shot, s.swipeTo, liftAt);
            int compared = 0;
            for (auto [steps, timing] : classes) {
                if (!reference.count(steps)) continue;
                compared++;
                EXPECT_EQ(timing, reference.at(steps)) << "a ball met " << steps << " steps after the lift";
            }
            EXPECT_GE(compared, 12);
        }
    }
}

// The PERFECT window, as lift moments before a fixed contact step, must not move with the frame
// rate: lifts injected on every step from 30 steps to 1 step before the step the ball is met.
TEST_F(FrameRateTiming, ThePerfectWindowHasTheSameEdgesAtEveryFrameRate) {
    batting->SetShotButtonStateSwitch();  // LOFTED -> DEFENSIVE
    batting->SetShotButtonStateSwitch();  // -> GROUNDED
    const int P = FigureCatalogue::kShotContactFrame[BatsmanManager::NORMAL_STRAIGHT_DRIVE];
    auto windowAt = [&](float hz) {
        // Steps before contact -> timing class of a ball met on that step.
        std::map<int, int> classes;
        for (int before = 1; before <= 30; before++) {
            batsman->Reset();
            Unpause();
            RunFrames(3, 1.0f / hz);
            auto* swiper = scene().CreateObject("Swiper")->AddComponent<StepSwiper>();
            auto* probe = scene().CreateObject("Probe")->AddComponent<FrameProbe>();
            probe->batsman = batsman;
            const uint64_t contact = Time::FixedStepCount() + 40;
            swiper->liftStep = contact - static_cast<uint64_t>(before);
            while (Time::FixedStepCount() < contact + 2) RunFrames(1, 1.0f / hz);
            const double contactAt = static_cast<double>(contact) * Time::kFixedStep;
            for (auto [t, index] : probe->seen)
                if (std::abs(t - contactAt) < 1e-6) classes[before] = GamePlayController::TimingFor(P - index);
            swiper->gameObject()->Destroy();
            probe->gameObject()->Destroy();
            RunFrames(1, 1.0f / hz);
        }
        return classes;
    };
    auto edges = [](const std::map<int, int>& classes) {
        int first = 1000, last = -1;
        for (auto [before, timing] : classes)
            if (timing == BallResult::PERFECT) first = std::min(first, before), last = std::max(last, before);
        return std::pair{first, last};
    };
    const auto reference = windowAt(60);
    const auto [first60, last60] = edges(reference);
    // A lift just before contact is late and one long before is early; PERFECT lies between.
    ASSERT_LT(first60, last60);
    EXPECT_GT(first60, 1);
    EXPECT_LT(last60, 30);
    for (float hz : {30.0f, 90.0f, 120.0f, 144.0f}) {
        SCOPED_TRACE(hz);
        const auto classes = windowAt(hz);
        // Lifts are a step (20 ms) apart, so equal edges in steps are within 10 ms of each other.
        EXPECT_EQ(edges(classes), std::pair(first60, last60));
        // Every lift gets the class it gets at 60 Hz. A release a few steps before contact is
        // taken in by the next frame, which at a slow display may come after the contact step:
        // such a lift plays too late to be met, and is late at any rate.
        for (auto [before, timing] : reference) {
            if (!classes.count(before)) {
                EXPECT_LT(before, first60) << "a lift " << before << " steps before contact was not met";
                continue;
            }
            EXPECT_EQ(classes.at(before), timing) << "lifted " << before << " steps before contact";
        }
        for (auto [before, timing] : classes) {
            if (!reference.count(before)) {
                EXPECT_EQ(timing, BallResult::LATE) << before;
            }
        }
    }
}
