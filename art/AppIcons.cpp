/*
 * Paints a bat and ball over a green field, then saves the picture as four icon files. Draw sizes
 * every shape as a fraction of the side, so one set of numbers serves all sizes, and it paints
 * from back to front, since later shapes cover earlier ones. WriteAll makes the folder before the
 * first save.
 */
#include "art/AppIcons.h"

#include <cmath>
#include <filesystem>

#include "art/Palette.h"

namespace AppIcons {

Painter Draw(int size, bool maskable) {
    Painter p(size, size);
    const float s = static_cast<float>(size);
    if (maskable) p.RoundRect(0, 0, s, s, 0, kGround);
    else p.RoundRect(s * 0.02f, s * 0.02f, s * 0.96f, s * 0.96f, s * 0.2f, kGround);
    // The drawing's scale: the maskable one keeps to the safe circle (radius 0.4 of the side).
    const float k = maskable ? 0.78f : 0.92f;
    const float c = s / 2;
    // Maps a drawing unit, with 0.5 in the middle, to a pixel: for size 512 and k 0.78, 0.5 gives
    // 256 and 0 gives about 56.
    auto at = [&](float u) { return c + (u - 0.5f) * s * k; };
    const float u = s * k;  // one unit of the drawing
    // The field and the pitch.
    p.Ellipse(at(0.5f), at(0.62f), u * 0.44f, u * 0.3f, Rgba{46, 140, 62, 255});
    p.Ellipse(at(0.5f), at(0.62f), u * 0.36f, u * 0.23f, Rgba{62, 164, 74, 255});
    p.RoundRect(at(0.455f), at(0.43f), u * 0.09f, u * 0.36f, u * 0.02f, Rgba{214, 196, 140, 255});
    // The bat, leaning across.
    const float a = -0.7f, ca = std::cos(a), sa = std::sin(a);
    // Takes offsets in pixels, not units, and turns them about (0.5, 0.47). With y down and a
    // negative angle, the toe swings to the lower right.
    auto rot = [&](float x, float y) {
        return std::pair<float, float>{at(0.5f) + x * ca - y * sa, at(0.47f) + x * sa + y * ca};
    };
    const float bw = u * 0.085f, bl = u * 0.3f, hl = u * 0.16f;
    p.Polygon({rot(-bw, -bl * 0.2f), rot(bw, -bl * 0.2f), rot(bw * 0.9f, bl), rot(-bw * 0.9f, bl)}, Palette::kWillow);
    p.Polygon({rot(-bw * 0.3f, -bl * 0.2f - hl), rot(bw * 0.3f, -bl * 0.2f - hl), rot(bw * 0.3f, -bl * 0.2f),
               rot(-bw * 0.3f, -bl * 0.2f)},
              Rgba{40, 40, 44, 255});
    // The ball, with its seam.
    const float bx = at(0.68f), by = at(0.3f), r = u * 0.11f;
    p.Circle(bx, by + r * 0.12f, r, Rgba{0, 0, 0, 70});
    p.Circle(bx, by, r, Palette::kBallRed);
    p.Line(bx - r * 0.6f, by - r * 0.6f, bx + r * 0.6f, by + r * 0.6f, std::max(1.5f, r * 0.16f), Palette::kSeam);
    p.Circle(bx - r * 0.35f, by - r * 0.4f, r * 0.22f, Rgba{255, 255, 255, 70});
    return p;
}

bool WriteAll(const std::string& outDir) {
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    const std::string d = outDir + "/";
    // The chain stops at the first picture that fails, so the later ones are not written.
    return Draw(192, false).SavePng(d + "icon-192.png") && Draw(512, false).SavePng(d + "icon-512.png") &&
           Draw(512, true).SavePng(d + "icon-maskable-512.png") && Draw(180, true).SavePng(d + "apple-touch-icon.png");
}

}  // namespace AppIcons
