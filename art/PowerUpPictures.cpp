#include "art/PowerUpPictures.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "art/Painter.h"
#include "art/Palette.h"

namespace {
using Palette::kPi, Palette::kWhite, Palette::kGold, Palette::kNavy, Palette::kNavyLight, Palette::kBallRed,
      Palette::kWillow, Palette::Mix;
constexpr Rgba kOutline{24, 20, 12, 235};
constexpr Rgba kWillowDark{150, 112, 62, 255};
constexpr Rgba kGreen{52, 176, 80, 255};

// A grade's metal: rim, face and the darker shade its symbol is drawn in.
struct Metal {
    Rgba rim, face, shade;
    int stars;
};
constexpr Metal kMetals[3] = {
    {{178, 128, 20, 255}, {246, 200, 64, 255}, {120, 80, 10, 255}, 3},   // gold
    {{140, 146, 156, 255}, {214, 220, 228, 255}, {84, 90, 102, 255}, 2},  // silver
    {{92, 78, 70, 255}, {150, 132, 120, 255}, {54, 44, 38, 255}, 1},      // iron
};

void Star(Painter& p, float cx, float cy, float r, Rgba c) {
    std::vector<std::pair<float, float>> pts;
    for (int i = 0; i < 10; i++) {
        float a = -kPi / 2 + i * kPi / 5;
        float rr = (i % 2 == 0) ? r : r * 0.45f;
        pts.push_back({cx + std::cos(a) * rr, cy + std::sin(a) * rr});
    }
    p.Polygon(pts, c);
}

void Ball(Painter& p, float cx, float cy, float r) { Palette::OutlinedBall(p, cx, cy, r, kOutline); }

// The outlined round disc under every icon: a rim around a face.
void IconDisc(Painter& p, Rgba rim, Rgba face) {
    const float c = PowerUpPictures::kIconSize / 2.0f;
    p.Circle(c, c, c - 1, kOutline);
    p.Circle(c, c, c - 4, rim);
    p.Circle(c, c, c - 10, face);
}

// The round medal every graded icon stands on, with the grade's stars along the bottom.
void Medal(Painter& p, const Metal& m) {
    const float c = PowerUpPictures::kIconSize / 2.0f;
    IconDisc(p, m.rim, m.face);
    // A soft light in the upper left gives the metal some shine.
    p.Ellipse(c - 12, c - 16, 18, 11, Mix(m.face, kWhite, 0.45f));
    const float sy = 80, gap = 14;
    for (int i = 0; i < m.stars; i++) {
        float sx = c + (i - (m.stars - 1) / 2.0f) * gap;
        Star(p, sx, sy, 7.5f, kOutline);
        Star(p, sx, sy, 5.5f, kWhite);
    }
}

// Strength: a bat with a lightning bolt across it.
void StrengthSymbol(Painter& p, const Metal& m) {
    // The bat, blade up to the right.
    p.Line(30, 66, 42, 54, 7, kOutline);
    p.Line(30, 66, 42, 54, 4, kNavy);
    p.Line(42, 54, 66, 24, 16, kOutline);
    p.Line(42, 54, 66, 24, 12, kWillow);
    p.Line(46, 48, 63, 27, 3, kWillowDark);
    // The bolt: power in the stroke.
    std::vector<std::pair<float, float>> bolt = {{40, 14}, {58, 14}, {50, 34}, {62, 34}, {34, 70}, {42, 44}, {30, 44}};
    std::vector<std::pair<float, float>> outline;
    for (auto [x, y] : bolt) outline.push_back({x, y});
    p.Polygon(outline, kOutline);
    std::vector<std::pair<float, float>> inner = {{42, 17}, {54, 17}, {46, 37}, {56, 37}, {38, 62}, {44, 41}, {33, 41}};
    p.Polygon(inner, Mix(kGold, kWhite, 0.35f));
    (void)m;
}

// Accuracy: a target with the ball in its centre.
void AccuracySymbol(Painter& p, const Metal& m) {
    const float c = 48, cy = 42;
    p.Circle(c, cy, 24, kOutline);
    p.Circle(c, cy, 22, kWhite);
    p.Circle(c, cy, 16, m.shade);
    p.Circle(c, cy, 11, kWhite);
    // Cross-hairs through the rings.
    p.Line(c, cy - 30, c, cy - 18, 3, kOutline);
    p.Line(c, cy + 18, c, cy + 30, 3, kOutline);
    p.Line(c - 30, cy, c - 18, cy, 3, kOutline);
    p.Line(c + 18, cy, c + 30, cy, 3, kOutline);
    Ball(p, c, cy, 6.5f);
}

// Timing: a stopwatch with its hand on the mark.
void TimingSymbol(Painter& p, const Metal& m) {
    const float c = 48, cy = 44;
    p.RoundRect(c - 5, cy - 31, 10, 8, 2, kOutline);
    p.Line(c + 17, cy - 22, c + 22, cy - 27, 5, kOutline);
    p.Circle(c, cy, 23, kOutline);
    p.Circle(c, cy, 20, kWhite);
    for (int i = 0; i < 12; i++) {
        float a = i * kPi / 6;
        float r0 = (i % 3 == 0) ? 13 : 16;
        p.Line(c + std::sin(a) * r0, cy - std::cos(a) * r0, c + std::sin(a) * 18, cy - std::cos(a) * 18,
               i % 3 == 0 ? 2.5f : 1.5f, m.shade);
    }
    // The hand just past the top: the perfect moment to play.
    p.Line(c, cy, c + 5, cy - 15, 3, kBallRed);
    p.Line(c, cy, c - 9, cy + 4, 3, kOutline);
    p.Circle(c, cy, 3, kOutline);
}

bool Graded(const std::string& dir, int id) {
    const int s = PowerUpPictures::kIconSize;
    const Metal& m = kMetals[id / 3];
    Painter p(s, s);
    Medal(p, m);
    switch (id % 3) {
        case 0: StrengthSymbol(p, m); break;
        case 1: AccuracySymbol(p, m); break;
        default: TimingSymbol(p, m); break;
    }
    return p.SaveResource(dir, PowerUpPictures::kIcons[id]);
}

// The super shot: a blazing ball bursting out of a star.
bool SuperShot(const std::string& dir) {
    const int s = PowerUpPictures::kIconSize;
    Painter p(s, s);
    const float c = s / 2.0f;
    IconDisc(p, Rgba{226, 70, 24, 255}, Rgba{250, 140, 30, 255});
    Star(p, c, c + 2, 38, kOutline);
    Star(p, c, c + 2, 34, Rgba{255, 226, 90, 255});
    // Flames trailing behind the ball, which flies up to the right.
    for (int i = 0; i < 3; i++) {
        float off = (i - 1) * 9.0f;
        p.Line(24 + off * 0.3f, 66 + off, 46, 48 + off * 0.4f, 9 - i * 1.5f, Rgba{230, 60, 20, 255});
        p.Line(26 + off * 0.3f, 64 + off, 46, 48 + off * 0.4f, 4, Rgba{255, 200, 60, 255});
    }
    Ball(p, 54, 42, 13);
    return p.SaveResource(dir, PowerUpPictures::kIcons[9]);
}

// The reverse ball: a ball inside an arrow turning back, the sign of undo.
bool ReverseBall(const std::string& dir) {
    const int s = PowerUpPictures::kIconSize;
    Painter p(s, s);
    const float c = s / 2.0f;
    IconDisc(p, Rgba{28, 110, 170, 255}, Rgba{70, 170, 226, 255});
    // An arc of 290 degrees running anticlockwise (mirrored in x), its head at the top pointing left.
    const float r = 26;
    std::vector<std::pair<float, float>> arc;
    for (int i = 0; i <= 40; i++) {
        float a = kPi * (-0.2f + 1.6f * i / 40.0f);  // screen angles, y down
        arc.push_back({c - std::cos(a) * r, c + std::sin(a) * r});
    }
    for (size_t i = 1; i < arc.size(); i++) p.Line(arc[i - 1].first, arc[i - 1].second, arc[i].first, arc[i].second, 11, kOutline);
    for (size_t i = 1; i < arc.size(); i++) p.Line(arc[i - 1].first, arc[i - 1].second, arc[i].first, arc[i].second, 7, kWhite);
    // Head at the end of the arc, pointing along its direction of travel.
    float a = kPi * 1.4f;
    float hx = c - std::cos(a) * r, hy = c + std::sin(a) * r;
    float tx = std::sin(a), ty = std::cos(a);  // direction of travel, mirrored like the arc
    float nx = -std::cos(a), ny = std::sin(a);
    p.Polygon({{hx + tx * 15, hy + ty * 15}, {hx + nx * 13, hy + ny * 13}, {hx - nx * 13, hy - ny * 13}}, kOutline);
    p.Polygon({{hx + tx * 11, hy + ty * 11}, {hx + nx * 9, hy + ny * 9}, {hx - nx * 9, hy - ny * 9}}, kWhite);
    Ball(p, c, c, 11);
    return p.SaveResource(dir, PowerUpPictures::kIcons[10]);
}

bool Tick(const std::string& dir) {
    Painter p(48, 48);
    p.Circle(24, 24, 23, kOutline);
    p.Circle(24, 24, 20, kGreen);
    p.Line(13, 25, 21, 33, 6, kWhite);
    p.Line(21, 33, 35, 15, 6, kWhite);
    return p.SaveResource(dir, PowerUpPictures::kTick);
}

bool IsInRoundRect(float x, float y, float x0, float y0, float w, float h, float r) {
    float cx = std::clamp(x, x0 + r, x0 + w - r), cy = std::clamp(y, y0 + r, y0 + h - r);
    float dx = x - cx, dy = y - cy;
    return x >= x0 && x <= x0 + w && y >= y0 && y <= y0 + h && dx * dx + dy * dy <= r * r;
}

// A rounded panel shaded from TOP to BOTTOM colour, drawn in horizontal bands.
void ShadedPanel(Painter& p, float x0, float y0, float w, float h, float r, Rgba top, Rgba bottom) {
    const int bands = static_cast<int>(h);
    for (int i = 0; i < bands; i++) {
        float ya = y0 + i, yb = y0 + i + 1;
        Rgba c = Mix(top, bottom, static_cast<float>(i) / std::max(1, bands - 1));
        p.FillBox(x0, ya, x0 + w, yb, [&](float x, float y) { return y >= ya && y < yb && IsInRoundRect(x, y, x0, y0, w, h, r); }, c);
    }
}

bool TileFrame(const std::string& dir) {
    const int w = PowerUpPictures::kTileW, h = PowerUpPictures::kTileH;
    Painter p(w, h);
    p.RoundRect(0, 0, w, h, 18, kOutline);
    p.RoundRect(3, 3, w - 6, h - 6, 16, kGold);
    ShadedPanel(p, 7, 7, w - 14.0f, h - 14.0f, 13, kNavyLight, kNavy);
    // The count sits on a darker strip along the bottom.
    p.RoundRect(14, h - 34.0f, w - 28.0f, 23, 10, Rgba{8, 12, 32, 200});
    return p.SaveResource(dir, PowerUpPictures::kTileFrame);
}

bool IntroCard(const std::string& dir) {
    const int w = PowerUpPictures::kIntroW, h = PowerUpPictures::kIntroH;
    Painter p(w, h);
    p.RoundRect(0, 0, w, h, 30, kOutline);
    p.RoundRect(4, 4, w - 8, h - 8, 27, kGold);
    ShadedPanel(p, 10, 10, w - 20.0f, h - 20.0f, 22, Rgba{30, 48, 110, 250}, Rgba{10, 16, 44, 250});
    // A green band behind the title, like the outfield seen over the sight screen.
    p.RoundRect(24, 24, w - 48.0f, 56, 16, Rgba{40, 130, 60, 255});
    for (int i = 0; i < 6; i++) p.RoundRect(24 + i * 76.0f, 24, 38, 56, 0, Rgba{52, 148, 70, 120});
    p.RoundRect(24, 24, w - 48.0f, 56, 16, Rgba{0, 0, 0, 0});
    // Plates behind the two teams and the task line, then a rule above the power-ups.
    const float teamsTop = 90;
    p.RoundRect(22, teamsTop, w / 2.0f - 30, 250, 18, Rgba{255, 255, 255, 26});
    p.RoundRect(w / 2.0f + 8, teamsTop, w / 2.0f - 30, 250, 18, Rgba{255, 255, 255, 26});
    p.RoundRect(30, 352, w - 60.0f, 70, 16, Rgba{0, 0, 0, 70});
    p.Line(40, 432, w - 40.0f, 432, 3, Rgba{242, 190, 52, 200});
    return p.SaveResource(dir, PowerUpPictures::kIntroCard);
}

bool TeamBadge(const std::string& dir) {
    // Drawn in white and greys: the card tints it with the team's kit colour.
    Painter p(128, 128);
    p.Circle(64, 64, 63, Rgba{90, 90, 90, 255});
    p.Circle(64, 64, 58, kWhite);
    p.Ring(64, 64, 50, 3, Rgba{170, 170, 170, 255});
    for (int i = 0; i < 3; i++) p.RoundRect(48 + i * 13.0f, 40, 7, 50, 3, Rgba{150, 150, 150, 255});
    p.RoundRect(45, 35, 19, 5, 2, Rgba{150, 150, 150, 255});
    p.RoundRect(64, 35, 19, 5, 2, Rgba{150, 150, 150, 255});
    return p.SaveResource(dir, PowerUpPictures::kTeamBadge);
}
// A card of the reward screens: an outlined gold rim around a shaded navy face with a lighter
// header band for the title.
bool Card(const std::string& dir, const char* path, int w, int h) {
    Painter p(w, h);
    p.RoundRect(0, 0, w, h, 28, kOutline);
    p.RoundRect(4, 4, w - 8, h - 8, 25, kGold);
    ShadedPanel(p, 10, 10, w - 20.0f, h - 20.0f, 20, Rgba{34, 54, 120, 252}, Rgba{10, 16, 44, 252});
    p.RoundRect(22, 20, w - 44.0f, 58, 16, Rgba{242, 190, 52, 60});
    p.Line(36, 86, w - 36.0f, 86, 3, Rgba{242, 190, 52, 180});
    return p.SaveResource(dir, path);
}

bool RowPlate(const std::string& dir) {
    const int w = PowerUpPictures::kRowW, h = PowerUpPictures::kRowH;
    Painter p(w, h);
    p.RoundRect(0, 0, w, h, 14, Rgba{4, 8, 24, 200});
    ShadedPanel(p, 2, 2, w - 4.0f, h - 4.0f, 12, Rgba{56, 78, 150, 235}, Rgba{26, 38, 88, 235});
    // A round seat for the icon at the left end.
    p.Circle(32, h / 2.0f, 26, Rgba{8, 12, 32, 150});
    return p.SaveResource(dir, PowerUpPictures::kRowPlate);
}

// Rays of light turning around a soft glow: what an earned power-up stands in.
bool RewardBurst(const std::string& dir) {
    const int n = PowerUpPictures::kBurstSize;
    const float c = n / 2.0f;
    Painter p(n, n);
    for (int i = 0; i < 16; i++) {
        float a0 = i * kPi / 8, a1 = a0 + kPi / 16;
        std::vector<std::pair<float, float>> ray = {
            {c, c}, {c + std::cos(a0) * c, c + std::sin(a0) * c}, {c + std::cos(a1) * c, c + std::sin(a1) * c}};
        p.Polygon(ray, Rgba{255, 196, 40, 96});
    }
    for (int r = 0; r < 8; r++) p.Circle(c, c, c * (0.55f - r * 0.05f), Rgba{255, 220, 110, 30});
    return p.SaveResource(dir, PowerUpPictures::kRewardBurst);
}

// A round button: outline, coloured rim, shaded face.
void RoundButton(Painter& p, float size, Rgba rim, Rgba top, Rgba bottom) {
    const float c = size / 2.0f;
    p.Circle(c, c, c - 1, kOutline);
    p.Circle(c, c, c - 4, rim);
    ShadedPanel(p, 10, 10, size - 20, size - 20, c - 10, top, bottom);
}

void PlayTriangle(Painter& p, float cx, float cy, float r, Rgba c) {
    p.Polygon({{cx - r * 0.6f, cy - r}, {cx + r, cy}, {cx - r * 0.6f, cy + r}}, c);
}

// The offer's opener: a play button with a gift star, the sign of a free reward for a video.
bool VideoOpener(const std::string& dir) {
    const float s = PowerUpPictures::kOpenerSize;
    Painter p(static_cast<int>(s), static_cast<int>(s));
    RoundButton(p, s, kGold, Rgba{255, 120, 60, 255}, Rgba{196, 40, 30, 255});
    PlayTriangle(p, s / 2 + 4, s / 2, 26, kOutline);
    PlayTriangle(p, s / 2 + 4, s / 2, 21, kWhite);
    Star(p, s - 26, 24, 17, kOutline);
    Star(p, s - 26, 24, 13, Mix(kGold, kWhite, 0.2f));
    return p.SaveResource(dir, PowerUpPictures::kVideoOpener);
}

// The inventory's opener: a kit bag with three medals on it.
bool InventoryOpener(const std::string& dir) {
    const float s = PowerUpPictures::kOpenerSize;
    Painter p(static_cast<int>(s), static_cast<int>(s));
    RoundButton(p, s, kGold, Rgba{60, 170, 90, 255}, Rgba{20, 96, 48, 255});
    p.RoundRect(26, 40, s - 52, 46, 10, kOutline);
    p.RoundRect(29, 43, s - 58, 40, 8, kNavyLight);
    p.Line(44, 40, 48, 28, 5, kOutline);
    p.Line(68, 40, 64, 28, 5, kOutline);
    p.Line(48, 28, 64, 28, 5, kOutline);
    for (int i = 0; i < 3; i++) {
        const Metal& m = kMetals[i];
        float cx = 40 + i * 16.0f;
        p.Circle(cx, 63, 8, kOutline);
        p.Circle(cx, 63, 6.5f, m.face);
    }
    return p.SaveResource(dir, PowerUpPictures::kInventoryOpener);
}

bool AddMore(const std::string& dir) {
    const float s = PowerUpPictures::kAddMoreSize;
    Painter p(static_cast<int>(s), static_cast<int>(s));
    RoundButton(p, s, kWhite, kGreen, Rgba{24, 110, 50, 255});
    p.Line(s / 2, 15, s / 2, s - 15, 7, kWhite);
    p.Line(15, s / 2, s - 15, s / 2, 7, kWhite);
    return p.SaveResource(dir, PowerUpPictures::kAddMore);
}

bool WatchButton(const std::string& dir) {
    const int w = PowerUpPictures::kWatchW, h = PowerUpPictures::kWatchH;
    Painter p(w, h);
    p.RoundRect(0, 0, w, h, h / 2.0f, kOutline);
    p.RoundRect(3, 3, w - 6, h - 6, h / 2.0f - 3, kGold);
    ShadedPanel(p, 6, 6, w - 12.0f, h - 12.0f, h / 2.0f - 6, Rgba{255, 150, 70, 255}, Rgba{200, 60, 30, 255});
    PlayTriangle(p, 24, h / 2.0f, 10, kWhite);
    return p.SaveResource(dir, PowerUpPictures::kWatchButton);
}
}  // namespace

