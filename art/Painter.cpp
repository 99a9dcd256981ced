/*
 * Software canvas that keeps straight-alpha RGBA pixels and, beside them, a mask of how much of
 * each pixel is kit. Every shape works out a pixel range clipped to the canvas and gives Cover a
 * test for a single point; Cover turns the test into a coverage per pixel, and Blend mixes colour
 * and mask together. Saving writes the colours as a PNG, and the mask as a second one if kit was
 * painted.
 */
#include "art/Painter.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

Painter::Painter(int width, int height) : w(width), h(height), rgba(static_cast<size_t>(width) * height * 4, 0),
                                          mask(static_cast<size_t>(width) * height, 0) {}

void Painter::Blend(int x, int y, Rgba c, float cov, bool kit) {
    if (x < 0 || y < 0 || x >= w || y >= h || cov <= 0) return;
    uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
    // Opacity of the new paint is its alpha times the covered share of the pixel.
    float sa = c.a / 255.0f * cov, da = p[3] / 255.0f;
    float oa = sa + da * (1 - sa);
    // Clear paint on a clear pixel would make the next line divide by zero.
    if (oa <= 0) return;
    const uint8_t src[3] = {c.r, c.g, c.b};
    // Colours are stored without alpha multiplied in, hence the division by the new alpha. Opaque
    // white covering half of an empty pixel stays 255 in colour and gets alpha 128.
    for (int i = 0; i < 3; i++) p[i] = static_cast<uint8_t>((src[i] * sa + p[i] * da * (1 - sa)) / oa + 0.5f);
    p[3] = static_cast<uint8_t>(oa * 255 + 0.5f);
    uint8_t& m = mask[static_cast<size_t>(y) * w + x];
    // Painting over a kit pixel with a non-kit shape uncovers it again.
    float mv = m / 255.0f;
    // Follows the same coverage as the colour: half-covering kit paint takes the mask from 0 to
    // 128, and half-covering other paint then takes it down to 64.
    mv = kit ? mv + (1 - mv) * sa : mv * (1 - sa);
    m = static_cast<uint8_t>(mv * 255 + 0.5f);
    if (kit) anyKit = true;
}

template <class Inside>
void Painter::Cover(int x0, int y0, int x1, int y1, const Inside& inside, Rgba c, bool kit) {
    // X1 and Y1 are included. A shape wholly off the canvas gives an empty range, and nothing is
    // drawn.
    for (int y = y0; y <= y1; y++)
        for (int x = x0; x <= x1; x++) {
            int hits = 0;
            for (int sy = 0; sy < 4; sy++)
                for (int sx = 0; sx < 4; sx++)
                    if (inside(x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4)) hits++;
            if (hits) Blend(x, y, c, hits / 16.0f, kit);
        }
}

void Painter::Fill(const std::function<bool(float, float)>& inside, Rgba c, bool kit) {
    Cover(0, 0, w - 1, h - 1, inside, c, kit);
}

void Painter::FillBox(float bx0, float by0, float bx1, float by1, const std::function<bool(float, float)>& inside, Rgba c,
                      bool kit) {
    // The box only limits which pixels are visited. The spare pixel on each side makes up for the
    // cast cutting off fractions, so INSIDE must cope with points just outside the box.
    int x0 = std::max(0, static_cast<int>(bx0) - 1), x1 = std::min(w - 1, static_cast<int>(bx1) + 1);
    int y0 = std::max(0, static_cast<int>(by0) - 1), y1 = std::min(h - 1, static_cast<int>(by1) + 1);
    Cover(x0, y0, x1, y1, inside, c, kit);
}

// The shapes below only visit their bounding box.
void Painter::Circle(float cx, float cy, float r, Rgba c, bool kit) { Ellipse(cx, cy, r, r, c, kit); }

void Painter::Ellipse(float cx, float cy, float rx, float ry, Rgba c, bool kit) {
    int x0 = std::max(0, static_cast<int>(cx - rx - 1)), x1 = std::min(w - 1, static_cast<int>(cx + rx + 1));
    int y0 = std::max(0, static_cast<int>(cy - ry - 1)), y1 = std::min(h - 1, static_cast<int>(cy + ry + 1));
    Cover(x0, y0, x1, y1, [&](float fx, float fy) {
        float dx = (fx - cx) / rx, dy = (fy - cy) / ry;
        return dx * dx + dy * dy <= 1;
    }, c, kit);
}

void Painter::Ring(float cx, float cy, float r, float width, Rgba c) {
    int x0 = std::max(0, static_cast<int>(cx - r - 1)), x1 = std::min(w - 1, static_cast<int>(cx + r + 1));
    int y0 = std::max(0, static_cast<int>(cy - r - 1)), y1 = std::min(h - 1, static_cast<int>(cy + r + 1));
    Cover(x0, y0, x1, y1, [&](float fx, float fy) {
        float d = std::hypot(fx - cx, fy - cy);
        // R is the outer radius; the width is taken inwards from it.
        return d <= r && d >= r - width;
    }, c, false);
}

