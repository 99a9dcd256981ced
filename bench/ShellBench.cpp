// How fast the game runs headless (game seconds per wall second) through the splash and an idle
// menu, and what one frame costs on the SDL backend (under SDL_VIDEODRIVER=offscreen in CI).
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchDir.h"
#include "platform/GameLoop.h"
#include "core/Registry.h"
#include "core/Scene.h"
#include "core/Time.h"
#include "platform/Application.h"
#include "platform/Backend.h"
#include "scenes/GameScenes.h"

namespace {

using Clock = std::chrono::steady_clock;

// Both runs share one process, so the singletons and the clock left by the run before are cleared
// first. HeadlessSpeed depends on this: it compares GameTime with its target directly, without
// subtracting a start time.
void StartGame(const char* argv0, const std::string& what) {
    Registry::ResetAll();
    Time::Reset();
    const std::string dir = FreshBenchDir(what);
    GameSetup setup;
    setup.dataDir = dir;
    setup.legacyRoot = dir + "/legacy/";
    RunOptions options;
    SetUpGame(setup, argv0, options);
    options.beforeFirstScene();
    SceneManager::GetInstance().LoadScene(options.firstScene);
}

// Runs until the game clock, not the wall clock, reaches the target, so a faster machine only
// shortens the wall time: 600 game seconds done in 2 wall seconds give 300.
double HeadlessSpeed(const char* argv0, double gameSeconds) {
    StartGame(argv0, "headless");
    Application::GetInstance().headless = true;
    auto backend = MakeHeadlessBackend();
    GameLoop loop;
    auto t0 = Clock::now();
    while (Time::GameTime() < gameSeconds) {
        backend->Pump();
        loop.RunFrame(backend->FrameSeconds());
    }
    double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    return gameSeconds / wall;
}

struct FrameCost {
    double median, p99;
    int frames;
};

// Returns false and leaves OUT untouched when no window backend can be made.
bool WindowFrameCost(const char* argv0, int frames, FrameCost& out) {
    StartGame(argv0, "window");
    Application::GetInstance().settings.insert_or_assign("max-fps", std::string("0"));  // the cost of a frame, not the pacing
    auto backend = MakeWindowBackend(540, 960, "bench");
    if (!backend) return false;
    GameLoop loop;
    std::vector<double> ms;
    ms.reserve(static_cast<size_t>(frames));
    for (int i = 0; i < frames; i++) {
        // The timing spans input, update and present. Each frame advances the game by the same
        // 1/60 s however long it took, so 600 frames cover about 10 game seconds from the first
        // scene on, loading included.
        auto t0 = Clock::now();
        backend->Pump();
        loop.RunFrame(1.0f / 60.0f);
        backend->Present();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    // Of 600 sorted times, the median is entry 300 and p99 is entry 594, which leaves five slower
    // frames above it.
    out = {ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 99 / 100)], frames};
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // The final 0 keeps a value already set in the environment.
    setenv("RUNCHASE_RESOURCES", RUNCHASE_BENCH_RESOURCES, 0);
    double seconds = argc > 1 ? std::atof(argv[1]) : 600.0;
    int frames = argc > 2 ? std::atoi(argv[2]) : 600;
    double speed = HeadlessSpeed(argv[0], seconds);
    std::printf("headless, splash then idle menu: %.0f game seconds per wall second (%.0f game s)\n", speed,
                seconds);
    FrameCost cost{};
    // Having no window is reported but still exits with 0, so the headless figure stands by
    // itself.
    if (WindowFrameCost(argv[0], frames, cost))
        std::printf("SDL backend (%s driver), 540 x 960: frame median %.3f ms, p99 %.3f ms over %d frames\n",
                    SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?", cost.median, cost.p99,
                    cost.frames);
    else
        std::printf("SDL backend: no window could be opened\n");
    Registry::ResetAll();
    return 0;
}
