#include "art/BattingPictures.h"

#include <cmath>
#include <utility>
#include <vector>

#include "art/Painter.h"
#include "art/Palette.h"

namespace {
using Palette::kWhite, Palette::kGold, Palette::kNavy, Palette::kNavyLight, Palette::kWillow;
constexpr Rgba kWillowDark{150, 112, 62, 255};
constexpr Rgba kGrass{70, 168, 76, 255};
constexpr Rgba kOutline{30, 24, 10, 230};

void Ball(Painter& p, float cx, float cy, float r) { Palette::OutlinedBall(p, cx, cy, r, kOutline); }

// The round face every shot-type button shares, ground strip included.
Painter ButtonFace() {
    const int s = 160;
    Painter p(s, s);
    p.Circle(80, 80, 78, kGold);
    p.Circle(80, 80, 71, kNavy);
    p.Circle(80, 80, 66, kNavyLight);
    p.RoundRect(26, 112, 108, 8, 4, kGrass);
    return p;
}

// Points of a thin arch from (x0, y0) to (x1, y0) rising by HEIGHT (image y grows down).
std::vector<std::pair<float, float>> Arch(float x0, float x1, float y0, float height, int steps) {
    std::vector<std::pair<float, float>> pts;
    for (int i = 0; i <= steps; i++) {
        float t = static_cast<float>(i) / steps;
        pts.push_back({x0 + (x1 - x0) * t, y0 - 4 * height * t * (1 - t)});
    }
    return pts;
}

void Polyline(Painter& p, const std::vector<std::pair<float, float>>& pts, float width, Rgba c) {
    for (size_t i = 1; i < pts.size(); i++) p.Line(pts[i - 1].first, pts[i - 1].second, pts[i].first, pts[i].second, width, c);
}

// An arrow head at (tx, ty) pointing along ANGLE (radians, image axes).
void Head(Painter& p, float tx, float ty, float angle, float len, float halfWidth, Rgba c) {
    float dx = std::cos(angle), dy = std::sin(angle);
    float bx = tx - dx * len, by = ty - dy * len;
    p.Polygon({{tx, ty}, {bx - dy * halfWidth, by + dx * halfWidth}, {bx + dy * halfWidth, by - dx * halfWidth}}, c);
}

bool Lofted(const std::string& dir) {
    Painter p = ButtonFace();
    auto arc = Arch(34, 112, 108, 62, 24);
    for (size_t i = 1; i + 1 < arc.size(); i += 2)  // dashed flight path
        p.Line(arc[i - 1].first, arc[i - 1].second, arc[i].first, arc[i].second, 6, kWhite);
    Ball(p, 116, 100, 12);
    return p.SaveResource(dir, BattingPictures::kShotLofted);
}

bool Grounded(const std::string& dir) {
    Painter p = ButtonFace();
    for (int i = 0; i < 3; i++) {  // speed streaks along the turf
        float y = 86 + i * 10.0f;
        p.Line(30 + i * 8.0f, y, 86 + i * 4.0f, y, 5, kWhite);
    }
    Ball(p, 108, 97, 14);
    return p.SaveResource(dir, BattingPictures::kShotGrounded);
}

bool Defense(const std::string& dir) {
    Painter p = ButtonFace();
    // A straight bat, face on, with the ball dropped dead at its toe.
    p.RoundRect(72, 24, 16, 30, 4, kNavy);
    p.RoundRect(74, 26, 12, 28, 3, Rgba{60, 60, 60, 255});
    p.RoundRect(62, 50, 36, 62, 8, kOutline);
    p.RoundRect(65, 53, 30, 56, 7, kWillow);
    p.RoundRect(77, 56, 6, 50, 3, kWillowDark);
    Ball(p, 108, 104, 10);
    return p.SaveResource(dir, BattingPictures::kShotDefense);
}

bool StraightArrow(const std::string& dir, const char* path, Rgba fill, Rgba outline, int height) {
    const int w = BattingPictures::kArrowLength;
    Painter p(w, height);
    float cy = height / 2.0f, headLen = height * 1.1f, half = height / 2.0f - 2;
    p.Line(6, cy, w - headLen, cy, height * 0.42f + 4, outline);
    Head(p, w - 1.0f, cy, 0, headLen + 3, half + 2, outline);
    p.Line(6, cy, w - headLen, cy, height * 0.42f, fill);
    Head(p, w - 4.0f, cy, 0, headLen - 1, half - 2, fill);
    return p.SaveResource(dir, path);
}

// The lofted ball's arched flight from the batsman (tail, at the left middle) to where it comes
// down (tip, at the right middle), rising by RISE pixels.
bool ArchedArrow(const std::string& dir, const char* path, float rise) {
    const int w = BattingPictures::kArrowLength, h = 128;
    const float cy = h / 2.0f;
    Painter p(w, h);
    auto arc = Arch(6, w - 6.0f, cy, rise, 48);
    // Heading of the last stretch, so the head follows the arch down.
    float dx = arc.back().first - arc[arc.size() - 4].first, dy = arc.back().second - arc[arc.size() - 4].second;
    float angle = std::atan2(dy, dx);
    auto shaft = std::vector<std::pair<float, float>>(arc.begin(), arc.end() - 5);
    Polyline(p, shaft, 14, kOutline);
    Head(p, arc.back().first, arc.back().second, angle, 30, 16, kOutline);
    Polyline(p, shaft, 9, kGold);
    Head(p, arc.back().first - std::cos(angle) * 3, arc.back().second - std::sin(angle) * 3, angle, 24, 12, kGold);
    // Highlight along the top of the arch.
    auto top = std::vector<std::pair<float, float>>(arc.begin() + 3, arc.end() - 8);
    for (auto& pt : top) pt.second -= 2;
    Polyline(p, top, 2.5f, Rgba{255, 236, 170, 255});
    return p.SaveResource(dir, path);
}

bool Knob(const std::string& dir) {
    Painter p(80, 80);
    p.Circle(40, 40, 38, kNavy);
    p.Circle(40, 40, 33, kWhite);
    p.Ring(40, 40, 26, 2, Rgba{200, 200, 196, 255});
    // Chevrons: it slides sideways.
    p.Polygon({{12, 40}, {26, 28}, {26, 52}}, kNavy);
    p.Polygon({{68, 40}, {54, 28}, {54, 52}}, kNavy);
    p.Circle(40, 40, 6, kGold);
    return p.SaveResource(dir, BattingPictures::kMoveKnob);
}

bool Track(const std::string& dir) {
    // As wide as the knob's travel plus the knob; its rest mark sits where the knob rests, 15 px
    // left of the middle (the knob reaches further to the off side).
    Painter p(372, 32);
    p.RoundRect(0, 0, 372, 32, 16, Rgba{10, 16, 40, 150});
    p.RoundRect(4, 4, 364, 24, 12, Rgba{255, 255, 255, 60});
    p.RoundRect(169, 5, 4, 22, 2, Rgba{242, 190, 52, 220});
    return p.SaveResource(dir, BattingPictures::kMoveTrack);
}
}  // namespace

