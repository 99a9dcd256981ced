/*
 * Draws the match screen's badges, bands, panels, buttons and ribbons, and saves each as a picture
 * under the given output folder. Every drawing starts on a fresh Painter of fixed pixel size, lays
 * shapes from back to front and ends by saving to a resource path constant. Results are gathered
 * with a non-short-circuiting and, so one failed save leaves the remaining pictures drawn but
 * makes the final answer false. The drawing functions share no changing state, so their order does
 * not matter. Image y grows downwards throughout.
 */
#include "art/HudPictures.h"


#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "art/Lettering.h"
#include "art/Painter.h"
#include "art/Palette.h"

namespace {
using Palette::Plate, Palette::RoundIcon, Palette::kPi, Palette::kWhite, Palette::kGold, Palette::kNavy, Palette::kNavyLight, Palette::WithAlpha;
constexpr Rgba kInk{16, 18, 32, 255};
// The dark tones pair with the lighter face colours as rims, so a change to one colour of a pair
// calls for a look at the other.
constexpr Rgba kGoldDark{176, 118, 18, 255};
constexpr Rgba kGreen{46, 160, 70, 255};
constexpr Rgba kGreenDark{20, 96, 40, 255};
constexpr Rgba kRed{206, 40, 44, 255};
constexpr Rgba kRedDark{120, 18, 22, 255};
constexpr Rgba kBlue{36, 104, 206, 255};
constexpr Rgba kBlueDark{18, 52, 120, 255};
constexpr Rgba kOrange{240, 128, 30, 255};
constexpr Rgba kOrangeDark{150, 70, 10, 255};
constexpr Rgba kYellow{226, 200, 40, 255};
constexpr Rgba kYellowDark{130, 110, 10, 255};

// The picture is four pixels taller than the plate, and the word is centred on the plate's height
// h, not on the picture's. Corner radius and the lettering's last measure scale with the sizes
// passed in: a height of 72 gives a radius of about 23, and 30 points give 2.7.
bool Badge(const std::string& dir, const std::string& path, const std::string& word, int w, int h, int points,
           Rgba face, Rgba rim, Lettering& letters) {
    Painter p(w, h + 4);
    Plate(p, 0, 0, static_cast<float>(w), static_cast<float>(h), h * 0.32f, face, rim);
    letters.Paint(p, word, w / 2.0f, h / 2.0f, points, kWhite, WithAlpha(rim, 255), points * 0.09f);
    return p.SaveResource(dir, path);
}

// The cross drawn over a switched-off icon.
void Cross(Painter& p, float cx, float cy, float r) {
    // The wider white stroke must come first: the red one on top leaves a white edge of 0.06 r on
    // either side, about 1.4 pixels at r = 24, which parts it from the icon beneath.
    p.Line(cx - r, cy - r, cx + r, cy + r, r * 0.28f, kWhite);
    p.Line(cx - r, cy - r, cx + r, cy + r, r * 0.16f, kRed);
}

void Speaker(Painter& p, float cx, float cy, float s) {
    // The box runs to cx - 0.25 s while the cone starts at cx - 0.3 s, so they overlap by two
    // pixels at s = 40 and show no seam.
    p.RoundRect(cx - s * 0.55f, cy - s * 0.2f, s * 0.3f, s * 0.4f, 3, kWhite);
    p.Polygon({{cx - s * 0.3f, cy - s * 0.2f}, {cx, cy - s * 0.5f}, {cx, cy + s * 0.5f}, {cx - s * 0.3f, cy + s * 0.2f}},
              kWhite);
}

void Microphone(Painter& p, float cx, float cy, float s) {
    p.RoundRect(cx - s * 0.2f, cy - s * 0.55f, s * 0.4f, s * 0.7f, s * 0.2f, kWhite);
    // The holder's arc and the stand.
    for (int i = 0; i <= 16; i++) {
        float a0 = kPi * i / 16, a1 = kPi * (i + 1) / 16;
        // Sixteen segments complete the half circle, which hangs below the centre because y grows
        // down. A seventeenth would start at pi and climb past the left end.
        if (i == 16) break;
        p.Line(cx + std::cos(a0) * s * 0.36f, cy + std::sin(a0) * s * 0.36f, cx + std::cos(a1) * s * 0.36f,
               cy + std::sin(a1) * s * 0.36f, s * 0.09f, kWhite);
    }
    p.Line(cx, cy + s * 0.36f, cx, cy + s * 0.55f, s * 0.09f, kWhite);
    p.Line(cx - s * 0.22f, cy + s * 0.58f, cx + s * 0.22f, cy + s * 0.58f, s * 0.09f, kWhite);
}
}  // namespace

