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
