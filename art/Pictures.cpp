/*
 * Paints a round logo, a ring of twelve fading spokes and a white rounded square, each on its own
 * canvas, and saves them as sprites. Later shapes cover earlier ones, so the order of the paint
 * calls is the layering. DrawAll runs these and then the figure art, and reports whether
 * everything succeeded.
 */
#include "art/Pictures.h"

#include <cmath>

#include "art/FigureArt.h"
#include "art/Painter.h"
#include "art/Palette.h"

namespace {
using Palette::kPi, Palette::kWhite, Palette::kGold, Palette::kNavy, Palette::kBallRed, Palette::kSeam,
      Palette::kWillow;
constexpr Rgba kGrassDark{34, 110, 48, 255};
constexpr Rgba kGrass{58, 150, 66, 255};
constexpr Rgba kWillowDark{176, 136, 80, 255};

// Angle 0 points the handle straight up, and positive angles lean it right. (cx, cy) is the middle
// of the blade, not of the whole bat: at length 200 the blade runs 70 to either side and the
// handle adds 60 beyond it.
void Bat(Painter& p, float cx, float cy, float angleDeg, float length) {
    float a = angleDeg * kPi / 180.0f;
    float dx = std::sin(a), dy = -std::cos(a);
    float bladeLen = length * 0.7f, handleLen = length * 0.3f;
    float bx0 = cx - dx * bladeLen * 0.5f, by0 = cy - dy * bladeLen * 0.5f;
    float bx1 = cx + dx * bladeLen * 0.5f, by1 = cy + dy * bladeLen * 0.5f;
    p.Line(bx0, by0, bx1, by1, length * 0.16f, kWillowDark);
    p.Line(bx0, by0, bx1, by1, length * 0.12f, kWillow);
    p.Line(bx1, by1, bx1 + dx * handleLen, by1 + dy * handleLen, length * 0.05f, kNavy);
}

bool Logo(const std::string& dir) {
    Painter p(360, 360);
    p.Circle(180, 180, 176, kNavy);
    p.Circle(180, 180, 164, kGold);
    p.Circle(180, 180, 156, kGrassDark);
    p.Circle(180, 180, 120, kGrass);
    // The pitch strip and three stumps with their bails.
    p.RoundRect(150, 70, 60, 220, 8, Rgba{214, 196, 140, 255});
    for (int i = 0; i < 3; i++) p.RoundRect(160 + i * 16, 110, 8, 110, 3, kWhite);
    p.RoundRect(156, 104, 24, 6, 3, kWhite);
    p.RoundRect(180, 104, 24, 6, 3, kWhite);
    Bat(p, 130, 200, -35, 200);
    Bat(p, 230, 200, 35, 200);
    // The ball, with its seam.
    p.Circle(180, 255, 34, kBallRed);
    p.Ring(180, 255, 30, 2.5f, Rgba{150, 18, 26, 255});
    p.Line(160, 230, 200, 280, 3, kSeam);
    return p.SaveSprite(dir, "UI/Logo");
}

bool Spinner(const std::string& dir) {
    Painter p(96, 96);
    for (int i = 0; i < 12; i++) {
        float a = i * 3.14159265f * 2 / 12;
        // Dividing by 11, not 12, takes the last spoke to exactly 255, the most a byte holds; the
        // first starts at 40.
        uint8_t alpha = static_cast<uint8_t>(40 + 215 * i / 11);
        p.Line(48 + std::sin(a) * 26, 48 - std::cos(a) * 26, 48 + std::sin(a) * 42, 48 - std::cos(a) * 42, 9,
               Rgba{255, 255, 255, alpha});
    }
    return p.SaveSprite(dir, "UI/Spinner");
}

bool Panel(const std::string& dir) {
    Painter p(64, 64);
    p.RoundRect(0, 0, 64, 64, 16, kWhite);
    return p.SaveSprite(dir, "UI/RoundPanel");
}
}  // namespace

bool Pictures::DrawAll(const std::string& outDir) {
    bool ok = true;
    // &= still makes the call when ok is already false, so one failure doesn't skip the later
    // pictures.
    ok &= Logo(outDir);
    ok &= Spinner(outDir);
    ok &= Panel(outDir);
    ok &= FigureArt::DrawAll(outDir);
    return ok;
}
