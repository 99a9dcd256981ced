#pragma once
// The two backends: the SDL2 window (portrait, resizable, letterboxed; the mouse is touch 0,
// fingers are touches, Escape is the back key) and headless (no window, no audio device, frames
// of exactly 1/60 s, as fast as the machine goes; screenshots are drawn offscreen on demand).
#include <memory>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/Color.h"

class Backend {
public:
    virtual ~Backend() = default;
    // Reads pending events into Input; false when the window was closed.
    virtual bool Pump() = 0;
    // Seconds of the frame that is about to run.
    virtual float FrameSeconds() = 0;
    virtual void Present() = 0;
    virtual bool Screenshot(const std::string& file) = 0;
    // True while the window is minimized: Pump then waits for events, and the loop runs no frame
    // (game time stands still until the window is back).
    virtual bool Suspended() const { return false; }
};

// Keeps the window build from drawing faster than the display shows frames. Where vsync is in
// effect a present already takes a refresh and nothing sleeps; where it is not (offscreen
// drivers, many desktops) the loop sleeps to the refresh rate.
class FramePacer {
public:
    // HZ <= 0: no limit.
    explicit FramePacer(double hz) : period(hz > 0 ? 1.0 / hz : 0) {}
    // Called after a present at NOW (seconds, any steady clock); returns the seconds to sleep.
    double AfterPresent(double now);
    double Period() const { return period; }
    // The rate for a display of REFRESH Hz (0: unknown) and a `max-fps` setting ("" none, "0" no limit).
    static double RateFor(int refresh, const std::string& maxFps);

private:
    double period;
    double deadline = -1;
};

std::unique_ptr<Backend> MakeHeadlessBackend();
// Null (with a log line) if no window can be opened.
// The window shows LAUNCH at once, while the first frame is made.
std::unique_ptr<Backend> MakeWindowBackend(int width, int height, const std::string& title,
                                           const Color& launch = Color::Black());

// Everything one run needs to know; filled from the command line.
struct RunOptions {
    bool headless = false;
    uint64_t seed = 0;
    bool seeded = false;
    std::string scriptFile;
    std::string logFile;
    double maxGameSeconds = -1;
    struct Shot {
        double time;
        std::string file;
    };
    std::vector<Shot> screenshots;
    std::string firstScene;
    // The window's colour from its opening until the first scene's first frame.
    Color launchColour = Color::Black();
    // Run once the window shows that colour, before the first scene loads: what the first frame
    // needs but the window need not wait for (the preferences store). A run without the game
    // loop (a bench) calls it itself.
    std::function<void()> beforeFirstScene;
    // The data folder, which one game at a time may use (none: no lock is taken).
    std::string lockDir;
};

// Runs the game loop until quit, the flow's end or the time limit. Returns the exit code:
// 0 done, 1 an expectation failed, 2 a bad script, 3 another game is using the data folder (said
// in one line, and in the window build shown first).
int RunGame(const RunOptions& options);
