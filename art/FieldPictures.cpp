#include "art/FieldPictures.h"

#include <cmath>

#include "art/Painter.h"

namespace FieldPictures {

bool DrawAll(const std::string& outDir) {
    const int w = kGroundWidth / kUnitsPerPixel, h = kGroundHeight / kUnitsPerPixel;
    Painter p(w, h);
    const float cx = w / 2.0f, cy = h / 2.0f;
    const float rx = cx - 6, ry = cy - 6;  // the rope
    const Rgba stripeA{52, 140, 60, 255}, stripeB{64, 158, 70, 255}, outfield{44, 122, 52, 255};
    // Beyond the rope a darker margin, inside it alternating stripes across the field.
    p.Ellipse(cx, cy, cx, cy, outfield);
    const float stripe = 90;  // pixels: 15 m bands
    p.Fill(
        [&](float x, float y) {
            float dx = (x - cx) / rx, dy = (y - cy) / ry;
            return dx * dx + dy * dy <= 1.0f;
        },
        stripeA);
    p.Fill(
        [&](float x, float y) {
            float dx = (x - cx) / rx, dy = (y - cy) / ry;
            if (dx * dx + dy * dy > 1.0f) return false;
            return static_cast<int>(std::floor(y / stripe)) % 2 == 0;
        },
        stripeB);
    // The inner circle, 30 yards (27.4 m) round each set of stumps, joined along the pitch.
    const float inner = 27.4f * 25 / kUnitsPerPixel;
    const float halfPitch = 20.12f * 25 / 2 / kUnitsPerPixel;
    const float pitchY = cy - static_cast<float>(kPitchAboveCentre) / kUnitsPerPixel;  // rows run down the picture
    p.Fill(
        [&](float x, float y) {
            float dy = std::fabs(y - pitchY) - halfPitch;
            float d = dy > 0 ? std::hypot(x - cx, dy) : std::fabs(x - cx);
            int dash = static_cast<int>(std::floor((std::atan2(y - pitchY, x - cx) + 3.2f) * 60));
            return std::fabs(d - inner) < 1.2f && dash % 2 == 0;
        },
        Rgba{235, 240, 230, 200});
    // The rope.
    p.Fill(
        [&](float x, float y) {
            float dx = (x - cx) / rx, dy = (y - cy) / ry;
            float d = std::sqrt(dx * dx + dy * dy);
            return std::fabs(d - 1.0f) * std::min(rx, ry) < 2.5f;
        },
        Rgba{245, 245, 240, 255});
    bool ok = p.SaveSprite(outDir, "Field/Ground");

    // The white ball with its stitching, and its soft round shadow.
    Painter ball(24, 24);
    ball.Circle(12, 12, 11.5f, Rgba{60, 60, 60, 255});
    ball.Circle(12, 12, 10.5f, Rgba{250, 250, 246, 255});
    ball.Circle(9, 9, 4, Rgba{255, 255, 255, 255});
    ball.Line(6, 4, 18, 20, 1.2f, Rgba{200, 60, 60, 255});
    ok = ball.SaveSprite(outDir, "Field/Ball") && ok;
    Painter shadow(24, 12);
    shadow.Ellipse(12, 6, 11.5f, 5.5f, Rgba{0, 0, 0, 90});
    ok = shadow.SaveSprite(outDir, "Field/BallShadow") && ok;
    return ok;
}

}  // namespace FieldPictures