bool HudPictures::DrawTimingBadges(const std::string& outDir) {
    Lettering letters;
    struct Face {
        const char* word;
        Rgba face, rim;
    };
    // Listed in the order of kTiming, from earliest to latest; the colours mirror each other
    // around PERFECT at index 3.
    const Face faces[7] = {{"TOO EARLY", kRed, kRedDark},        {"EARLY", kOrange, kOrangeDark},
                           {"JUST EARLY", kYellow, kYellowDark}, {"PERFECT", kGreen, kGreenDark},
                           {"JUST LATE", kYellow, kYellowDark},  {"LATE", kOrange, kOrangeDark},
                           {"TOO LATE", kRed, kRedDark}};
    bool ok = true;
    for (int i = 0; i < 7; i++) ok &= Badge(outDir, kTiming[i], faces[i].word, 280, 72, 30, faces[i].face, faces[i].rim, letters);
    return ok;
}

// The index into kResult equals the runs only up to 3: index 4 is the four and index 5 the six.
bool HudPictures::DrawResultBadges(const std::string& outDir) {
    Lettering letters;
    bool ok = true;
    const char* runs[4] = {"NO RUN", "1 RUN", "2 RUNS", "3 RUNS"};
    for (int i = 0; i < 4; i++) ok &= Badge(outDir, kResult[i], runs[i], 330, 110, 50, kBlue, kBlueDark, letters);
    ok &= Badge(outDir, kResult[4], "FOUR", 330, 120, 66, kOrange, kOrangeDark, letters);
    ok &= Badge(outDir, kResult[5], "SIX", 330, 120, 72, kGold, kGoldDark, letters);
    // These words must stay in the order of the kOut paths, since they are matched by index.
    const char* outs[3] = {"BOWLED", "CAUGHT", "RUN OUT"};
    for (int i = 0; i < 3; i++) ok &= Badge(outDir, kOut[i], outs[i], 330, 110, 50, kRed, kRedDark, letters);
    return ok;
}

