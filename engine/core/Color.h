#pragma once
// RGBA colour of four floats in 0 to 1, and the HTML hex colour parser.
#include <string_view>

struct Color {
    float r = 0, g = 0, b = 0, a = 0;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    bool operator==(const Color&) const = default;
};

// Accepts "#RGB", "#RRGGBB" and "#RRGGBBAA" (the number sign is required). Returns false and
// leaves `out` alone for anything else.
bool ParseHtmlColor(std::string_view text, Color& out);
