// The figures of the performance table, each taken in a process of its own so that CPU time and
// peak memory belong to that run alone:
//   - whole-process headless speed and peak RSS (the real binary: an autoplayed match run and the
//     idle menu);
//   - the window build (SDL's offscreen driver here): CPU per wall second on the idle menu and peak
//     RSS over a match, against a bare SDL loop drawing a comparable frame (a field, 60 sprites,
//     20 texts) paced to the same rate;
//   - a match frame against the bare loop's frame, both unpaced with the GPU work finished each
//     frame (median), and the first match frames in the window.
// Usage: runchase_windowbench [WINDOW_SECONDS (20)] [FRAMES (600)] [ROUNDS (3)]
#include <SDL.h>
#include <SDL_ttf.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "BenchDir.h"
#include "platform/GameLoop.h"
#include "core/Random.h"
#include "core/Registry.h"
#include "core/Scene.h"
#include "core/Time.h"
#include "platform/Application.h"
#include "platform/Backend.h"
#include "resources/Resources.h"
#include "scenes/GameScenes.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

struct Usage {
    double wall = 0, cpu = 0;
    long peakKb = 0;
    int status = -1;
    std::string out;  // what the child wrote
};

Usage Reap(pid_t pid, int readFd, Clock::time_point t0) {
    Usage u;
    char buf[4096];
    ssize_t n;
    if (readFd >= 0) {
        while ((n = read(readFd, buf, sizeof buf)) > 0) u.out.append(buf, static_cast<size_t>(n));
        close(readFd);
    }
    struct rusage ru {};
    wait4(pid, &u.status, 0, &ru);
    u.wall = Seconds(t0, Clock::now());
    u.cpu = ru.ru_utime.tv_sec + ru.ru_utime.tv_usec * 1e-6 + ru.ru_stime.tv_sec + ru.ru_stime.tv_usec * 1e-6;
    u.peakKb = ru.ru_maxrss;
    return u;
}

// Runs BODY in a child process; what it returns comes back in Usage::out.
Usage InChild(const std::function<std::string()>& body) {
    std::fflush(stdout);
    int fds[2];
    if (pipe(fds) != 0) return {};
    auto t0 = Clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        std::string out = body();
        if (write(fds[1], out.data(), out.size()) < 0) _exit(1);
        _exit(0);
    }
    close(fds[1]);
    return Reap(pid, fds[0], t0);
}

// Runs the game binary with ARGS (stdout and stderr dropped).
Usage RunBinary(const std::vector<std::string>& args) {
    std::fflush(stdout);
    auto t0 = Clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv;
        static std::string bin = RUNCHASE_BENCH_BINARY;
        argv.push_back(bin.data());
        for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        execv(bin.c_str(), argv.data());
        _exit(127);
    }
    return Reap(pid, -1, t0);
}

std::vector<std::string> GameArgs(const std::string& what, bool headless, bool match, double gameSeconds) {
    const std::string dir = FreshBenchDir(what);
    std::vector<std::string> a = {"--data-dir", dir, "--legacy-root", dir + "/legacy/", "--seed", "7",
                                  "--set", "ads-fill=missing", "--max-game-seconds", std::to_string(gameSeconds)};
    if (headless) a.insert(a.begin(), "--headless");
    if (match) {
        for (const char* s : {"--match", "KKR", "MI", "--autoplay", "--set", "match-repeat=1000000"}) a.push_back(s);
    }
    return a;
}

