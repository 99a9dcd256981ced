/*
 * Paints the pictures for running between the wickets: a pitch strip, two round markers and two
 * round buttons. Marker and ButtonFace hand back a canvas that is already painted, which the
 * caller saves or draws more on. Dark, wider shapes go down before the lighter ones on top, and
 * what is left showing forms the outlines. Save results are combined so that a failure is
 * remembered but the remaining pictures are still drawn.
 */
#include "art/RunningPictures.h"

#include <cmath>
#include <utility>
#include <vector>

#include "art/Painter.h"
#include "art/Palette.h"

namespace {
using Palette::kPi, Palette::kWhite, Palette::kGold, Palette::kWillow;
// Slightly transparent, unlike Palette::kNavy, which is left out of the using line above because
// the two names would clash.
constexpr Rgba kNavy{20, 30, 70, 220};
constexpr Rgba kPitch{204, 184, 128, 255};
constexpr Rgba kPitchDark{170, 150, 98, 255};
constexpr Rgba kCrease{250, 250, 245, 255};
constexpr Rgba kStump{245, 232, 196, 255};
constexpr Rgba kSilver{200, 206, 214, 255};
constexpr Rgba kOutline{30, 24, 10, 235};
constexpr Rgba kWillowDark{150, 112, 62, 255};
constexpr Rgba kGreen{36, 150, 62, 255};
constexpr Rgba kGreenLight{70, 190, 96, 255};
constexpr Rgba kRed{186, 36, 40, 255};
constexpr Rgba kRedLight{224, 72, 70, 255};

// A bat from the handle's top (x0, y0) to the blade's toe (x1, y1).
void Bat(Painter& p, float x0, float y0, float x1, float y1, float bladeWidth) {
    float dx = x1 - x0, dy = y1 - y0;
    float len = std::sqrt(dx * dx + dy * dy);
    // The two ends must differ, or this divides by zero.
    float ux = dx / len, uy = dy / len;
    float hx = x0 + ux * len * 0.36f, hy = y0 + uy * len * 0.36f;  // where the blade begins
    // The extra 3 of width leaves an outline of 1.5 pixels on either side. The blade comes after
    // the handle, so it covers the joint.
    p.Line(x0, y0, hx, hy, bladeWidth * 0.45f + 3, kOutline);
    p.Line(x0, y0, hx, hy, bladeWidth * 0.45f, kWillowDark);
    p.Line(hx, hy, x1, y1, bladeWidth + 3, kOutline);
    p.Line(hx, hy, x1, y1, bladeWidth, kWillow);
}

Painter Marker(Rgba ring, bool batToRight) {
    const int s = 64;
    Painter p(s, s);
    p.Circle(32, 32, 31, kOutline);
    p.Circle(32, 32, 28.5f, ring);
    // The disc is kit: the panel tints it with the batting team's colours.
    p.Circle(32, 32, 24, kWhite, true);
    // The two bats mirror each other about x = 32, the middle of the disc.
    if (batToRight) Bat(p, 20, 14, 44, 50, 9);
    else Bat(p, 44, 14, 20, 50, 9);
    return p;
}

// The round face both buttons share.
Painter ButtonFace(Rgba dark, Rgba light) {
    const int s = 160;
    Painter p(s, s);
    p.Circle(80, 80, 78, kGold);
    p.Circle(80, 80, 71, dark);
    p.Circle(80, 80, 64, light);
    return p;
}

// A chevron pointing right with its tip at (tx, ty).
void Chevron(Painter& p, float tx, float ty, float reach, float width, Rgba c) {
    // Both strokes end at the tip, where their round ends merge into one corner.
    p.Line(tx - reach, ty - reach, tx, ty, width, c);
    p.Line(tx - reach, ty + reach, tx, ty, width, c);
}

// A filled arrowhead with its tip at (tx, ty), pointing along ANGLE in radians. With y running
// down, kPi points left: a tip at (36, 106), length 24 and half width 15 put the base at x = 60,
// from y = 91 to 121.
void Head(Painter& p, float tx, float ty, float angle, float len, float halfWidth, Rgba c) {
    float dx = std::cos(angle), dy = std::sin(angle);
    float bx = tx - dx * len, by = ty - dy * len;
    p.Polygon({{tx, ty}, {bx - dy * halfWidth, by + dx * halfWidth}, {bx + dy * halfWidth, by - dx * halfWidth}}, c);
}
}  // namespace

