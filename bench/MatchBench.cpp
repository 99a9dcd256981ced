// A headless match under the autoplay bot: the time of the first match frames, game seconds per
// wall second once the scene is up, the cost of one fixed step with the whole match scene (median
// and p99), and how many fixed steps and frames allocate once the match has run a second: on
// the C heap, so every malloc counts, whoever makes it (the game, the standard library, SQLite).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "BenchDir.h"
#include "CountedHeap.h"  // how many allocations a fixed step makes
#include "automation/EventLog.h"
#include "platform/GameLoop.h"
#include "core/Random.h"
#include "core/Registry.h"
#include "core/Scene.h"
#include "core/Time.h"
#include "platform/Application.h"
#include "platform/Backend.h"
#include "prefs/SqliteMemory.h"
#include "resources/Resources.h"
#include "scenes/GameScenes.h"

using Clock = std::chrono::steady_clock;

int main(int argc, char** argv) {
    setenv("RUNCHASE_RESOURCES", RUNCHASE_BENCH_RESOURCES, 0);
    const double gameSeconds = argc > 1 ? std::atof(argv[1]) : 600.0;
    // --check: exit 1 when a match step or frame of the second half allocates other than for an
    // event name's first entry (the test that holds the steady state at no allocation).
    // --log: the event log written (to /dev/null), as a run with --log writes it.
    // --where: the call stack of every allocation in the second half's match frames, to stderr.
    bool check = false, logged = false, where = false;
    for (int i = 2; i < argc; i++) {
        check = check || std::string(argv[i]) == "--check";
        logged = logged || std::string(argv[i]) == "--log";
        where = where || std::string(argv[i]) == "--where";
    }
    const EventLog& events = EventLog::GetInstance();
    const std::string dir = FreshBenchDir("match");
    GameSetup setup;
    setup.dataDir = dir;
    setup.legacyRoot = dir + "/legacy/";
    setup.matchBat = "KKR";
    setup.matchBowl = "MI";
    setup.autoplay = true;
    setup.settings["ads-fill"] = "missing";
    setup.settings["match-repeat"] = "1000000";  // challenge after challenge
    RunOptions options;
    if (!SetUpGame(setup, argv[0], options)) return 1;
    options.beforeFirstScene();
    Application::GetInstance().headless = true;
    // As the game runs: events are counted, their fields built only for a log file.
    EventLog::GetInstance().KeepRecent(false);
    if (logged && !EventLog::GetInstance().OpenOutput("/dev/null")) return 1;
    Random::GetInstance().Seed(7);
    SceneManager::GetInstance().LoadScene(options.firstScene);

    GameLoop loop;
    // Into the match first: the splash and the menu are not timed; the frame that builds the
    // match scene and the one after it are.
    auto inMatch = [] { return SceneManager::GetInstance().Active() && SceneManager::GetInstance().Active()->Name() == "Game"; };
    double loadMs = 0, firstMs = 0;
    while (!inMatch()) {
        auto f0 = Clock::now();
        loop.RunFrame(1.0f / 60.0f);
        loadMs = std::chrono::duration<double, std::milli>(Clock::now() - f0).count();
    }
    auto f0 = Clock::now();
    loop.RunFrame(1.0f / 60.0f);
    firstMs = std::chrono::duration<double, std::milli>(Clock::now() - f0).count();
    std::printf("first match frames: %.2f ms (the frame that builds the scene), %.2f ms (the next)\n", loadMs, firstMs);

    std::vector<double> stepMs;
    size_t stepAllocations = 0, stepsWithAllocations = 0, warmSteps = 0;
    size_t frames = 0, framesWithAllocations = 0, frameAllocations = 0, warmFrames = 0;
    // In the second half's match steps and frames: by then every pool, list and name table the
    // game has is filled, so what is left recurs.
    size_t lateAllocations = 0, recurring = 0;
    // Rebuilds after a scene's first frame (a challenge after another loads the scene anew).
    const Scene* counted = SceneManager::GetInstance().Active();
    uint64_t countedRebuilds = counted->Rebuilds(), laterRebuilds = 0;
    stepMs.reserve(static_cast<size_t>(gameSeconds / Time::kFixedStep) + 16);
    const double start = Time::GameTime();
    double matchStart = start;
    auto t0 = Clock::now();
    while (Time::GameTime() - start < gameSeconds) {
        size_t frameBefore = allocations, inSteps = 0;
        const size_t namesBefore = events.Names();
        int steps = loop.BeginFrame(1.0f / 60.0f);  // a pending scene load happens here
        // Allocations are counted once the match scene has run a second (pools and lists fill
        // first); the menus between challenges and the frames that load a scene are not match frames.
        const Scene* active = SceneManager::GetInstance().Active();
        if (active != counted) matchStart = Time::GameTime();
        const bool warm = active == counted && inMatch() && Time::GameTime() - matchStart >= 1.0;
        // Traced from the steps on (a frame's input comes before it is known to be warm).
        traceAllocations = where && warm && Time::GameTime() - start >= gameSeconds / 2;
        for (int i = 0; i < steps; i++) {
            const size_t before = allocations, names = events.Names();
            auto s0 = Clock::now();
            loop.RunFixedStep();
            stepMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - s0).count());
            inSteps += allocations - before;
            if (!warm) continue;
            warmSteps++;
            stepAllocations += allocations - before;
            if (allocations != before) stepsWithAllocations++;
            if (Time::GameTime() - start < gameSeconds / 2) continue;
            lateAllocations += allocations - before;
            if (events.Names() == names) recurring += allocations - before;
        }
        loop.EndFrame();
        traceAllocations = false;
        frames++;
        if (active == counted && active->Rebuilds() >= countedRebuilds) laterRebuilds += active->Rebuilds() - countedRebuilds;
        counted = active;
        countedRebuilds = active->Rebuilds();
        if (!warm) continue;
        warmFrames++;
        const size_t outside = allocations - frameBefore - inSteps;  // input, frame updates, sequences, reaping
        frameAllocations += outside;
        if (outside) framesWithAllocations++;
        if (Time::GameTime() - start < gameSeconds / 2) continue;
        lateAllocations += outside;
        if (events.Names() == namesBefore) recurring += outside;
    }
    traceAllocations = false;
    const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    std::sort(stepMs.begin(), stepMs.end());
    std::printf("headless matches under autoplay: %.0f game seconds per wall second (%.0f game s)\n",
                gameSeconds / wall, gameSeconds);
    std::printf("one fixed step with the whole scene: median %.4f ms, p99 %.4f ms over %zu steps\n",
                stepMs[stepMs.size() / 2], stepMs[std::min(stepMs.size() - 1, stepMs.size() * 99 / 100)],
                stepMs.size());
    std::printf("after the first second: %zu heap allocations in %zu of %zu fixed steps (%.2f %%)\n",
                stepAllocations, stepsWithAllocations, warmSteps, 100.0 * stepsWithAllocations / std::max<size_t>(1, warmSteps));
    std::printf("after the first second: %zu heap allocations outside the steps in %zu of %zu frames (%.2f %%)\n",
                frameAllocations, framesWithAllocations, warmFrames, 100.0 * framesWithAllocations / std::max<size_t>(1, warmFrames));
    std::printf("pass lists rebuilt %.2f times a game minute after a scene's first frame (%llu in all); %llu pictures decoded\n",
                60.0 * static_cast<double>(laterRebuilds) / gameSeconds, static_cast<unsigned long long>(laterRebuilds),
                static_cast<unsigned long long>(Sprite::Decodes()));
    std::printf("second half: %zu heap allocations in match steps and frames, %zu of them not for an event name's first entry\n",
                lateAllocations, recurring);
    const SqliteMemory::Stats sqlite = SqliteMemory::Current();
    const size_t chunks = sqlite.reserved / SqliteMemory::kChunk;
    std::printf("SQLite's own allocator: %zu kB reserved in %zu chunks, %zu blocks too large for it taken from the C heap\n",
                sqlite.reserved / 1024, chunks, sqlite.heapCalls - chunks);
    Registry::ResetAll();
    return check && recurring ? 1 : 0;
}