void FinishGpu() {
    using Fn = void (*)();
    static Fn finish = reinterpret_cast<Fn>(SDL_GL_GetProcAddress("glFinish"));
    if (finish && SDL_GL_GetCurrentContext()) finish();
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A bare SDL loop: a field, 60 sprites and 20 texts a frame, drawn the plain way. FRAMES > 0
// runs that many frames unpaced with the GPU finished each frame and returns their median in ms;
// otherwise it runs SECONDS of wall time paced like the game's window.
std::string BareLoop(int frames, double seconds) {
    SDL_Init(SDL_INIT_VIDEO);
    TTF_Init();
    SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, SDL_WINDOW_RESIZABLE);
    SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (!r) return "no renderer";
    auto makeTexture = [&](int tw, int th, auto pixel) {
        std::vector<uint32_t> px(static_cast<size_t>(tw) * th);
        for (int y = 0; y < th; y++)
            for (int x = 0; x < tw; x++) px[static_cast<size_t>(y) * tw + x] = pixel(x, y);
        SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, tw, th);
        SDL_UpdateTexture(t, nullptr, px.data(), tw * 4);
        return t;
    };
    SDL_Texture* field = makeTexture(540, 960, [](int, int y) { return (y / 160) % 2 ? 0xff3a9a42u : 0xff2f8a3au; });
    SDL_SetTextureBlendMode(field, SDL_BLENDMODE_NONE);
    SDL_Texture* figure = makeTexture(48, 72, [](int x, int y) {
        float dx = (x - 24) / 24.0f, dy = (y - 36) / 36.0f;
        return dx * dx + dy * dy < 1 ? 0xffe0d0c0u : 0x00000000u;
    });
    SDL_SetTextureBlendMode(figure, SDL_BLENDMODE_BLEND);
    std::vector<SDL_Texture*> texts;
    const std::string font = Resources::Root() + "/Fonts/DejaVuSans.ttf";
    if (TTF_Font* f = TTF_OpenFont(font.c_str(), 28)) {
        for (int i = 0; i < 20; i++) {
            std::string s = "Score " + std::to_string(i * 7) + "/" + std::to_string(i % 10);
            if (SDL_Surface* surf = TTF_RenderUTF8_Blended(f, s.c_str(), {255, 255, 255, 255})) {
                texts.push_back(SDL_CreateTextureFromSurface(r, surf));
                SDL_FreeSurface(surf);
            }
        }
        TTF_CloseFont(f);
    }
    FramePacer pacer(frames > 0 ? 0 : 60);
    std::vector<double> ms;
    auto start = Clock::now();
    for (int i = 0; frames > 0 ? i < frames : Seconds(start, Clock::now()) < seconds; i++) {
        auto t0 = Clock::now();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        SDL_RenderCopy(r, field, nullptr, nullptr);
        for (int k = 0; k < 60; k++) {
            SDL_FRect d{static_cast<float>((k * 53 + i) % 500), static_cast<float>((k * 97 + i / 2) % 900), 48, 72};
            SDL_RenderCopyF(r, figure, nullptr, &d);
        }
        for (size_t k = 0; k < texts.size(); k++) {
            int tw = 0, th = 0;
            SDL_QueryTexture(texts[k], nullptr, nullptr, &tw, &th);
            SDL_Rect d{10 + static_cast<int>(k % 2) * 270, 10 + static_cast<int>(k / 2) * 90, tw, th};
            SDL_RenderCopy(r, texts[k], nullptr, &d);
        }
        SDL_RenderPresent(r);
        if (frames > 0) {
            FinishGpu();
            ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        } else if (double sleep = pacer.AfterPresent(Seconds(start, Clock::now())); sleep > 0) {
            std::this_thread::sleep_for(std::chrono::duration<double>(sleep));
        }
    }
    return std::to_string(Median(ms));
}

