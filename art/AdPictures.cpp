#include "art/AdPictures.h"

#include <algorithm>
#include <cmath>

#include "art/Painter.h"
#include "art/Palette.h"

namespace {
using Palette::kPi, Palette::kWhite, Palette::kGold, Palette::kBallRed, Palette::kSeam, Palette::kWillow,
      Palette::WithAlpha, Palette::Mix;
constexpr Rgba kGoldDark{184, 128, 24, 255};
constexpr Rgba kGoldLight{255, 228, 130, 255};
constexpr Rgba kNavy{16, 24, 60, 255};
constexpr Rgba kBallDark{140, 16, 24, 255};
constexpr Rgba kWillowDark{170, 130, 76, 255};
constexpr Rgba kPitch{206, 184, 128, 255};
constexpr Rgba kGrass{58, 150, 66, 255};
constexpr Rgba kGrassDark{40, 120, 52, 255};

// Top-to-bottom gradient over a box, one band of rows at a time.
void Gradient(Painter& p, float x0, float y0, float x1, float y1, Rgba top, Rgba bottom) {
    const float band = 4;
    for (float y = y0; y < y1; y += band) {
        float t = (y - y0) / std::max(1.0f, y1 - y0);
        float yb = std::min(y1, y + band);
        p.FillBox(x0, y, x1, yb, [&](float, float sy) { return sy >= y && sy < yb; }, Mix(top, bottom, t));
    }
}

void Ball(Painter& p, float cx, float cy, float r) {
    p.Circle(cx, cy, r, kBallRed);
    p.Circle(cx - r * 0.25f, cy - r * 0.3f, r * 0.45f, WithAlpha(Rgba{255, 120, 110, 255}, 90));
    p.Ring(cx, cy, r * 0.95f, std::max(1.0f, r * 0.08f), kBallDark);
    // The seam, a slanted pair of stitched lines.
    float dx = r * 0.55f, dy = r * 0.75f;
    p.Line(cx - dx, cy - dy, cx + dx, cy + dy, std::max(1.0f, r * 0.1f), kSeam);
    for (int i = -3; i <= 3; i++) {
        float t = i / 4.0f;
        float sx = cx + dx * t, sy = cy + dy * t;
        p.Line(sx - r * 0.12f, sy + r * 0.08f, sx + r * 0.12f, sy - r * 0.08f, std::max(1.0f, r * 0.05f), kSeam);
    }
}

void Bat(Painter& p, float cx, float cy, float angleDeg, float length) {
    float a = angleDeg * kPi / 180.0f;
    float dx = std::sin(a), dy = -std::cos(a);
    float blade = length * 0.7f, handle = length * 0.3f;
    float bx0 = cx - dx * blade * 0.5f, by0 = cy - dy * blade * 0.5f;
    float bx1 = cx + dx * blade * 0.5f, by1 = cy + dy * blade * 0.5f;
    p.Line(bx0, by0, bx1, by1, length * 0.17f, kWillowDark);
    p.Line(bx0, by0, bx1, by1, length * 0.13f, kWillow);
    p.Line(bx1, by1, bx1 + dx * handle, by1 + dy * handle, length * 0.055f, kNavy);
}

void Star(Painter& p, float cx, float cy, float r, Rgba c) {
    std::vector<std::pair<float, float>> pts;
    for (int i = 0; i < 10; i++) {
        float a = -kPi / 2 + i * kPi / 5;
        float rr = i % 2 == 0 ? r : r * 0.45f;
        pts.emplace_back(cx + std::cos(a) * rr, cy + std::sin(a) * rr);
    }
    p.Polygon(pts, c);
}

void Stumps(Painter& p, float cx, float baseY, float h, float w) {
    for (int i = -1; i <= 1; i++) p.RoundRect(cx + i * w * 1.8f - w / 2, baseY - h, w, h, w / 2, kWhite);
    p.RoundRect(cx - w * 2.3f, baseY - h - w * 0.7f, w * 2.2f, w * 0.6f, w * 0.3f, kWhite);
    p.RoundRect(cx + w * 0.1f, baseY - h - w * 0.7f, w * 2.2f, w * 0.6f, w * 0.3f, kWhite);
}

// A night stadium: sky, floodlights, the crowd in the stands and the green field below.
void Stadium(Painter& p, Rgba skyTop, Rgba skyBottom, float fieldTop) {
    int w = p.Width(), h = p.Height();
    Gradient(p, 0, 0, w, fieldTop, skyTop, skyBottom);
    // Floodlight towers with their glow.
    for (float x : {60.0f, w - 60.0f}) {
        p.Line(x, fieldTop, x, 120, 8, Rgba{60, 70, 90, 255});
        p.Circle(x, 110, 90, WithAlpha(kGoldLight, 40));
        p.Circle(x, 110, 50, WithAlpha(kGoldLight, 70));
        p.RoundRect(x - 34, 92, 68, 36, 6, Rgba{230, 236, 240, 255});
        for (int i = 0; i < 3; i++)
            for (int j = 0; j < 2; j++) p.Circle(x - 22 + i * 22, 102 + j * 16, 6, Rgba{255, 250, 210, 255});
    }
    // The stands: rows of little heads in team colours.
    const Rgba crowd[] = {{220, 60, 60, 255}, {60, 120, 220, 255}, {250, 200, 60, 255}, {240, 240, 240, 255},
                          {90, 190, 90, 255}, {200, 90, 200, 255}};
    float standTop = fieldTop - 150;
    p.FillBox(0, standTop, w, fieldTop, [](float, float) { return true; }, Rgba{30, 36, 56, 255});
    int n = 0;
    for (float y = standTop + 12; y < fieldTop - 8; y += 18)
        for (float x = 8 + std::fmod(y, 12.0f); x < w; x += 14) p.Circle(x, y, 5, WithAlpha(crowd[(n++ * 7) % 6], 220));
    // The field with its mowing stripes.
    for (int i = 0; i < 12; i++) {
        float y0 = fieldTop + (h - fieldTop) * i / 12.0f, y1 = fieldTop + (h - fieldTop) * (i + 1) / 12.0f;
        p.FillBox(0, y0, w, y1, [](float, float) { return true; }, i % 2 ? kGrass : kGrassDark);
    }
    p.FillBox(0, fieldTop - 4, w, fieldTop + 4, [](float, float) { return true; }, Rgba{250, 250, 250, 200});
}

// A band behind the game's title and tagline, so that the text reads on any picture.
void TitleBand(Painter& p, float y0, float y1) {
    p.RoundRect(16, y0, p.Width() - 32, y1 - y0, 22, Rgba{8, 12, 34, 190});
    p.RoundRect(16, y0, p.Width() - 32, 6, 3, kGold);
    p.RoundRect(16, y1 - 6, p.Width() - 32, 6, 3, kGold);
}

void AdBadge(Painter& p, float x, float y, float w, float h) {
    p.RoundRect(x, y, w, h, h * 0.3f, Rgba{255, 214, 64, 255});
}

void Trophy(Painter& p, float cx, float top, float s) {
    // Handles, cup, stem and base.
    p.Ring(cx - 92 * s, top + 70 * s, 42 * s, 14 * s, kGoldDark);
    p.Ring(cx + 92 * s, top + 70 * s, 42 * s, 14 * s, kGoldDark);
    p.Polygon({{cx - 110 * s, top}, {cx + 110 * s, top}, {cx + 80 * s, top + 150 * s}, {cx + 30 * s, top + 190 * s},
               {cx - 30 * s, top + 190 * s}, {cx - 80 * s, top + 150 * s}},
              kGold);
    p.Polygon({{cx - 70 * s, top + 12 * s}, {cx - 40 * s, top + 12 * s}, {cx - 30 * s, top + 160 * s},
               {cx - 50 * s, top + 150 * s}},
              WithAlpha(kGoldLight, 200));
    p.Ellipse(cx, top, 110 * s, 16 * s, kGoldDark);
    p.Ellipse(cx, top, 100 * s, 11 * s, Rgba{120, 80, 16, 255});
    p.RoundRect(cx - 16 * s, top + 185 * s, 32 * s, 60 * s, 6 * s, kGoldDark);
    p.RoundRect(cx - 70 * s, top + 240 * s, 140 * s, 26 * s, 8 * s, kGold);
    p.RoundRect(cx - 90 * s, top + 262 * s, 180 * s, 40 * s, 10 * s, Rgba{90, 50, 20, 255});
    p.RoundRect(cx - 60 * s, top + 272 * s, 120 * s, 20 * s, 4 * s, kGoldLight);
    Star(p, cx, top + 90 * s, 36 * s, kGoldLight);
}

void Confetti(Painter& p, int count, unsigned seed) {
    const Rgba colours[] = {kGold, {240, 80, 80, 255}, {90, 170, 255, 255}, {250, 250, 250, 255}, {120, 220, 120, 255}};
    unsigned s = seed;
    auto next = [&s] {
        s = s * 1664525u + 1013904223u;
        return (s >> 8) / 16777216.0f;
    };
    for (int i = 0; i < count; i++) {
        float x = next() * p.Width(), y = next() * p.Height() * 0.75f;
        float a = next() * kPi, len = 6 + next() * 8;
        p.Line(x, y, x + std::cos(a) * len, y + std::sin(a) * len, 4, colours[i % 5]);
    }
}

bool InterstitialLeague(const std::string& dir) {
    Painter p(540, 960);
    Stadium(p, Rgba{8, 14, 46, 255}, Rgba{40, 52, 120, 255}, 560);
    Confetti(p, 90, 7);
    // The trophy on a glowing stage.
    p.Circle(270, 520, 230, WithAlpha(kGoldLight, 50));
    p.Circle(270, 520, 160, WithAlpha(kGoldLight, 60));
    Trophy(p, 270, 360, 1.0f);
    // Eight team pennants along the field, two rows of four.
    const Rgba teams[] = {{100, 40, 160, 255}, {20, 80, 200, 255}, {250, 210, 30, 255}, {210, 30, 40, 255},
                          {20, 60, 140, 255},  {220, 50, 60, 255}, {230, 90, 170, 255}, {250, 120, 20, 255}};
    for (int i = 0; i < 8; i++) {
        float x = 52 + i * 64.0f, y = 700 + (i % 2) * 14.0f;
        p.Line(x - 22, y - 14, x - 22, y + 40, 3, kWhite);
        p.Polygon({{x - 21, y - 14}, {x + 26, y + 2}, {x - 21, y + 18}}, teams[i]);
        p.Circle(x - 8, y + 2, 5, WithAlpha(kWhite, 180));
    }
    TitleBand(p, 122, 270);
    AdBadge(p, 14, 26, 44, 28);
    return p.SaveSprite(dir, "UI/Ads/InterstitialLeague");
}

bool InterstitialSuperShot(const std::string& dir) {
    Painter p(540, 960);
    Gradient(p, 0, 0, 540, 960, Rgba{120, 10, 20, 255}, Rgba{250, 120, 20, 255});
    // Rays bursting out of the point of contact.
    float cx = 300, cy = 500;
    for (int i = 0; i < 18; i++) {
        float a0 = i * 2 * kPi / 18, a1 = a0 + kPi / 18;
        p.Polygon({{cx, cy}, {cx + std::cos(a0) * 900, cy + std::sin(a0) * 900}, {cx + std::cos(a1) * 900, cy + std::sin(a1) * 900}},
                  Rgba{255, 210, 80, 60});
    }
    p.Circle(cx, cy, 140, WithAlpha(kGoldLight, 70));
    p.Circle(cx, cy, 80, WithAlpha(Rgba{255, 255, 220, 255}, 110));
    // The ball rockets away with a trail of fire.
    for (int i = 0; i < 14; i++) {
        float t = i / 13.0f;
        float x = 150 + 270 * t, y = 760 - 420 * t;
        p.Circle(x, y, 10 + 26 * t, Rgba{255, static_cast<uint8_t>(240 - 120 * t), 40, static_cast<uint8_t>(60 + 120 * t)});
    }
    Ball(p, 440, 330, 46);
    for (auto [sx, sy, r] : {std::tuple{110.0f, 360.0f, 22.0f}, {470.0f, 600.0f, 16.0f}, {80.0f, 620.0f, 14.0f},
                             {380.0f, 700.0f, 18.0f}, {200.0f, 420.0f, 12.0f}})
        Star(p, sx, sy, r, Rgba{255, 250, 200, 230});
    // The bat at the end of its swing.
    Bat(p, 210, 620, -55, 360);
    // The field at the bottom.
    p.Ellipse(270, 1010, 420, 180, kGrassDark);
    p.Ellipse(270, 1010, 400, 165, kGrass);
    Stumps(p, 120, 900, 90, 10);
    TitleBand(p, 122, 270);
    AdBadge(p, 14, 26, 44, 28);
    return p.SaveSprite(dir, "UI/Ads/InterstitialSuperShot");
}

// A kit shield with a stripe and a little ball badge.
void Shield(Painter& p, float cx, float cy, float s, Rgba kit, Rgba trim) {
    p.Polygon({{cx - 70 * s, cy - 80 * s}, {cx + 70 * s, cy - 80 * s}, {cx + 70 * s, cy + 10 * s}, {cx, cy + 90 * s},
               {cx - 70 * s, cy + 10 * s}},
              trim);
    p.Polygon({{cx - 60 * s, cy - 70 * s}, {cx + 60 * s, cy - 70 * s}, {cx + 60 * s, cy + 6 * s}, {cx, cy + 76 * s},
               {cx - 60 * s, cy + 6 * s}},
              kit);
    p.Line(cx - 60 * s, cy - 10 * s, cx + 60 * s, cy - 40 * s, 16 * s, WithAlpha(trim, 200));
    p.Circle(cx, cy + 10 * s, 18 * s, kWhite);
    p.Circle(cx, cy + 10 * s, 12 * s, kBallRed);
}

bool InterstitialChase(const std::string& dir) {
    Painter p(540, 960);
    Stadium(p, Rgba{10, 60, 40, 255}, Rgba{30, 110, 70, 255}, 500);
    // Two teams face each other across a lightning "versus".
    Shield(p, 140, 400, 1.1f, Rgba{20, 80, 200, 255}, kGold);
    Shield(p, 400, 400, 1.1f, Rgba{250, 210, 30, 255}, Rgba{30, 40, 120, 255});
    p.Polygon({{290, 300}, {240, 410}, {275, 410}, {250, 500}, {310, 380}, {275, 380}}, Rgba{255, 240, 120, 255});
    // The pitch down the middle with the stumps at the far end.
    p.Polygon({{230, 560}, {310, 560}, {370, 960}, {170, 960}}, kPitch);
    p.Line(215, 640, 325, 640, 4, kWhite);
    Stumps(p, 270, 590, 60, 8);
    // The chase: a rising run-rate chart beside the pitch.
    p.RoundRect(356, 560, 168, 120, 14, Rgba{10, 16, 40, 220});
    p.RoundRect(356, 560, 168, 6, 3, kGold);
    const float runs[] = {12, 20, 26, 38, 52, 78};
    for (int i = 0; i < 6; i++) p.RoundRect(370 + i * 25, 668 - runs[i], 17, runs[i], 3, i == 5 ? kGold : Rgba{90, 170, 255, 255});
    p.Line(368, 606, 512, 588, 3, Rgba{255, 90, 90, 230});  // the target line
    Ball(p, 120, 640, 22);
    TitleBand(p, 122, 270);
    AdBadge(p, 14, 26, 44, 28);
    return p.SaveSprite(dir, "UI/Ads/InterstitialChase");
}

bool BannerLeague(const std::string& dir) {
    Painter p(540, 90);
    Gradient(p, 0, 0, 540, 90, Rgba{20, 70, 160, 255}, Rgba{8, 26, 80, 255});
    p.FillBox(0, 0, 540, 3, [](float, float) { return true; }, kGold);
    // Our logo at the left: the ball and a bat in a gold ring.
    p.Circle(52, 47, 38, kGold);
    p.Circle(52, 47, 33, kGrassDark);
    Bat(p, 42, 50, -30, 66);
    Ball(p, 66, 58, 11);
    // Stars of the league behind the text.
    // The play button at the right.
    p.Circle(500, 45, 30, Rgba{250, 150, 20, 255});
    p.Circle(500, 45, 26, Rgba{255, 176, 40, 255});
    p.Polygon({{490, 31}, {514, 45}, {490, 59}}, kWhite);
    AdBadge(p, 4, 6, 30, 18);
    return p.SaveSprite(dir, "UI/Ads/BannerLeague");
}

bool VideoPitch(const std::string& dir) {
    Painter p(520, 460);
    // The broadcast view from behind the bowler's arm: field, pitch strip and both sets of stumps.
    Gradient(p, 0, 0, 520, 60, Rgba{30, 40, 80, 255}, Rgba{60, 80, 140, 255});
    for (int i = 0; i < 10; i++) {
        float y0 = 60 + 40.0f * i, y1 = y0 + 40;
        p.FillBox(0, y0, 520, y1, [](float, float) { return true; }, i % 2 ? kGrass : kGrassDark);
    }
    p.FillBox(0, 56, 520, 62, [](float, float) { return true; }, Rgba{250, 250, 250, 220});
    p.Polygon({{236, 70}, {284, 70}, {340, 460}, {180, 460}}, kPitch);
    p.Polygon({{244, 70}, {276, 70}, {300, 300}, {220, 300}}, WithAlpha(Rgba{230, 210, 160, 255}, 120));
    p.Line(226, 110, 294, 110, 3, kWhite);
    p.Line(200, 390, 320, 390, 4, kWhite);
    Stumps(p, 260, 100, 26, 4);
    // The batsman stands at the near end as a picture of his own (VideoBatsman), so he can swing.
    Stumps(p, 260, 420, 60, 7);
    // The broadcast's corners: a live dot and a score plate.
    p.Circle(490, 24, 9, Rgba{230, 30, 30, 255});
    p.RoundRect(12, 12, 150, 34, 8, Rgba{10, 14, 40, 220});
    p.RoundRect(12, 12, 8, 34, 4, kGold);
    for (int i = 0; i < 4; i++) p.RoundRect(30 + i * 30, 22, 22, 14, 3, WithAlpha(kWhite, 200));
    return p.SaveSprite(dir, "UI/Ads/VideoPitch");
}

// The video's batsman, seen from behind: waiting with the bat raised, or with it swung through
// to the leg side. 120 x 140, drawn where the pitch picture's near crease is.
bool VideoBatsman(const std::string& dir, bool swung) {
    Painter p(120, 140);
    p.Ellipse(60, 120, 26, 8, WithAlpha(Rgba{0, 0, 0, 255}, 70));
    if (swung) Bat(p, 26, 58, -118, 80);  // behind him first: the blade comes round in front
    p.RoundRect(46, 40, 28, 70, 10, Rgba{240, 240, 240, 255});
    p.Circle(60, 30, 14, Rgba{20, 60, 160, 255});
    if (!swung) Bat(p, 82, 42, 30, 80);
    return p.SaveSprite(dir, swung ? "UI/Ads/VideoBatsmanSwing" : "UI/Ads/VideoBatsman");
}

bool VideoBall(const std::string& dir) {
    Painter p(56, 56);
    Ball(p, 28, 28, 26);
    return p.SaveSprite(dir, "UI/Ads/VideoBall");
}

bool ActionButton(const std::string& dir) {
    Painter p(300, 84);
    p.RoundRect(0, 4, 300, 80, 40, Rgba{160, 70, 0, 255});
    p.RoundRect(0, 0, 300, 78, 39, Rgba{250, 140, 20, 255});
    p.RoundRect(10, 6, 280, 32, 16, Rgba{255, 200, 110, 140});
    return p.SaveSprite(dir, "UI/Ads/ActionButton");
}

bool SkipButton(const std::string& dir) {
    Painter p(300, 64);
    p.RoundRect(0, 0, 300, 64, 32, Rgba{250, 250, 250, 200});
    p.RoundRect(3, 3, 294, 58, 29, Rgba{30, 34, 48, 235});
    return p.SaveSprite(dir, "UI/Ads/SkipButton");
}

bool CloseButton(const std::string& dir) {
    Painter p(64, 64);
    p.Circle(32, 32, 31, Rgba{250, 250, 250, 230});
    p.Circle(32, 32, 27, Rgba{20, 22, 30, 240});
    p.Line(21, 21, 43, 43, 6, kWhite);
    p.Line(43, 21, 21, 43, 6, kWhite);
    return p.SaveSprite(dir, "UI/Ads/CloseButton");
}
}  // namespace

bool AdPictures::DrawAll(const std::string& outDir) {
    bool ok = true;
    ok &= InterstitialLeague(outDir);
    ok &= InterstitialSuperShot(outDir);
    ok &= InterstitialChase(outDir);
    ok &= BannerLeague(outDir);
    ok &= VideoPitch(outDir);
    ok &= VideoBall(outDir);
    ok &= VideoBatsman(outDir, false);
    ok &= VideoBatsman(outDir, true);
    ok &= ActionButton(outDir);
    ok &= SkipButton(outDir);
    ok &= CloseButton(outDir);
    return ok;
}