bool BattingPictures::DrawShotButtons(const std::string& outDir) {
    bool ok = Lofted(outDir);
    ok &= Grounded(outDir);
    ok &= Defense(outDir);
    return ok;
}

bool BattingPictures::DrawArrows(const std::string& outDir) {
    bool ok = StraightArrow(outDir, kNormalArrow, kWhite, kOutline, 40);
    ok &= StraightArrow(outDir, kLoftedArrowShadow, Rgba{0, 0, 0, 110}, Rgba{0, 0, 0, 40}, 32);
    // Seen from behind, a ball hit square shows its full height beside its track; one hit straight
    // shows it along the track, so the arch flattens as the direction steepens.
    ok &= ArchedArrow(outDir, kLoftedArrowD0, 56);
    ok &= ArchedArrow(outDir, kLoftedArrowD45, 36);
    ok &= ArchedArrow(outDir, kLoftedArrowD90, 16);
    return ok;
}

bool BattingPictures::DrawMoveKnob(const std::string& outDir) { return Knob(outDir) & Track(outDir); }

bool BattingPictures::DrawAll(const std::string& outDir) {
    bool ok = DrawShotButtons(outDir);
    ok &= DrawArrows(outDir);
    ok &= DrawMoveKnob(outDir);
    return ok;
}
