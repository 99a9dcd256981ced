/*
 * Draws each team's badge from a yes-or-no test of whether a point lies inside its outline.
 * OutlineOf picks that test for the team's shape, in units centred on the badge with v growing
 * downwards; Inset turns it into a pixel test, optionally shrunk or shifted. DrawLogo paints
 * nested insets from the outside in, so each fill leaves a band of the one before, and puts the
 * initials on last. DrawAll hands every team's index to Art::ForEachPicture, and each call builds
 * its own Painter and Lettering, so the drawings share just the constant table and the font lock.
 */
#include "art/LogoPictures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "art/Lettering.h"
#include "art/Palette.h"
#include "art/Parallel.h"

namespace {
using Palette::kPi, Palette::Mix, Palette::WithAlpha;
using Pts = std::vector<std::pair<float, float>>;
using Inside = std::function<bool(float u, float v)>;

// The centre is 80, so an outline from -1 to 1 covers pixels 6 to 154, and the shadow, 3.5 lower,
// still ends at 157.5.
constexpr float kCentre = LogoPictures::kSize / 2.0f;
constexpr float kUnit = 74;  // pixels per outline unit: outlines span -1 to 1, the shadow fits below
constexpr Rgba kInk{18, 18, 26, 255};

// A right-hand profile (u >= 0, top to bottom) mirrored into a closed outline.
Pts Mirrored(const Pts& right) {
    Pts all = right;
    // Walks back up the profile so that the points stay in order round the outline. Points on the
    // axis (u = 0) are skipped, as their mirror image would be the same point again.
    for (auto it = right.rbegin(); it != right.rend(); ++it)
        if (it->first > 0) all.push_back({-it->first, it->second});
    return all;
}

// A quadratic curve from A through control C to B, N steps, A left out.
void Curve(Pts& pts, std::pair<float, float> a, std::pair<float, float> c, std::pair<float, float> b, int n) {
    // A is expected to be the last point in PTS already. The last step has t = 1 exactly and lands
    // on B, so a curve that ends on the axis gives u = 0 and Mirrored does not double it.
    for (int i = 1; i <= n; i++) {
        float t = static_cast<float>(i) / n, s = 1 - t;
        pts.push_back({s * s * a.first + 2 * s * t * c.first + t * t * b.first,
                       s * s * a.second + 2 * s * t * c.second + t * t * b.second});
    }
}

Pts Regular(int corners, float radius, float turn) {
    Pts pts;
    // TURN is the angle of the first corner. With 0 the hexagon has corners at its left and right;
    // with kPi / 8 the octagon stands on a flat side.
    for (int i = 0; i < corners; i++) {
        float a = turn + 2 * kPi * i / corners;
        pts.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return pts;
}

Inside Poly(Pts pts) {
    // The test owns its points, so it stays valid after the list in OutlineOf is gone.
    return [pts = std::move(pts)](float u, float v) { return Painter::InPolygon(pts, u, v); };
}

// Where the initials go and how wide they may be, in outline units.
struct Outline {
    Inside inside;
    // The returns in OutlineOf fill these by position: V comes before U, then the width.
    float textV = 0, textU = 0, textWidth = 1.1f;
    bool innerLine = true;  // a thin line inside the rim (not where spikes would break it up)
};

Outline OutlineOf(LogoPictures::Shape shape) {
    using S = LogoPictures::Shape;
    switch (shape) {
        case S::Shield: {
            Pts r{{0, -0.9f}, {0.86f, -0.9f}, {0.86f, 0.05f}};
            Curve(r, {0.86f, 0.05f}, {0.84f, 0.66f}, {0, 0.98f}, 10);
            return {Poly(Mirrored(r)), -0.08f, 0, 1.3f};
        }
        case S::Dome: {
            Pts r{{0, -0.98f}};
            Curve(r, {0, -0.98f}, {0.12f, -0.7f}, {0.62f, -0.52f}, 8);
            Curve(r, {0.62f, -0.52f}, {0.98f, -0.38f}, {0.78f, -0.12f}, 8);
            r.push_back({0.78f, 0.95f});
            r.push_back({0, 0.95f});
            return {Poly(Mirrored(r)), 0.3f, 0, 1.25f};
        }
        case S::Hexagon: return {Poly(Regular(6, 0.98f, 0)), 0, 0, 1.3f};
        case S::Diamond: return {[](float u, float v) { return std::fabs(u) / 0.98f + std::fabs(v) / 0.98f <= 1; }, 0, 0, 1.0f};
        case S::Triangle: return {Poly({{-0.98f, -0.78f}, {0.98f, -0.78f}, {0, 0.98f}}), -0.28f, 0, 1.05f};
        case S::Starburst: {
            Pts pts;
            // Tips at 0.98 and notches at 0.8 alternate every 15 degrees, starting at the top: 24
            // points make 12 tips.
            for (int i = 0; i < 24; i++) {
                float a = -kPi / 2 + kPi * i / 12, r = i % 2 ? 0.8f : 0.98f;
                pts.push_back({r * std::cos(a), r * std::sin(a)});
            }
            return {Poly(pts), 0, 0, 1.15f};
        }
        case S::Roundel: return {[](float u, float v) { return u * u + v * v <= 0.96f; }, 0, 0, 1.25f};
        case S::Crown: {
            Pts r{{0, -0.98f}, {0.36f, -0.62f}, {0.84f, -0.96f}, {0.84f, 0.4f}};
            Curve(r, {0.84f, 0.4f}, {0.84f, 0.96f}, {0, 0.96f}, 10);
            return {Poly(Mirrored(r)), 0.14f, 0, 1.3f, false};
        }
        case S::Wheel:
            return {[](float u, float v) {
                        // The rim moves between 0.86 and 0.98; |cos 8a| peaks 16 times in a turn,
                        // which gives 16 scallops.
                        float a = std::atan2(v, u), r = std::sqrt(u * u + v * v);
                        return r <= 0.86f + 0.12f * std::fabs(std::cos(a * 8));
                    },
                    0, 0, 1.2f};
        case S::Star: {
            Pts pts;
            // Five tips and five notches, 36 degrees apart. The 0.08 shift centres the star by
            // height: its top tip lies at -0.92 and its lower tips at about 0.89.
            for (int i = 0; i < 10; i++) {
                float a = -kPi / 2 + kPi * i / 5, r = i % 2 ? 0.56f : 1.0f;
                pts.push_back({r * std::cos(a), r * std::sin(a) + 0.08f});
            }
            return {Poly(pts), 0.1f, 0, 1.05f};
        }
        case S::Oval: return {[](float u, float v) { return u * u / 0.55f + v * v / 0.96f <= 1; }, 0, 0, 1.15f};
        case S::Pennant: {
            Pts pts{{-0.98f, -0.98f}, {-0.82f, -0.98f}, {-0.82f, -0.72f}, {0.98f, -0.1f}, {-0.82f, 0.52f},
                    {-0.82f, 0.98f}, {-0.98f, 0.98f}};
            return {Poly(pts), -0.1f, -0.32f, 0.95f};
        }
        case S::Keystone: {
            Pts r{{0, -0.98f}};
            Curve(r, {0, -0.98f}, {0.7f, -0.98f}, {0.96f, -0.62f}, 8);
            r.push_back({0.62f, 0.96f});
            r.push_back({0, 0.96f});
            return {Poly(Mirrored(r)), -0.06f, 0, 1.3f};
        }
        case S::Swallowtail: {
            Pts r{{0, -0.96f}, {0.78f, -0.96f}, {0.78f, 0.98f}, {0, 0.56f}};
            return {Poly(Mirrored(r)), -0.16f, 0, 1.3f};
        }
        case S::Square:
            return {[](float u, float v) {
                        // Distance from a core square of half-width 0.62: everything within 0.3 of
                        // it belongs, so the sides lie at 0.92 and the corners are round.
                        float qx = std::max(0.0f, std::fabs(u) - 0.62f), qy = std::max(0.0f, std::fabs(v) - 0.62f);
                        return qx * qx + qy * qy <= 0.3f * 0.3f;
                    },
                    0, 0, 1.3f};
        case S::Octagon: return {Poly(Regular(8, 1.0f, kPi / 8)), 0, 0, 1.4f};
        case S::DoublePennant: {
            Pts pts{{-0.8f, -0.98f}, {0.62f, -0.1f}, {0.0f, -0.1f}, {0.92f, 0.96f}, {-0.8f, 0.96f}};
            return {Poly(pts), 0.6f, -0.14f, 1.08f};
        }
    }
    // A value that is none of the named shapes gets an empty outline, and the badge fills paint
    // nothing.
    return {[](float, float) { return false; }};
}

// INSIDE in pixels, shrunk by R pixels all round (R = 0: as it is).
std::function<bool(float, float)> Inset(const Inside& inside, float r, float dy = 0) {
    return [inside, r, dy](float x, float y) {
        // Subtracting DY from the sample's position moves the shape down by DY pixels.
        float u = (x - kCentre) / kUnit, v = (y - dy - kCentre) / kUnit;
        if (!inside(u, v)) return false;
        if (r <= 0) return true;
        const float ru = r / kUnit;
        // A point counts as R deep if 16 points on a circle of radius R around it are inside too.
        // This works for any outline, at the cost of up to 17 tests per sample.
        for (int i = 0; i < 16; i++) {
            float a = 2 * kPi * i / 16;
            if (!inside(u + ru * std::cos(a), v + ru * std::sin(a))) return false;
        }
        return true;
    };
}

void FillAll(Painter& p, const std::function<bool(float, float)>& in, Rgba c) {
    p.FillBox(0, 0, static_cast<float>(p.Width()), static_cast<float>(p.Height()), in, c);
}

float Luma(Rgba c) { return (0.299f * c.r + 0.587f * c.g + 0.114f * c.b) / 255.0f; }
}  // namespace

// A team id outside the table makes at() throw std::out_of_range. The path has no extension;
// SaveResource adds it.
std::string LogoPictures::LogoPath(int team) { return std::string("Sprites/Logos/") + kTeams.at(team).shortName; }

Painter LogoPictures::DrawLogo(int team) {
    Lettering letters;
    const TeamLook& t = kTeams.at(team);
    const Outline o = OutlineOf(t.shape);
    Painter p(kSize, kSize);
    // A bright accent takes the larger mix value: KKR's gold has a luma of about 0.74 and gets
    // 0.6, RR's navy about 0.15 and gets 0.35.
    const Rgba edge = Mix(t.accent, kInk, Luma(t.accent) > 0.35f ? 0.6f : 0.35f);
    // A soft shadow below, a dark edge, the rim in the second colour, the face in the first.
    FillAll(p, Inset(o.inside, 0, 3.5f), Rgba{0, 0, 0, 70});
    // What stays visible of these three is the edge from 0 to 2.5 pixels deep, the accent from 2.5
    // to 10, and the face from there inwards.
    FillAll(p, Inset(o.inside, 0), edge);
    FillAll(p, Inset(o.inside, 2.5f), t.accent);
    FillAll(p, Inset(o.inside, 10), t.face);
    // A thin line of the second colour inside the rim, then a sheen over the face's upper part.
    if (o.innerLine) {
        auto ringOuter = Inset(o.inside, 13.5f), ringInner = Inset(o.inside, 16);
        FillAll(p, [&](float x, float y) { return ringOuter(x, y) && !ringInner(x, y); }, WithAlpha(t.accent, 220));
    }
    auto face = Inset(o.inside, 10);
    FillAll(p, [&](float x, float y) {
        // The sheen's lower limit is a slanted wave: y = 60 at the left side of the picture, 74 in
        // the middle and 88 at the right.
        return face(x, y) && y < kCentre - 6 + 14 * std::sin((x - kCentre) / kSize * kPi);
    }, Rgba{255, 255, 255, 38});
    const float tx = kCentre + o.textU * kUnit, ty = kCentre + o.textV * kUnit;
    if (t.disc) p.Circle(tx, ty, 34, t.accent);
    // The initials: as large as fit the face's width, outlined in whichever of ink or white
    // stands out from their colour.
    const std::string word = t.initials;
    const float room = o.textWidth * kUnit;
    // Shrinks from 44 points until the word fits, but stops at 12 even if it is still too wide.
    // Without a font Width gives 0, so the loop ends at once.
    int points = 44;
    while (points > 12 && letters.Width(word, points) > room) points--;
    const Rgba outline = Luma(t.letters) > 0.45f ? kInk : Rgba{250, 250, 245, 255};
    // DejaVu's capitals sit above the middle of the line box: nudge them down to look centred.
    letters.Paint(p, word, tx, ty + points * 0.06f, points, t.letters, outline, std::max(1.5f, points * 0.07f));
    return p;
}

bool LogoPictures::DrawAll(const std::string& outDir) {
    return Art::ForEachPicture(kTeams.size(), [&](size_t i) {
        return DrawLogo(static_cast<int>(i)).SaveResource(outDir, LogoPath(static_cast<int>(i)));
    });
}