void Painter::RoundRect(float x, float y, float rw, float rh, float rad, Rgba c, bool kit) {
    // A radius above half the shorter side would cross the limits given to clamp, which is
    // undefined. A strip 7 high with radius 4 gets 3.5.
    rad = std::min({rad, rw / 2, rh / 2});
    int x0 = std::max(0, static_cast<int>(x - 1)), x1 = std::min(w - 1, static_cast<int>(x + rw + 1));
    int y0 = std::max(0, static_cast<int>(y - 1)), y1 = std::min(h - 1, static_cast<int>(y + rh + 1));
    Cover(x0, y0, x1, y1, [&](float fx, float fy) {
        if (fx < x || fx > x + rw || fy < y || fy > y + rh) return false;
        // The nearest point of the rectangle left after taking RAD off each side. The distance to
        // it is 0 in the middle and rounds off the corners.
        float qx = std::clamp(fx, x + rad, x + rw - rad), qy = std::clamp(fy, y + rad, y + rh - rad);
        return (fx - qx) * (fx - qx) + (fy - qy) * (fy - qy) <= rad * rad;
    }, c, kit);
}

void Painter::Polygon(const std::vector<std::pair<float, float>>& pts, Rgba c, bool kit) {
    if (pts.size() < 3) return;
    float minx = pts[0].first, maxx = minx, miny = pts[0].second, maxy = miny;
    for (auto& [px, py] : pts) {
        minx = std::min(minx, px); maxx = std::max(maxx, px);
        miny = std::min(miny, py); maxy = std::max(maxy, py);
    }
    auto inside = [&](float fx, float fy) { return InPolygon(pts, fx, fy); };
    int x0 = std::max(0, static_cast<int>(minx - 1)), x1 = std::min(w - 1, static_cast<int>(maxx + 1));
    int y0 = std::max(0, static_cast<int>(miny - 1)), y1 = std::min(h - 1, static_cast<int>(maxy + 1));
    Cover(x0, y0, x1, y1, inside, c, kit);
}

bool Painter::InPolygon(const std::vector<std::pair<float, float>>& pts, float x, float y) {
    bool in = false;
    // Even-odd rule: counts the edges crossed by a ray going right. j trails i and starts at the
    // last point, so the outline closes itself; an empty list skips the loop and gives false.
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        auto [xi, yi] = pts[i];
        auto [xj, yj] = pts[j];
        // A level edge has both ends on the same side and fails the first test, so yj - yi is not
        // zero in the division. The uneven comparison also counts a shared corner just once.
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
    }
    return in;
}

void Painter::Line(float ax, float ay, float bx, float by, float width, Rgba c, bool kit) {
    float r = width / 2;
    int x0 = std::max(0, static_cast<int>(std::min(ax, bx) - r - 1)), x1 = std::min(w - 1, static_cast<int>(std::max(ax, bx) + r + 1));
    int y0 = std::max(0, static_cast<int>(std::min(ay, by) - r - 1)), y1 = std::min(h - 1, static_cast<int>(std::max(ay, by) + r + 1));
    float dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
    Cover(x0, y0, x1, y1, [&](float fx, float fy) {
        // Nearest point on the segment, held between its ends, which gives the line round caps
        // reaching half the width beyond them. A line of no length becomes a dot.
        float t = len2 > 0 ? std::clamp(((fx - ax) * dx + (fy - ay) * dy) / len2, 0.0f, 1.0f) : 0;
        float qx = ax + t * dx - fx, qy = ay + t * dy - fy;
        return qx * qx + qy * qy <= r * r;
    }, c, kit);
}

bool Painter::SavePng(const std::string& file) const {
    // The surface borrows the canvas memory instead of copying it, and freeing the surface leaves
    // the pixels alone. ABGR8888 is a packed format whose bytes lie as R, G, B, A on little-endian
    // machines.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), w, h, 32, w * 4,
                                                        SDL_PIXELFORMAT_ABGR8888);
    if (!s) return false;
    bool ok = IMG_SavePNG(s, file.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

bool Painter::SaveKitMask(const std::string& file) const {
    // Having no kit to write counts as success.
    if (!anyKit) return true;
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    // Opaque grey: the mask value goes into all three colours.
    for (size_t i = 0; i < mask.size(); i++) px[i * 4] = px[i * 4 + 1] = px[i * 4 + 2] = mask[i], px[i * 4 + 3] = 255;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!s) return false;
    bool ok = IMG_SavePNG(s, file.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

bool Painter::SaveSprite(const std::string& outDir, const std::string& name) const {
    return SaveResource(outDir, "Sprites/" + name);
}

bool Painter::SaveResource(const std::string& outDir, const std::string& resourcePath) const {
    namespace fs = std::filesystem;
    // The extension is added to the string, so dots in the name survive. The resource path must be
    // relative, as an absolute one would replace OUT_DIR.
    fs::path file = fs::path(outDir) / (resourcePath + ".png");
    std::error_code ec;
    // With an error code this does not throw on a file system error; a folder that could not be
    // made shows up as a failed save on the next line.
    fs::create_directories(file.parent_path(), ec);
    bool ok = SavePng(file.string());
    if (ok && HasKit()) ok = SaveKitMask((fs::path(outDir) / (resourcePath + ".kit.png")).string());
    if (!ok) std::fprintf(stderr, "artgen: cannot write %s\n", file.string().c_str());
    return ok;
}