bool PowerUpPictures::DrawRewardScreens(const std::string& outDir) {
    bool ok = Card(outDir, kInventoryCard, kInventoryW, kInventoryH);
    ok &= Card(outDir, kOfferCard, kOfferW, kOfferH);
    ok &= RowPlate(outDir);
    ok &= RewardBurst(outDir);
    ok &= VideoOpener(outDir);
    ok &= InventoryOpener(outDir);
    ok &= AddMore(outDir);
    ok &= WatchButton(outDir);
    return ok;
}

bool PowerUpPictures::DrawIcons(const std::string& outDir) {
    bool ok = true;
    for (int id = 0; id < 9; id++) ok &= Graded(outDir, id);
    ok &= SuperShot(outDir);
    ok &= ReverseBall(outDir);
    return ok;
}

bool PowerUpPictures::DrawTileFrame(const std::string& outDir) { return TileFrame(outDir) & Tick(outDir); }
bool PowerUpPictures::DrawIntroCard(const std::string& outDir) { return IntroCard(outDir); }
bool PowerUpPictures::DrawTeamBadge(const std::string& outDir) { return TeamBadge(outDir); }

bool PowerUpPictures::DrawAll(const std::string& outDir) {
    bool ok = DrawIcons(outDir);
    ok &= DrawTileFrame(outDir);
    ok &= DrawIntroCard(outDir);
    ok &= DrawTeamBadge(outDir);
    ok &= DrawRewardScreens(outDir);
    return ok;
}
