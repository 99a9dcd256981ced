#pragma once
// The colours, colour sums and small drawings the picture files share, so a ball or a gold rim is
// the same on every screen. Files with a shade of their own keep it next to their drawing.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "art/Painter.h"

namespace Palette {
inline constexpr float kPi = 3.14159265f;
inline constexpr Rgba kWhite{250, 250, 245, 255};
inline constexpr Rgba kGold{242, 190, 52, 255};
inline constexpr Rgba kNavy{20, 30, 70, 255};
inline constexpr Rgba kNavyLight{44, 62, 124, 255};
inline constexpr Rgba kBallRed{196, 28, 36, 255};
inline constexpr Rgba kSeam{250, 236, 220, 255};
inline constexpr Rgba kWillow{222, 190, 128, 255};

inline Rgba WithAlpha(Rgba c, uint8_t a) { return {c.r, c.g, c.b, a}; }

// A blend from A (T = 0) to B (T = 1), channel by channel.
inline Rgba Mix(Rgba a, Rgba b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    auto m = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(std::lround(x + (y - x) * t)); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// The small button ball: red in an OUTLINE colour ring, one slanted seam.
inline void OutlinedBall(Painter& p, float cx, float cy, float r, Rgba outline) {
    p.Circle(cx, cy, r + 2, outline);
    p.Circle(cx, cy, r, kBallRed);
    p.Line(cx - r * 0.55f, cy - r * 0.55f, cx + r * 0.55f, cy + r * 0.55f, std::max(1.5f, r * 0.18f), kSeam);
}
// A rounded plate with a darker rim and a light sheen along its top: the base of every badge.
inline void Plate(Painter& p, float x, float y, float w, float h, float r, Rgba face, Rgba rim) {
    p.RoundRect(x, y + 4, w, h, r, Rgba{0, 0, 0, 90});
    p.RoundRect(x, y, w, h, r, rim);
    p.RoundRect(x + 4, y + 4, w - 8, h - 8, r - 4, face);
    p.RoundRect(x + 10, y + 8, w - 20, (h - 16) * 0.42f, (r - 6) * 0.8f, Rgba{255, 255, 255, 46});
}

// A round button face of SIZE pixels with a RIM ring and a soft shadow.
inline void RoundIcon(Painter& p, float size, Rgba face, Rgba rim) {
    float c = size / 2;
    p.Circle(c, c + 2, c - 1, Rgba{0, 0, 0, 80});
    p.Circle(c, c, c - 2, rim);
    p.Circle(c, c, c - 6, face);
}
}  // namespace Palette
