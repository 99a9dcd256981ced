/*
 * Paints the menu pictures and writes them out under the resource paths that the header names.
 * DrawAll runs the whole batch. Each drawing step builds its own Painter canvas, lays opaque and
 * translucent shapes on it from back to front, and passes on the bool from SaveResource. Within a
 * picture the order of calls is therefore the layering: moving a shape earlier can hide it under a
 * later one. The glyph functions save nothing themselves; they draw at fixed coordinates on the 96
 * x 96 canvas that Icon hands them.
 */
#include "art/MenuPictures.h"

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "art/Lettering.h"
#include "art/Painter.h"
#include "art/Palette.h"

namespace {
using Palette::kGold, Palette::kNavy, Palette::kNavyLight, Palette::kPi, Palette::kWhite, Palette::Mix,
    Palette::Plate, Palette::RoundIcon, Palette::WithAlpha;
// The dark shades serve as plate rims, each paired with the face colour of the same name.
constexpr Rgba kGoldDark{176, 118, 18, 255};
constexpr Rgba kBlue{36, 104, 206, 255};
constexpr Rgba kBlueDark{18, 52, 120, 255};
constexpr Rgba kGreen{46, 160, 70, 255};
constexpr Rgba kGreenDark{20, 96, 40, 255};
constexpr Rgba kRed{206, 40, 44, 255};
constexpr Rgba kRedDark{120, 18, 22, 255};
constexpr Rgba kSlate{74, 84, 116, 255};
constexpr Rgba kSlateDark{40, 46, 72, 255};

// A horizontal band of rows from Y0 to Y1 blending TOP into BOTTOM.
void Gradient(Painter& p, float y0, float y1, Rgba top, Rgba bottom) {
    // Each row is one pixel high and its blend share is its distance from y0, so from 0 to 300 row
    // 150 is an even mix. An empty band skips the loop and so never divides by zero.
    for (float y = y0; y < y1; y += 1) p.RoundRect(0, y, static_cast<float>(p.Width()), 1, 0, Mix(top, bottom, (y - y0) / (y1 - y0)));
}

// The view from the pavilion: night sky, floodlights, a packed stand and the field with its pitch.
bool Background(const std::string& dir) {
    Painter p(540, 960);
    Gradient(p, 0, 300, Rgba{8, 16, 48, 255}, Rgba{34, 74, 140, 255});
    // Floodlight towers with their glow.
    for (float x : {70.0f, 470.0f}) {
        // Largest first, from radius 108 at alpha 10 down to radius 18 at alpha 30. The discs
        // overlap, so the light builds up towards the lamp.
        for (int i = 6; i >= 1; i--) p.Circle(x, 70, 18.0f * i, Rgba{255, 244, 200, static_cast<uint8_t>(10 + 4 * (6 - i))});
        // The masts lean outwards, from x 70 to 58 and from 470 to 482. Their feet end at 300,
        // behind the stand that is painted later from row 250.
        p.Line(x, 80, x + (x < 270 ? -12 : 12), 300, 6, Rgba{30, 36, 56, 255});
        p.RoundRect(x - 28, 52, 56, 34, 4, Rgba{60, 66, 90, 255});
        for (int r = 0; r < 2; r++)
            for (int c = 0; c < 4; c++) p.Circle(x - 19 + c * 12.6f, 62 + r * 13.0f, 5, Rgba{255, 250, 225, 255});
    }
    // The stand: tiers of seats filled with a crowd in every colour.
    Gradient(p, 250, 430, Rgba{28, 32, 58, 255}, Rgba{50, 56, 86, 255});
    p.RoundRect(0, 238, 540, 16, 0, Rgba{90, 98, 130, 255});
    // A fixed seed gives the same crowd on every run, so the picture is reproducible.
    uint32_t seed = 12345;
    auto next = [&seed] {
        // Unsigned arithmetic wraps by definition. The low bits of such a generator repeat
        // quickly, so the shift drops them before the result picks a shirt.
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    const Rgba shirts[] = {{220, 60, 60, 255}, {250, 210, 70, 255}, {70, 140, 230, 255}, {240, 240, 240, 255},
                           {80, 190, 110, 255}, {240, 130, 40, 255}, {170, 90, 200, 255}};
    // The remainder shifts each row sideways so the heads don't stand in columns: row 262 starts
    // at x 5, row 275 at x 9.
    for (float y = 262; y < 420; y += 13)
        for (float x = 4 + std::fmod(y, 9.0f); x < 540; x += 11) {
            Rgba s = shirts[next() % 7];
            p.Circle(x, y + 4, 4.2f, Mix(s, Rgba{20, 24, 40, 255}, 0.25f));
            p.Circle(x, y - 2, 2.6f, Rgba{200, 150, 110, 255});
        }
    p.RoundRect(0, 424, 540, 10, 0, Rgba{20, 60, 120, 255});  // the advertising boards
    for (float x = 10; x < 540; x += 90) p.RoundRect(x, 425, 70, 8, 2, Rgba{240, 200, 60, 255});
    // The field: mown stripes that widen towards the viewer.
    Gradient(p, 434, 960, Rgba{40, 120, 50, 255}, Rgba{30, 100, 44, 255});
    float y = 434, band = 18;
    for (int i = 0; y < 960; i++, y += band, band *= 1.18f)
        if (i % 2 == 0) p.RoundRect(0, y, 540, band, 0, Rgba{255, 255, 255, 16});
    // The rope, a shallow curve across the field.
    p.Fill([](float x, float yy) {
        // The ellipse's centre lies below the picture, so only its top arc shows: its outer edge
        // is at row 450 in the middle and near row 521 at the sides. The narrow range of d makes
        // the rope about 6 pixels thick at the middle.
        float dx = (x - 270) / 640, dy = (yy - 1210) / 760;
        float d = dx * dx + dy * dy;
        return d < 1.0f && d > 0.985f;
    }, Rgba{250, 250, 245, 220});
    // The pitch in perspective with its creases.
    auto pitchX = [](float yy, float side) { return 270 + side * (16 + (yy - 520) * 0.16f); };
    // Half the pitch's width grows from 16 pixels at row 520 to 86.4 at row 960. The creases reuse
    // pitchX with a side of 1.3, so they overhang the pitch in the same perspective.
    p.Polygon({{pitchX(520, -1), 520}, {pitchX(520, 1), 520}, {pitchX(960, 1), 960}, {pitchX(960, -1), 960}},
              Rgba{206, 184, 126, 255});
    for (float cy : {560.0f, 890.0f}) p.Line(pitchX(cy, -1.3f), cy, pitchX(cy, 1.3f), cy, 3, kWhite);
    for (float cy : {540.0f, 860.0f}) {
        // Scales the stumps with their row: about 0.65 at row 540 and 1.37 at row 860, making them
        // roughly 17 and 36 pixels high.
        float s = 0.6f + (cy - 520) / 440;
        for (int k = -1; k <= 1; k++) p.Line(270 + k * 5 * s, cy - 26 * s, 270 + k * 5 * s, cy, 2.4f * s, Rgba{240, 225, 190, 255});
    }
    // A darker foot so the buttons over it read well.
    for (float yy = 600; yy < 960; yy += 1)
        p.RoundRect(0, yy, 540, 1, 0, Rgba{0, 0, 0, static_cast<uint8_t>((yy - 600) / 360 * 90)});
    return p.SaveResource(dir, MenuPictures::kBackground);
}

bool WideButton(const std::string& dir, const char* path, Rgba face, Rgba rim) {
    Painter p(320, 92);
    // The plate is 86 high on a canvas of 92 because Plate drops its shadow 4 pixels lower, to row
    // 90.
    Plate(p, 0, 0, 320, 86, 40, face, rim);
    return p.SaveResource(dir, path);
}

// GLYPH may be null for a button that carries only a word; the word needs both LETTERS and WORD.
bool Icon(const std::string& dir, const char* path, Rgba face, void (*glyph)(Painter&), Lettering* letters = nullptr,
          const char* word = nullptr) {
    Painter p(96, 96);
    RoundIcon(p, 96, face, kWhite);
    if (glyph) glyph(p);
    if (letters && word) letters->Paint(p, word, 48, 47, 46, kWhite, kNavy, 0);
    return p.SaveResource(dir, path);
}

void Star(Painter& p) {
    std::vector<std::pair<float, float>> pts;
    for (int i = 0; i < 10; i++) {
        // Even points lie on the outer radius, odd ones on the inner. Starting at -pi/2 puts the
        // first tip at the top, since rows grow downwards.
        float a = -kPi / 2 + i * kPi / 5, r = (i % 2) ? 13.0f : 30.0f;
        pts.push_back({48 + std::cos(a) * r, 50 + std::sin(a) * r});
    }
    p.Polygon(pts, kGold);
}

void Power(Painter& p) {
    // Short strokes form an arc that leaves 0.7 radians open on either side of the top, where the
    // upright stroke goes. Their round ends cover the joins.
    for (int i = 0; i < 28; i++) {
        float a0 = -kPi / 2 + 0.7f + i * (2 * kPi - 1.4f) / 28, a1 = a0 + (2 * kPi - 1.4f) / 28;
        p.Line(48 + std::cos(a0) * 22, 50 + std::sin(a0) * 22, 48 + std::cos(a1) * 22, 50 + std::sin(a1) * 22, 7, kWhite);
    }
    p.Line(48, 22, 48, 48, 7, kWhite);
}

void Arrow(Painter& p) {
    p.Polygon({{22, 48}, {46, 26}, {46, 40}, {72, 40}, {72, 56}, {46, 56}, {46, 70}}, kWhite);
}

void Video(Painter& p) {
    p.RoundRect(22, 30, 52, 36, 8, kWhite);
    p.Polygon({{42, 38}, {58, 48}, {42, 58}}, kRed);
}

bool Headline(const std::string& dir, const char* path, const char* word, Rgba face, Rgba rim, Lettering& letters) {
    Painter p(440, 136);
    Plate(p, 36, 14, 368, 104, 44, face, rim);
    letters.Paint(p, word, 220, 64, 50, kWhite, rim, 4);
    return p.SaveResource(dir, path);
}

bool Trophy(const std::string& dir) {
    Painter p(160, 160);
    p.Circle(80, 78, 74, Rgba{255, 220, 120, 40});
    // Handles, cup, stem and base.
    p.Ring(38, 58, 18, 7, kGoldDark);
    p.Ring(122, 58, 18, 7, kGoldDark);
    p.Polygon({{34, 30}, {126, 30}, {118, 72}, {96, 98}, {64, 98}, {42, 72}}, kGold);
    p.Polygon({{40, 30}, {60, 30}, {56, 70}, {48, 66}}, Rgba{255, 240, 170, 255});
    p.RoundRect(70, 96, 20, 22, 2, kGoldDark);
    p.RoundRect(50, 116, 60, 12, 4, kGold);
    p.RoundRect(42, 128, 76, 16, 4, Rgba{120, 70, 30, 255});
    return p.SaveResource(dir, MenuPictures::kTrophy);
}
void Bars(Painter& p) {
    p.RoundRect(24, 56, 12, 16, 2, kWhite);
    p.RoundRect(42, 40, 12, 32, 2, kGold);
    p.RoundRect(60, 28, 12, 44, 2, kWhite);
    p.RoundRect(20, 72, 56, 4, 1, kWhite);
}

// The rope's ellipse filling the picture: 82 m across each way square, 66.4 m straight and fine,
// at two pixels to the metre; the stumps 1.6 m in front of its centre.
bool WheelGround(const std::string& dir) {
    // Four pixels per metre of radius: 82 gives 328, and 66.4 gives 265.6, rounded up to 266. The
    // radii stop one pixel short of the picture's edge.
    const float w = 328, h = 266, cx = w / 2, cy = h / 2, rx = w / 2 - 1, ry = h / 2 - 1;
    Painter p(static_cast<int>(w), static_cast<int>(h));
    p.Ellipse(cx, cy, rx, ry, Rgba{232, 236, 240, 255});  // the rope
    p.Ellipse(cx, cy, rx - 2.5f, ry - 2.5f, Rgba{40, 120, 56, 255});
    for (int ring = 5; ring >= 1; ring -= 2)
        p.Ellipse(cx, cy, (rx - 2.5f) * ring / 6.0f, (ry - 2.5f) * ring / 6.0f, Rgba{46, 132, 62, 255});
    // The inner circle, 27 m from the stumps, as a faint ring.
    const float sy = cy - 1.6f * 2;  // picture rows grow downwards: in front of the centre is up
    // 27 m at two pixels to the metre is a radius of 54, centred on the stumps rather than on the
    // ground.
    p.Ring(cx, sy, 54, 1.2f, Rgba{255, 255, 255, 70});
    // The pitch, 20 m long up from the striker's stumps, 3 m wide.
    p.RoundRect(cx - 3, sy - 40, 6, 42, 1, Rgba{214, 190, 130, 255});
    // The crease straddles the stumps' row and sticks out one pixel on each side of the pitch.
    p.RoundRect(cx - 4, sy - 0.8f, 8, 1.6f, 0, kWhite);
    return p.SaveResource(dir, MenuPictures::kWheelGround);
}
}  // namespace

bool MenuPictures::DrawAll(const std::string& outDir) {
    Lettering letters;
    // The &= on bools doesn't short-circuit, so a failed picture doesn't stop the later ones, yet
    // the result stays false.
    bool ok = Background(outDir);
    ok &= WideButton(outDir, kButtonGold, kGold, kGoldDark);
    ok &= WideButton(outDir, kButtonBlue, kBlue, kBlueDark);
    ok &= WideButton(outDir, kButtonGreen, kGreen, kGreenDark);
    ok &= WideButton(outDir, kButtonRed, kRed, kRedDark);
    {
        // Both tab states share one size and plate shape, so exchanging them changes only the
        // colours.
        Painter on(236, 66), off(236, 66);
        Plate(on, 0, 0, 236, 60, 26, kGold, kGoldDark);
        Plate(off, 0, 0, 236, 60, 26, kSlate, kSlateDark);
        ok &= on.SaveResource(outDir, kTabOn);
        ok &= off.SaveResource(outDir, kTabOff);
    }
    {
        Painter p(124, 124);
        // The radii shrink from 62, which just fits the 124 pixel canvas, to 41 while alpha rises
        // from 18 to 74, so the halo fades outwards.
        for (int i = 8; i >= 1; i--) p.Circle(62, 62, 38 + i * 3.0f, Rgba{255, 214, 90, static_cast<uint8_t>(18 + (8 - i) * 8)});
        p.Ring(62, 62, 50, 5, kGold);
        ok &= p.SaveResource(outDir, kGlow);
    }
    {
        // The fill has the same canvas size as the back but is inset by 2 pixels, so drawn over
        // the same rectangle it leaves the back showing as a border.
        Painter back(300, 24), fill(300, 24);
        back.RoundRect(0, 0, 300, 24, 12, Rgba{10, 16, 40, 220});
        fill.RoundRect(2, 2, 296, 20, 10, kGreen);
        fill.RoundRect(6, 4, 288, 7, 4, Rgba{255, 255, 255, 60});
        ok &= back.SaveResource(outDir, kBarBack);
        ok &= fill.SaveResource(outDir, kBarFill);
    }
    ok &= Headline(outDir, kWinHead, "YOU WON!", kGreen, kGreenDark, letters);
    ok &= Headline(outDir, kLoseHead, "YOU LOST", kRed, kRedDark, letters);
    ok &= Icon(outDir, kIconInfo, kNavyLight, nullptr, &letters, "i");
    ok &= Icon(outDir, kIconRate, kNavyLight, Star);
    ok &= Icon(outDir, kIconExit, kRed, Power);
    ok &= Icon(outDir, kIconBack, kNavyLight, Arrow);
    ok &= Icon(outDir, kIconVideo, kGreen, Video);
    ok &= Trophy(outDir);
    ok &= Icon(outDir, kIconStats, kNavyLight, Bars);
    ok &= WheelGround(outDir);
    (void)kNavy;
    (void)WithAlpha;
    return ok;
}
