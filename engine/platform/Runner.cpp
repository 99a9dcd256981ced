#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "audio/Audio.h"
#include "automation/EventLog.h"
#include "automation/Flow.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Scene.h"
#include "core/Time.h"
#include "platform/Application.h"
#include "platform/Backend.h"
#include "platform/FolderLock.h"
#include "platform/GameLoop.h"
#include "platform/MainLoop.h"
#include "prefs/PlayerPrefs.h"

int RunGame(const RunOptions& options) {
    auto& app = Application::GetInstance();
    app.headless = options.headless;
    // Two games on one folder would each save their own counts over the other's. The lock is held
    // until the process ends (the kernel lets go of it then), so the store closes under it.
    static FolderLock& folderLock = *new FolderLock;
    if (!options.lockDir.empty()) {
        const FolderLock::Result taken = folderLock.Take(options.lockDir);
        if (taken == FolderLock::Result::Held) {
            const std::string text = "another Run Chase is using " + options.lockDir;
            std::fprintf(stderr, "runchase: %s\n", Log::ValidUtf8(text).c_str());
            if (!options.headless)
                SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Run Chase Cricket", Log::ValidUtf8(text).c_str(), nullptr);
            return 3;
        }
        if (taken == FolderLock::Result::Unlockable)
            Log::Warn("runchase: cannot lock the data folder (" + folderLock.Problem() +
                      "); a second game on it would not be stopped");
    }
    // The game reads events back only by their counts (flows wait on them): fields are built only
    // for a log output.
    EventLog::GetInstance().KeepRecent(false);
    if (!options.logFile.empty() && !EventLog::GetInstance().OpenOutput(options.logFile)) return 2;
    if (options.seeded) Random::GetInstance().Seed(options.seed);

    std::unique_ptr<Backend> backend;
    std::unique_ptr<FlowRunner> flow;
    if (!options.scriptFile.empty()) {
        // A folder opens as a stream on some systems and reads as nothing: it is no script.
        std::error_code ec;
        std::ifstream in;
        if (std::filesystem::is_regular_file(options.scriptFile, ec)) in.open(options.scriptFile);
        std::stringstream text;
        if (!in.is_open() || !(text << in.rdbuf() || in.peek() == std::char_traits<char>::eof())) {
            std::fprintf(stderr, "runchase: cannot read flow script %s\n", Log::Printable(options.scriptFile).c_str());
            return 2;
        }
        FlowScript script;
        std::string error;
        if (!FlowScript::Parse(text.str(), script, error)) {
            std::fprintf(stderr, "runchase: %s: %s\n", Log::Printable(options.scriptFile).c_str(), error.c_str());
            return 2;
        }
        FlowHost host;
        host.takeScreenshot = [&backend](const std::string& f) { return backend && backend->Screenshot(f); };
        host.setAway = [&app](bool away) { app.SetAway(away); };
        host.setFocused = [&app](bool focused) { app.SetFocused(focused); };
        host.playerHere = [&app] { return app.PlayerHere(); };
        host.quit = [&app] { app.Quit(); };
        flow = std::make_unique<FlowRunner>(std::move(script), std::move(host));
        app.scripted = true;
    }

    backend = options.headless ? MakeHeadlessBackend() : MakeWindowBackend(540, 960, "Run Chase Cricket", options.launchColour);
    if (!backend) {
        std::fprintf(stderr, "runchase: no window could be opened (try --headless)\n");
        return 2;
    }

    if (options.beforeFirstScene) options.beforeFirstScene();

    GameLoop loop;
    if (flow) loop.beforeInput = [&] { flow->Tick(); };
    auto& scenes = SceneManager::GetInstance();
    EventLog::FollowSceneLoads();
    scenes.LoadScene(options.firstScene);

    size_t nextShot = 0;
    auto shots = options.screenshots;
    std::sort(shots.begin(), shots.end(), [](auto& a, auto& b) { return a.time < b.time; });
    int code = 0;
    // True when the flow is over: finished, or failed (the exit code says so).
    auto flowOver = [&] {
        if (!flow) return false;
        if (flow->GetStatus() == FlowRunner::Status::Failed) {
            std::fprintf(stderr, "runchase: %s\n", flow->Message().c_str());
            code = 1;
            return true;
        }
        return flow->GetStatus() == FlowRunner::Status::Finished;
    };
    // One frame; false when the run is over.
    auto frame = [&]() -> bool {
        if (app.QuitRequested() || !backend->Pump()) return false;
        if (backend->Suspended()) return true;  // minimized: no frame, no game time
        if (!app.PlayerHere()) {
            // No game time while the player is away; the frame clock is kept current so that the
            // time away never counts. A flow goes on (its `leave` brings the player back).
            backend->FrameSeconds();
            if (flow) flow->Tick();
            if (flowOver() || app.QuitRequested()) return false;
            if (!options.headless && !app.Away()) backend->Present();
            return true;
        }
        loop.RunFrame(backend->FrameSeconds());
        while (nextShot < shots.size() && Time::GameTime() + 1e-9 >= shots[nextShot].time) {
            // As the flow verb does: a picture asked for and not made fails the run.
            if (!backend->Screenshot(shots[nextShot].file)) {
                const std::string file = Log::Printable(shots[nextShot].file);
                std::fprintf(stderr, "runchase: --screenshot %g %s: cannot write screenshot %s\n",
                             shots[nextShot].time, file.c_str(), file.c_str());
                code = 1;
            }
            nextShot++;
        }
        if (code != 0 || flowOver()) return false;
        if (options.maxGameSeconds >= 0 && Time::GameTime() + 1e-9 >= options.maxGameSeconds) return false;
        if (!options.headless) backend->Present();
        return true;
    };
    auto finish = [&] {
        // Leaving the game is a moment to keep what changed, as a phone does when the app goes away.
        if (PlayerPrefs::GetInstance().PendingCount() > 0) PlayerPrefs::GetInstance().Save();
        EventLog::GetInstance().Emit("run_ended", {{"exit", code}});
        scenes.UnloadAll();
        return code;
    };
    // Once more from the first scene, for a page whose player chose PLAY AGAIN after quitting. (In a
    // browser RunFrames never returns and the stack is kept, so these locals live with the page.)
    auto again = [&] {
        app.CancelQuit();
        code = 0;
        EventLog::GetInstance().Emit("run_again", {});
        scenes.LoadScene(options.firstScene);
    };
    return RunFrames(frame, finish, again);
}
