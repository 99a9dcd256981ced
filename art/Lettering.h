#pragma once
// Words on our pictures, set in DejaVu Sans Bold at four times the size so that the painter's
// 4 x 4 samples per pixel read one glyph pixel each: the letters come out anti-aliased. Without
// the font engine or the font file the pictures are drawn without words and one line is logged.
#include <string>

#include "art/Painter.h"

class Lettering {
public:
    Lettering();
    ~Lettering();
    Lettering(const Lettering&) = delete;
    Lettering& operator=(const Lettering&) = delete;

    // Paints TEXT centred on (cx, cy), POINTS high, with an outline of OUTLINEWIDTH pixels (0: none).
    void Paint(Painter& p, const std::string& text, float cx, float cy, int points, Rgba fill, Rgba outline,
               float outlineWidth);
    // How wide TEXT is at POINTS, in pixels (0 without a font).
    float Width(const std::string& text, int points);

private:
    void Layer(Painter& p, const std::string& text, float cx, float cy, int points, Rgba colour, int outline4);
    bool ready = false;
};
