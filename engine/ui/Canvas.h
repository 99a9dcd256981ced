#pragma once
// The 540 x 960 portrait design canvas: origin at the centre, y up, scaled uniformly into the
// window and letterboxed. Converts window pixels (origin bottom-left, y up) to canvas units.
#include "core/Math.h"

class Canvas {
public:
    static constexpr float kWidth = 540.0f;
    static constexpr float kHeight = 960.0f;

    // Scale and offset of the canvas inside a window of the given size: as large as fits inside
    // the screen's safe insets, and centred in the window as far as they allow.
    struct Fit {
        float scale;
        Vec2 offset;  // window pixels of the canvas's bottom-left corner
    };
    static Fit FitIn(int windowWidth, int windowHeight);
    static Vec2 WindowToCanvas(Vec2 windowPos);   // uses the current screen size
    static Vec2 CanvasToWindow(Vec2 canvasPos);
    // Width in window pixels of the game area as drawn (the window's width less the bars): what
    // swipe lengths are measured against, so that full power is the same share of what the
    // player sees at any window size.
    static float DrawnWidth();
};
