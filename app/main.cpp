// runchase: reads the command line, picks a backend and runs the game loop.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "automation/Flow.h"
#include "core/Log.h"
#include "platform/Backend.h"
#include "scenes/GameScenes.h"

namespace {
// Turns the arguments into a RunOptions and a GameSetup in one left-to-right pass, then hands both
// to SetUpGame and, if that succeeds, to RunGame, whose result becomes the exit code. Each flag
// that takes values checks that enough arguments remain and advances the index past them. A
// malformed argument ends the program with code 2 before any setup starts. Repeating a flag
// overwrites its earlier value, except that screenshots accumulate and settings are kept per key.
void Usage() {
    std::fprintf(stderr,
                 "usage: runchase [--headless] [--seed N] [--data-dir DIR] [--legacy-root DIR]\n"
                 "                [--script FILE] [--log FILE|-] [--max-game-seconds S]\n"
                 "                [--screenshot T FILE] [--match BAT BOWL] [--autoplay] [--app-id ID]\n"
                 "                [--code CODE] [--nets] [--set KEY=VALUE]...\n");
}
// A number of game seconds: finite, from 0 to a day (as in flow scripts).
bool ParseSeconds(const char* text, double& out) {
    // The range is tested only once the parse has succeeded; both ends are accepted.
    return FlowScript::ParseNumber(text, out) && out >= 0 && out <= FlowScript::kMaxSeconds;
}
// A whole unsigned 64-bit decimal integer: no sign, no fraction, no exponent, no overflow.
bool ParseSeed(const char* text, uint64_t& out) {
    // An empty string would pass the digit loop and then parse as seed 0.
    if (!*text) return false;
    // strtoull itself skips leading spaces and accepts a sign, wrapping "-1" to
    // 18446744073709551615, so anything but digits is turned away first.
    for (const char* c = text; *c; c++)
        if (*c < '0' || *c > '9') return false;
    // strtoull sets errno on overflow but does not clear it on success, so an older ERANGE would
    // reject a good seed.
    errno = 0;
    char* end = nullptr;
    unsigned long long v = std::strtoull(text, &end, 10);
    if (errno == ERANGE || *end != '\0') return false;
    out = static_cast<uint64_t>(v);
    return true;
}
// Returns the exit code, so that main can report and leave in one statement.
int Bad(const std::string& flag, const char* value, const char* want) {
    std::fprintf(stderr, "runchase: %s takes %s, not %s\n", flag.c_str(), want, Log::Quoted(value).c_str());
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    RunOptions options;
    GameSetup setup;
    for (int i = 1; i < argc; i++) {
        std::string a = argv[i];
        auto need = [&](int count) {
            // Here i is still at the flag: with "--match A" as the only arguments, argc is 3 and 1
            // + 2 >= 3 fails.
            if (i + count >= argc) {
                std::fprintf(stderr, "runchase: %s needs %d value(s)\n", a.c_str(), count);
                Usage();
                std::exit(2);
            }
        };
        // A flag naming a file or folder takes a value that is not empty.
        auto path = [&]() -> const char* {
            need(1);
            const char* v = argv[++i];
            // Null stands for an empty value; i has moved on either way.
            return *v ? v : nullptr;
        };
        const char* seconds = "a finite number of seconds from 0 to 86400";
        double n = 0;
        if (a == "--headless") options.headless = true;
        else if (a == "--autoplay") setup.autoplay = true;
        else if (a == "--nets") setup.nets = true;
        else if (a == "--seed") {
            need(1);
            if (!ParseSeed(argv[++i], options.seed)) return Bad(a, argv[i], "an unsigned 64-bit integer");
            // Lets an explicit seed be told from the default, whatever its number.
            options.seeded = true;
        } else if (a == "--data-dir" || a == "--legacy-root" || a == "--app-id" || a == "--script" || a == "--log") {
            const char* v = path();
            if (!v) return Bad(a, "", a == "--app-id" ? "an identifier" : "a path");
            if (a == "--data-dir") setup.dataDir = v;
            else if (a == "--legacy-root") setup.legacyRoot = v;
            else if (a == "--app-id") setup.appId = v;
            else if (a == "--script") options.scriptFile = v;
            else options.logFile = v;
        } else if (a == "--max-game-seconds") {
            need(1);
            if (!ParseSeconds(argv[++i], n)) return Bad(a, argv[i], seconds);
            options.maxGameSeconds = n;
        } else if (a == "--screenshot") {
            need(2);
            if (!ParseSeconds(argv[++i], n)) return Bad(a, argv[i], seconds);
            // i is at the time here, so the file is peeked at before the next line consumes it.
            if (!*argv[i + 1]) return Bad(a, "", "a time and a file");
            options.screenshots.push_back({n, argv[++i]});
        } else if (a == "--match") {
            need(2);
            setup.matchBat = argv[++i];
            setup.matchBowl = argv[++i];
            if (setup.matchBat.empty() || setup.matchBowl.empty()) return Bad(a, "", "two team names");
        } else if (a == "--code") {
            need(1);
            setup.code = argv[++i];
        } else if (a == "--set") {
            need(1);
            std::string kv = argv[++i];
            auto eq = kv.find('=');
            // The first '=' splits, so "A=B=C" sets A to "B=C"; the value may be empty, the key
            // may not.
            if (eq == std::string::npos || eq == 0) {
                std::fprintf(stderr, "runchase: --set takes KEY=VALUE, not %s\n", Log::Quoted(kv).c_str());
                return 2;
            }
            setup.settings[kv.substr(0, eq)] = kv.substr(eq + 1);
        } else if (a == "--help" || a == "-h") {
            Usage();
            return 0;
        } else {
            std::fprintf(stderr, "runchase: unknown argument %s\n", Log::Quoted(a).c_str());
            Usage();
            return 2;
        }
    }
    if (!SetUpGame(setup, argv[0], options)) return 2;
    return RunGame(options);
}
