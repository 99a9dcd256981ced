#include "ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "core/Time.h"

Canvas::Fit Canvas::FitIn(int w, int h) {
    // Inside the safe area, centred in the window where the insets leave room for that.
    const Screen::Insets in = Screen::SafeInsets();
    const float safeW = std::max(1, w - in.left - in.right), safeH = std::max(1, h - in.top - in.bottom);
    const float scale = std::min(safeW / kWidth, safeH / kHeight);
    const float gw = kWidth * scale, gh = kHeight * scale;
    // Window y runs up here: the bottom inset is at y = 0.
    // On a whole pixel, so that what runs along the game area's edges meets the bars beyond them
    // on a pixel's edge (no row half covered twice, or not at all).
    auto place = [](float size, float game, float low, float high) {
        const float centred = std::round((size - game) * 0.5f);
        return std::clamp(centred, low, std::max(low, std::floor(size - high - game)));
    };
    return {scale, {place(static_cast<float>(w), gw, static_cast<float>(in.left), static_cast<float>(in.right)),
                    place(static_cast<float>(h), gh, static_cast<float>(in.bottom), static_cast<float>(in.top))}};
}

Vec2 Canvas::WindowToCanvas(Vec2 p) {
    Fit f = FitIn(Screen::Width(), Screen::Height());
    return {(p.x - f.offset.x) / f.scale - kWidth * 0.5f, (p.y - f.offset.y) / f.scale - kHeight * 0.5f};
}

Vec2 Canvas::CanvasToWindow(Vec2 c) {
    Fit f = FitIn(Screen::Width(), Screen::Height());
    return {(c.x + kWidth * 0.5f) * f.scale + f.offset.x, (c.y + kHeight * 0.5f) * f.scale + f.offset.y};
}

float Canvas::DrawnWidth() { return kWidth * FitIn(Screen::Width(), Screen::Height()).scale; }
