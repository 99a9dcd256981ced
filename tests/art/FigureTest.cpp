#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "CaseTempDir.h"
#include "art/FigureArt.h"

using namespace FigureCatalogue;
namespace fs = std::filesystem;

namespace {
bool IsBall(const uint8_t* p) { return p[3] > 200 && p[0] > 170 && p[1] < 70 && p[2] < 80; }

struct Stats {
    int top = -1, bottom = -1, ballPixels = 0, kitPixels = 0, kitOnClear = 0;
    bool touchesEdge = false;
};

Stats Measure(const Painter& p) {
    Stats s;
    const auto& px = p.Pixels();
    const auto& mask = p.KitMask();
    for (int y = 0; y < p.Height(); y++)
        for (int x = 0; x < p.Width(); x++) {
            size_t i = static_cast<size_t>(y) * p.Width() + x;
            const uint8_t* c = &px[i * 4];
            // The ground shadow is faint; the figure itself is opaque.
            if (c[3] > 128) {
                if (s.top < 0) s.top = y;
                s.bottom = y;
                if (x == 0 || y == 0 || x == p.Width() - 1 || y == p.Height() - 1) s.touchesEdge = true;
            }
            if (IsBall(c)) s.ballPixels++;
            if (mask[i] > 128) {
                s.kitPixels++;
                if (c[3] < 16) s.kitOnClear++;
            }
        }
    return s;
}

std::vector<const Animation*> AllAnimations() {
    std::vector<const Animation*> all;
    for (auto& a : kBatsman) all.push_back(&a);
    for (auto& a : kRunner) all.push_back(&a);
    for (auto& a : kBowler) all.push_back(&a);
    for (auto& a : kKeeper) all.push_back(&a);
    for (auto* t : {&kFielderIdle, &kFielderRun, &kFielderPickUp, &kFielderThrow, &kFielderCatch})
        for (auto& a : *t) all.push_back(&a);
    for (auto& a : kUmpire) all.push_back(&a);
    return all;
}
}  // namespace

TEST(FigureCatalogue, FramesAndEventsMatchWhatTheMatchNeeds) {
    // The run-ups release on frames 15 and 11, the keeper takes on frames 3 and 4.
    EXPECT_GE(kBowler[1].frames, 16);
    EXPECT_GE(kBowler[2].frames, 16);
    EXPECT_GE(kBowler[3].frames, 12);
    EXPECT_GE(kBowler[4].frames, 12);
    EXPECT_EQ(kBowler[1].eventFrame, 15);
    EXPECT_EQ(kBowler[3].eventFrame, 11);
    EXPECT_GE(kKeeper[2].frames, 4);
    EXPECT_GE(kKeeper[3].frames, 5);
    for (int id = 0; id < 19; id++) EXPECT_GT(kBatsman[id].frames, kShotContactFrame[id]) << kBatsman[id].name;
    for (auto& a : kFielderThrow) {
        EXPECT_STREQ(a.eventKey, "ReleaseBall");
        EXPECT_LT(a.eventFrame, a.frames);
    }
    std::set<std::string> folders;
    for (const Animation* a : AllAnimations()) {
        EXPECT_GT(a->frames, 0) << a->name;
        EXPECT_TRUE(folders.insert(a->folder).second) << "two animations share " << a->folder;
        std::string n = a->name;
        bool pick = n.find("_P_") != std::string::npos, cat = n.find("_C_") != std::string::npos;
        bool isPick = std::string(a->folder).find("/PickUp/") != std::string::npos;
        bool isCatch = std::string(a->folder).find("/Catch/") != std::string::npos;
        EXPECT_EQ(pick, isPick) << n;
        EXPECT_EQ(cat, isCatch) << n;
    }
}

// Every frame of every animation: the figure is there, fits its picture, stands on its pivot, and
// its kit mask covers only painted pixels (none at all for the umpire).
TEST(FigureArt, EveryFrameFitsItsPictureAndCarriesItsKit) {
    for (const FigureArt::Job& job : FigureArt::AllJobs()) {
        const Animation& a = *job.anim;
        bool runUp = std::string(a.eventKey) == "release_ball";
        for (int f = 0; f < a.frames; f++) {
            Painter p = FigureArt::DrawFrame(job, f);
            Stats s = Measure(p);
            SCOPED_TRACE(std::string(a.folder) + " frame " + std::to_string(f));
            ASSERT_GE(s.top, 0);
            EXPECT_FALSE(s.touchesEdge);
            EXPECT_EQ(s.kitOnClear, 0);
            if (job.outfit == Outfit::Umpire) EXPECT_EQ(s.kitPixels, 0);
            else EXPECT_GT(s.kitPixels, 40);
            bool airborne = std::string(a.name) == "KeeperKeepJump";
            if ((!runUp || f == a.eventFrame) && !airborne) {
                float pivotRow = a.height * (1 - a.pivotY);
                // Nothing floats above the ground point; a bat or a leg may reach towards us below it.
                EXPECT_GE(s.bottom, pivotRow - 10);
            }
        }
    }
}

// The bowling arm is at its highest when the ball leaves the hand, and the ball is in the hand
// only until then; a fielder's throw likewise lets go on its event frame.
TEST(FigureArt, BallLeavesTheHandOnTheEventFrame) {
    for (const FigureArt::Job& job : FigureArt::AllJobs()) {
        const Animation& a = *job.anim;
        if (a.eventFrame < 0) continue;
        SCOPED_TRACE(a.folder);
        // The body may hide the ball now and then, but not for most of the wind-up.
        int shown = 0;
        for (int f = 0; f < a.frames; f++) {
            Stats s = Measure(FigureArt::DrawFrame(job, f));
            if (f < a.eventFrame) shown += s.ballPixels > 3;
            else EXPECT_EQ(s.ballPixels, 0) << "frame " << f;
        }
        EXPECT_GE(shown * 2, a.eventFrame);
        if (std::string(a.eventKey) != "release_ball") continue;
        // The ground point moves during a run-up, so compare the reach above the feet.
        auto reach = [&](int f) {
            Stats s = Measure(FigureArt::DrawFrame(job, f));
            return s.bottom - s.top;
        };
        for (int f : {a.eventFrame - 4, a.eventFrame + 2}) EXPECT_LT(reach(f) + 8, reach(a.eventFrame)) << "frame " << f;
    }
}

TEST(FigureArt, DrawAllWritesEveryFrameWithItsMask) {
    const fs::path dir = CaseTempDir("runchase-art");  // its own folder: parallel runs must not share it
    fs::remove_all(dir);
    ASSERT_TRUE(FigureArt::DrawAll(dir.string()));
    for (const Animation* a : AllAnimations()) {
        bool kit = std::string(a->folder).find("Umpire") == std::string::npos;
        for (int f = 0; f < a->frames; f++) {
            EXPECT_TRUE(fs::exists(dir / (FramePath(*a, f) + ".png"))) << FramePath(*a, f);
            EXPECT_EQ(fs::exists(dir / (FramePath(*a, f) + ".kit.png")), kit) << FramePath(*a, f);
        }
        EXPECT_FALSE(fs::exists(dir / (FramePath(*a, a->frames) + ".png"))) << a->folder;
    }
    fs::remove_all(dir);
}
