#pragma once
// A small anti-aliased painter for our own pictures: filled shapes with coverage sampling,
// written into RGBA pixels with an optional kit mask. Coordinates are pixels, origin top-left.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct Rgba {
    uint8_t r, g, b, a;
};

class Painter {
public:
    Painter(int width, int height);
    int Width() const { return w; }
    int Height() const { return h; }

    // Fills every pixel whose sample points lie inside (4x4 samples per pixel).
    void Fill(const std::function<bool(float x, float y)>& inside, Rgba colour, bool kit = false);
    // Like Fill, but only visits the box [x0, x1] x [y0, y1].
    void FillBox(float x0, float y0, float x1, float y1, const std::function<bool(float x, float y)>& inside, Rgba colour,
                 bool kit = false);
    void Circle(float cx, float cy, float r, Rgba c, bool kit = false);
    void Ellipse(float cx, float cy, float rx, float ry, Rgba c, bool kit = false);
    void RoundRect(float x, float y, float rw, float rh, float radius, Rgba c, bool kit = false);
    void Polygon(const std::vector<std::pair<float, float>>& pts, Rgba c, bool kit = false);
    // Whether (x, y) lies inside the polygon PTS (even-odd rule).
    static bool InPolygon(const std::vector<std::pair<float, float>>& pts, float x, float y);
    // A thick line with round ends.
    void Line(float x0, float y0, float x1, float y1, float width, Rgba c, bool kit = false);
    void Ring(float cx, float cy, float r, float width, Rgba c);

    bool SavePng(const std::string& file) const;
    bool SaveKitMask(const std::string& file) const;  // only if any kit pixel was painted
    // Writes OUT_DIR/Sprites/NAME.png (and NAME.kit.png when there is kit), making folders;
    // logs the file it could not write.
    bool SaveSprite(const std::string& outDir, const std::string& name) const;
    // The same for a resource path ("Sprites/UI/Hud/Tick"): OUT_DIR is the resources root.
    bool SaveResource(const std::string& outDir, const std::string& resourcePath) const;
    bool HasKit() const { return anyKit; }
    const std::vector<uint8_t>& Pixels() const { return rgba; }  // RGBA, row by row
    const std::vector<uint8_t>& KitMask() const { return mask; }  // one byte a pixel, 255 = kit

private:
    void Blend(int x, int y, Rgba c, float coverage, bool kit);
    // Blends C into each pixel of [x0, x1] x [y0, y1] (already clipped) by the share of its
    // 4 x 4 sample points INSIDE holds for.
    template <class Inside>
    void Cover(int x0, int y0, int x1, int y1, const Inside& inside, Rgba c, bool kit);
    int w, h;
    std::vector<uint8_t> rgba;
    std::vector<uint8_t> mask;
    bool anyKit = false;
};
