#pragma once
// Game time as the loop hands it out. The simulation runs in fixed steps of 0.02 s; frame time
// is what the backend measured (exactly 1/60 s headless).
#include <cstdint>

class Time {
public:
    static constexpr float kFixedStep = 0.02f;

    static float DeltaTime();       // seconds of the frame being run (the fixed step inside one)
    static float FrameTime();       // seconds of the current frame
    static float FixedDeltaTime() { return kFixedStep; }
    static double GameTime();       // seconds of game time since start
    static uint64_t FrameCount();
    static uint64_t FixedStepCount();
    static bool InFixedStep();  // a fixed step is being run

    // Driven by the loop only.
    static void BeginFrame(float frameSeconds);
    static void BeginFixedStep();
    static void EndFixedStep();
    static void Reset();
};

// Size of the window (or the headless frame) in pixels.
class Screen {
public:
    static int Width();
    static int Height();
    static void SetSize(int width, int height);
    // What the system keeps for itself at the edges (a phone's notch, rounded corners, the home
    // bar), in pixels: the game's area stays clear of it.
    struct Insets {
        int top = 0, right = 0, bottom = 0, left = 0;
    };
    static Insets SafeInsets();
    static void SetSafeInsets(Insets insets);
};
