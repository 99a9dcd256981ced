// runchase: reads the command line, picks a backend and runs the game loop.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/Backend.h"
#include "scenes/GameScenes.h"

namespace {
void Usage() {
    std::fprintf(stderr,
                 "usage: runchase [--headless] [--seed N] [--data-dir DIR] [--legacy-root DIR]\n"
                 "                [--script FILE] [--log FILE|-] [--max-game-seconds S]\n"
                 "                [--screenshot T FILE] [--match BAT BOWL] [--autoplay] [--app-id ID]\n"
                 "                [--set KEY=VALUE]...\n");
}
bool ParseNumber(const char* text, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end && *end == '\0' && end != text;
}
}  // namespace

int main(int argc, char** argv) {
    RunOptions options;
    GameSetup setup;
    for (int i = 1; i < argc; i++) {
        std::string a = argv[i];
        auto need = [&](int count) {
            if (i + count >= argc) {
                std::fprintf(stderr, "runchase: %s needs %d value(s)\n", a.c_str(), count);
                Usage();
                std::exit(2);
            }
        };
        double n = 0;
        if (a == "--headless") options.headless = true;
        else if (a == "--autoplay") setup.autoplay = true;
        else if (a == "--seed") {
            need(1);
            if (!ParseNumber(argv[++i], n) || n < 0) { std::fprintf(stderr, "runchase: bad seed %s\n", argv[i]); return 2; }
            options.seed = static_cast<uint64_t>(n);
            options.seeded = true;
        } else if (a == "--data-dir") { need(1); setup.dataDir = argv[++i]; }
        else if (a == "--legacy-root") { need(1); setup.legacyRoot = argv[++i]; }
        else if (a == "--app-id") { need(1); setup.appId = argv[++i]; }
        else if (a == "--script") { need(1); options.scriptFile = argv[++i]; }
        else if (a == "--log") { need(1); options.logFile = argv[++i]; }
        else if (a == "--max-game-seconds") {
            need(1);
            if (!ParseNumber(argv[++i], n) || n < 0) { std::fprintf(stderr, "runchase: bad seconds %s\n", argv[i]); return 2; }
            options.maxGameSeconds = n;
        } else if (a == "--screenshot") {
            need(2);
            if (!ParseNumber(argv[++i], n) || n < 0) { std::fprintf(stderr, "runchase: bad time %s\n", argv[i]); return 2; }
            options.screenshots.push_back({n, argv[++i]});
        } else if (a == "--match") {
            need(2);
            setup.matchBat = argv[++i];
            setup.matchBowl = argv[++i];
        } else if (a == "--set") {
            need(1);
            std::string kv = argv[++i];
            auto eq = kv.find('=');
            if (eq == std::string::npos || eq == 0) {
                std::fprintf(stderr, "runchase: --set takes KEY=VALUE, not %s\n", kv.c_str());
                return 2;
            }
            setup.settings[kv.substr(0, eq)] = kv.substr(eq + 1);
        } else if (a == "--help" || a == "-h") {
            Usage();
            return 0;
        } else {
            std::fprintf(stderr, "runchase: unknown argument %s\n", a.c_str());
            Usage();
            return 2;
        }
    }
    if (!SetUpGame(setup, argv[0], options)) return 2;
    return RunGame(options);
}