// The game in the window backend, unpaced: the first match frames (the one that builds the scene
// and the next, each with its present) and the median of FRAMES match frames, GPU finished.
std::string GameFrames(const char* argv0, int frames) {
    const std::string dir = FreshBenchDir("window-frames");
    GameSetup setup;
    setup.dataDir = dir;
    setup.legacyRoot = dir + "/legacy/";
    setup.matchBat = "KKR";
    setup.matchBowl = "MI";
    setup.autoplay = true;
    setup.settings["ads-fill"] = "missing";
    setup.settings["match-repeat"] = "1000000";
    setup.settings.insert_or_assign("max-fps", std::string("0"));
    RunOptions options;
    if (!SetUpGame(setup, argv0, options)) return "setup failed";
    Random::GetInstance().Seed(7);
    auto backend = MakeWindowBackend(540, 960, "bench");
    if (!backend) return "no window";
    options.beforeFirstScene();
    SceneManager::GetInstance().LoadScene(options.firstScene);
    GameLoop loop;
    auto frame = [&] {
        auto t0 = Clock::now();
        backend->Pump();
        loop.RunFrame(1.0f / 60.0f);
        backend->Present();
        FinishGpu();
        return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    };
    auto inMatch = [] { return SceneManager::GetInstance().Active() && SceneManager::GetInstance().Active()->Name() == "Game"; };
    double loadMs = 0;
    for (int i = 0; i < 100000 && !inMatch(); i++) loadMs = frame();
    double nextMs = frame();
    for (int i = 0; i < 60; i++) frame();
    std::vector<double> ms;
    for (int i = 0; i < frames; i++) ms.push_back(frame());
    char out[160];
    std::snprintf(out, sizeof out, "%f %f %f", loadMs, nextMs, Median(ms));
    backend.reset();
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("RUNCHASE_RESOURCES", RUNCHASE_BENCH_RESOURCES, 0);
    Resources::SetRoot(RUNCHASE_BENCH_RESOURCES);
    const double windowSeconds = argc > 1 ? std::atof(argv[1]) : 20.0;
    const int frames = argc > 2 ? std::atoi(argv[2]) : 600;
    const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 3;
    const char* driver = getenv("SDL_VIDEODRIVER");

    Usage hm = RunBinary(GameArgs("p1", true, true, 600));
    std::printf("headless autoplayed challenges, whole process: %.0f game s per wall s; peak RSS %.1f MB\n",
                600 / hm.wall, hm.peakKb / 1024.0);
    Usage hi = RunBinary(GameArgs("p2", true, false, 3000));
    std::printf("headless idle menu, whole process: %.0f game s per wall s; peak RSS %.1f MB\n", 3000 / hi.wall,
                hi.peakKb / 1024.0);

    std::printf("window (%s driver), paced runs of %.0f s:\n", driver ? driver : "default", windowSeconds);
    Usage bare = InChild([&] { return BareLoop(0, windowSeconds); });
    Usage menu = RunBinary(GameArgs("p3", false, false, windowSeconds));
    Usage match = RunBinary(GameArgs("p4", false, true, windowSeconds));
    std::printf("  bare loop at 60 Hz: %.3f cores, peak RSS %.1f MB\n", bare.cpu / bare.wall, bare.peakKb / 1024.0);
    std::printf("  idle menu: %.3f cores (%.2fx the bare loop), peak RSS %.1f MB\n", menu.cpu / menu.wall,
                (menu.cpu / menu.wall) / (bare.cpu / bare.wall), menu.peakKb / 1024.0);
    std::printf("  autoplayed match: %.3f cores, peak RSS %.1f MB (%.2fx the bare loop's); game time kept %.0f %% of wall time\n",
                match.cpu / match.wall, match.peakKb / 1024.0, static_cast<double>(match.peakKb) / bare.peakKb,
                100.0 * windowSeconds / match.wall);

    // Rounds alternate the two, so that a busy machine weighs on both alike; the medians of the
    // rounds are reported.
    std::vector<double> bareMs, gameMs, loadMs, nextMs;
    for (int round = 0; round < rounds; round++) {
        Usage bareFrames = InChild([&] { return BareLoop(frames, 0); });
        Usage gameFrames = InChild([&] { return GameFrames(argv[0], frames); });
        double load = 0, next = 0, game = 0;
        std::sscanf(gameFrames.out.c_str(), "%lf %lf %lf", &load, &next, &game);
        bareMs.push_back(std::atof(bareFrames.out.c_str()));
        gameMs.push_back(game);
        loadMs.push_back(load);
        nextMs.push_back(next);
    }
    const double bareFrame = Median(bareMs), gameFrame = Median(gameMs);
    std::printf("unpaced, GPU finished each frame, median of %d frames, median of %d rounds: match frame %.3f ms, "
                "bare loop frame %.3f ms, ratio %.2f\n",
                frames, rounds, gameFrame, bareFrame, bareFrame > 0 ? gameFrame / bareFrame : 0.0);
    std::printf("first match frames in the window: %.1f ms (the frame that builds the scene), %.1f ms (the next); "
                "worst round %.1f ms\n",
                Median(loadMs), Median(nextMs), std::max(*std::max_element(loadMs.begin(), loadMs.end()),
                                                        *std::max_element(nextMs.begin(), nextMs.end())));
    return 0;
}