bool HudPictures::DrawPlates(const std::string& outDir) {
    bool ok = true;
    {
        // The band behind an ordinary result: dark, fading out at both ends.
        Painter p(540, 150);
        for (int x = 0; x < 540; x++) {
            // Opacity ramps over the outer 90 columns: x = 0 gives 0, x = 45 gives 100, and
            // columns 90 to 449 stay at the full 200.
            float edge = std::min(x, 539 - x) / 90.0f;
            uint8_t a = static_cast<uint8_t>(200 * std::min(1.0f, edge));
            // The test keeps each fill to its own one-pixel column, so translucent neighbours do
            // not overlap and darken each other.
            p.FillBox(static_cast<float>(x), 0, static_cast<float>(x + 1), 150,
                      [x](float px, float) { return px >= x && px < x + 1; }, Rgba{10, 14, 34, a});
        }
        ok &= p.SaveResource(outDir, kNormalBg);
    }
    {
        // The boundary band: gold with bright rays and white edges.
        Painter p(540, 170);
        p.RoundRect(0, 0, 540, 170, 0, Rgba{150, 80, 10, 235});
        p.RoundRect(0, 10, 540, 150, 0, Rgba{232, 150, 30, 240});
        // Thirteen pairs of rays fan out from the band's middle (270, 85). Their wide ends lie 40
        // pixels beyond the top and bottom edges, so no blunt ends show inside the picture.
        for (int i = -6; i <= 6; i++) {
            float x = 270 + i * 48;
            p.Polygon({{270, 85}, {x - 14, -40}, {x + 14, -40}}, Rgba{255, 220, 120, 60});
            p.Polygon({{270, 85}, {x - 14, 210}, {x + 14, 210}}, Rgba{255, 220, 120, 60});
        }
        // The white edges come after the rays, which would otherwise tint them.
        p.RoundRect(0, 4, 540, 5, 0, kWhite);
        p.RoundRect(0, 161, 540, 5, 0, kWhite);
        ok &= p.SaveResource(outDir, kBoundaryBg);
    }
    {
        Painter p(220, 60);
        Plate(p, 0, 0, 220, 56, 18, kNavy, kGold);
        ok &= p.SaveResource(outDir, kDistPanel);
    }
    {
        // The footer band along the bottom of the screen.
        Painter p(540, 120);
        p.RoundRect(0, 0, 540, 120, 0, Rgba{12, 18, 46, 235});
        p.RoundRect(0, 0, 540, 6, 0, kGold);
        p.RoundRect(0, 6, 540, 44, 0, Rgba{255, 255, 255, 18});
        ok &= p.SaveResource(outDir, kFooter);
    }
    {
        Painter p(44, 44);
        p.Circle(22, 22, 21.5f, Rgba{255, 255, 255, 255});
        p.Circle(22, 22, 18, Rgba{205, 205, 205, 255});
        p.Circle(19, 17, 8, Rgba{255, 255, 255, 70});
        ok &= p.SaveResource(outDir, kOverToken);
    }
    {
        Painter p(88, 88);
        p.Circle(44, 44, 43, kGold);
        p.Circle(44, 44, 38, kNavyLight);
        p.Circle(44, 44, 30, Rgba{255, 255, 255, 40});
        ok &= p.SaveResource(outDir, kLogoBadge);
    }
    {
        Painter p(480, 420);
        // The shadow sits six pixels lower than the panel, so it shows along the bottom; the
        // picture's height of 420 is the panel's 414 plus that offset.
        p.RoundRect(0, 6, 480, 414, 28, Rgba{0, 0, 0, 110});
        p.RoundRect(0, 0, 480, 414, 28, kGold);
        p.RoundRect(5, 5, 470, 404, 24, Rgba{18, 28, 66, 250});
        p.RoundRect(5, 5, 470, 70, 24, kNavyLight);
        // This square strip covers the header's lower rounded corners, which begin at y = 51, so
        // only its top corners stay round and it ends flat at y = 75.
        p.RoundRect(5, 50, 470, 25, 0, kNavyLight);
        ok &= p.SaveResource(outDir, kPanel);
    }
    {
        Painter p(128, 128);
        p.Ring(64, 64, 58, 8, kWhite);
        ok &= p.SaveResource(outDir, kRing);
    }
    return ok;
}

