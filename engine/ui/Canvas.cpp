#include "ui/Canvas.h"

#include <algorithm>

#include "core/Time.h"

Canvas::Fit Canvas::FitIn(int w, int h) {
    float scale = std::min(w / kWidth, h / kHeight);
    return {scale, {(w - kWidth * scale) * 0.5f, (h - kHeight * scale) * 0.5f}};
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