bool RunningPictures::DrawStrip(const std::string& outDir) {
    Painter p(kStripWidth, kStripHeight);
    const float mid = kStripHeight / 2.0f;
    p.RoundRect(0, 0, kStripWidth, kStripHeight, kStripHeight / 2.0f, kNavy);
    p.RoundRect(10, mid - 12, kStripWidth - 20, 24, 6, kPitch);
    p.RoundRect(10, mid + 6, kStripWidth - 20, 6, 3, kPitchDark);
    for (int end = 0; end < 2; end++) {
        float crease = static_cast<float>(end == 0 ? kStripCreaseLeft : kStripCreaseRight);
        p.Line(crease, mid - 16, crease, mid + 16, 3, kCrease);
        // The stumps stand behind the crease, on the outer side.
        float stumps = end == 0 ? crease - 12 : crease + 12;
        for (int s = -1; s <= 1; s++) p.Line(stumps + s * 4.0f, mid - 15, stumps + s * 4.0f, mid + 3, 2.5f, kStump);
    }
    // The middle of the run: beyond it there is no turning back.
    const float centre = (kStripCreaseLeft + kStripCreaseRight) / 2.0f;
    // Three dashes of 4 with gaps of 4, starting at mid - 12, mid - 4 and mid + 4.
    for (float y = mid - 12; y < mid + 12; y += 8) p.Line(centre, y, centre, y + 4, 2, kWhite);
    return p.SaveResource(outDir, kRunStrip);
}

bool RunningPictures::DrawMarkers(const std::string& outDir) {
    bool ok = Marker(kGold, true).SaveResource(outDir, kStrikerMarker);
    // The save stands before && ok, so the second marker is written even if the first failed.
    ok = Marker(kSilver, false).SaveResource(outDir, kRunnerMarker) && ok;
    return ok;
}

bool RunningPictures::DrawButtons(const std::string& outDir) {
    // Set off: two chevrons forward.
    Painter run = ButtonFace(kGreen, kGreenLight);
    Chevron(run, 78, 80, 24, 14, kOutline);
    Chevron(run, 78, 80, 24, 9, kWhite);
    Chevron(run, 112, 80, 24, 14, kOutline);
    Chevron(run, 112, 80, 24, 9, kWhite);
    bool ok = run.SaveResource(outDir, kTakeRun);

    // Turn back: a U-turn arrow.
    Painter back = ButtonFace(kRed, kRedLight);
    const float cx = 80, cy = 78, r = 28;
    std::vector<std::pair<float, float>> arc;
    for (int i = 0; i <= 24; i++) {
        float a = -kPi / 2 + kPi * i / 24.0f;  // the right half of a circle, top to bottom
        // Runs from (90, 50) through (118, 78) to (90, 106), so its ends meet the two straight
        // strokes drawn below.
        arc.push_back({cx + 10 + r * std::cos(a), cy + r * std::sin(a)});
    }
    // The whole arrow is outlined before any white goes on; outlining piece by piece would leave
    // dark edges across the joints.
    for (int pass = 0; pass < 2; pass++) {
        const float w = pass == 0 ? 15.0f : 10.0f;
        const Rgba c = pass == 0 ? kOutline : kWhite;
        back.Line(44, cy - r, cx + 10, cy - r, w, c);
        for (size_t i = 1; i < arc.size(); i++) back.Line(arc[i - 1].first, arc[i - 1].second, arc[i].first, arc[i].second, w, c);
        back.Line(cx + 10, cy + r, 62, cy + r, w, c);
        // The white head's base is at x = 60, just past the shaft's end at 62, but the shaft's
        // round end reaches 57 and closes the gap.
        Head(back, 36 - (pass == 0 ? 4.0f : 0.0f), cy + r, kPi, pass == 0 ? 30.0f : 24.0f, pass == 0 ? 20.0f : 15.0f, c);
    }
    ok = back.SaveResource(outDir, kCancelRun) && ok;
    return ok;
}

bool RunningPictures::DrawAll(const std::string& outDir) {
    bool ok = DrawStrip(outDir);
    ok = DrawMarkers(outDir) && ok;
    ok = DrawButtons(outDir) && ok;
    return ok;
}