bool HudPictures::DrawButtons(const std::string& outDir) {
    bool ok = true;
    {
        Painter p(240, 80);
        Plate(p, 0, 0, 240, 76, 26, kGreen, kGreenDark);
        ok &= p.SaveResource(outDir, kButton);
    }
    {
        Painter p(240, 80);
        Plate(p, 0, 0, 240, 76, 26, kRed, kRedDark);
        ok &= p.SaveResource(outDir, kButtonRed);
    }
    {
        Painter p(76, 76);
        RoundIcon(p, 76, kNavyLight, kWhite);
        // The bars span 25 to 34 and 42 to 51, symmetric about the icon's middle at 38.
        p.RoundRect(25, 22, 9, 32, 3, kWhite);
        p.RoundRect(42, 22, 9, 32, 3, kWhite);
        ok &= p.SaveResource(outDir, kPauseButton);
    }
    {
        // The reverse ball: an arrow turning back on blue.
        Painter p(104, 104);
        RoundIcon(p, 104, kBlue, kBlueDark);
        for (int i = 0; i < 24; i++) {
            // The arc sweeps 270 degrees in 24 steps of 11.25, from upper right over the top and
            // left to lower right, leaving the gap on the right. Subtracting the sine makes it
            // turn anticlockwise on screen.
            float a0 = kPi * (0.25f + 1.5f * i / 24), a1 = kPi * (0.25f + 1.5f * (i + 1) / 24);
            p.Line(52 + std::cos(a0) * 26, 52 - std::sin(a0) * 26, 52 + std::cos(a1) * 26, 52 - std::sin(a1) * 26, 9,
                   kWhite);
        }
        // The arrow head sits on the arc's starting point, about (70, 34), so it must move with
        // the radius or the start angle.
        float ex = 52 + std::cos(kPi * 0.25f) * 26, ey = 52 - std::sin(kPi * 0.25f) * 26;
        p.Polygon({{ex - 14, ey - 8}, {ex + 10, ey - 12}, {ex + 2, ey + 12}}, kWhite);
        ok &= p.SaveResource(outDir, kReverseBall);
    }
    {
        Painter p(44, 44);
        p.Circle(22, 22, 21, kGreenDark);
        p.Circle(22, 22, 18, kGreen);
        p.Line(12, 23, 19, 30, 5, kWhite);
        p.Line(19, 30, 32, 14, 5, kWhite);
        ok &= p.SaveResource(outDir, kTick);
    }
    // The first pass draws the switched-on icon, the second the greyed one with the stroke across
    // it.
    for (int off = 0; off < 2; off++) {
        Painter p(96, 96);
        RoundIcon(p, 96, off ? Rgba{90, 96, 112, 255} : kNavyLight, kWhite);
        Speaker(p, 46, 48, 40);
        if (!off) {
            // Two sound waves to the right of the speaker.
            for (float r : {14.0f, 24.0f})
                for (int i = 0; i < 10; i++) {
                    // Each wave spans 0.9 radians either side of straight right, centred just past
                    // the cone's mouth at x = 46.
                    float a0 = -0.9f + 1.8f * i / 10, a1 = -0.9f + 1.8f * (i + 1) / 10;
                    p.Line(48 + std::cos(a0) * r, 48 + std::sin(a0) * r, 48 + std::cos(a1) * r, 48 + std::sin(a1) * r, 4.5f,
                           kWhite);
                }
        } else {
            Cross(p, 48, 48, 24);
        }
        ok &= p.SaveResource(outDir, off ? kSoundOff : kSoundOn);
    }
    for (int off = 0; off < 2; off++) {
        Painter p(96, 96);
        RoundIcon(p, 96, off ? Rgba{90, 96, 112, 255} : kNavyLight, kWhite);
        Microphone(p, 48, 44, 46);
        if (off) Cross(p, 48, 48, 24);
        ok &= p.SaveResource(outDir, off ? kCommentryOff : kCommentryOn);
    }
    return ok;
}

bool HudPictures::DrawRibbons(const std::string& outDir) {
    // White, so that each ribbon's colour tints it.
    bool ok = true;
    {
        Painter p(12, 30);
        p.RoundRect(0, 0, 12, 30, 2, kWhite);
        ok &= p.SaveResource(outDir, kRibbons[0]);
    }
    {
        Painter p(16, 36);
        for (int i = 0; i < 6; i++) {
            float y0 = i * 6.0f, y1 = y0 + 6;
            // The sway is at most 3 pixels around x = 8; with the 7-pixel stroke it stays between
            // 1.5 and 14.5, inside the 16-pixel width. Each piece starts where the last one ended.
            float x0 = 8 + std::sin(i * 1.2f) * 3, x1 = 8 + std::sin((i + 1) * 1.2f) * 3;
            p.Line(x0, y0, x1, y1, 7, kWhite);
        }
        ok &= p.SaveResource(outDir, kRibbons[1]);
    }
    {
        Painter p(16, 16);
        p.Polygon({{8, 0}, {16, 8}, {8, 16}, {0, 8}}, kWhite);
        ok &= p.SaveResource(outDir, kRibbons[2]);
    }
    return ok;
}

bool HudPictures::DrawAll(const std::string& outDir) {
    bool ok = true;
    ok &= DrawTimingBadges(outDir);
    ok &= DrawResultBadges(outDir);
    ok &= DrawPlates(outDir);
    ok &= DrawButtons(outDir);
    ok &= DrawRibbons(outDir);
    return ok;
}
