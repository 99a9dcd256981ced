/*
 * Turns hex colour text into floats, checking each character first so that the lambdas never see
 * the -1 Hex returns for a bad one, and writing the result only on success.
 */
#include "core/Color.h"

namespace {
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

bool ParseHtmlColor(std::string_view text, Color& out) {
    if (text.empty() || text[0] != '#') return false;
    std::string_view digits = text.substr(1);
    for (char c : digits)
        if (Hex(c) < 0) return false;
    auto pair = [&](size_t i) { return (Hex(digits[i]) * 16 + Hex(digits[i + 1])) / 255.0f; };
    // Times 17 doubles the digit: "8" gives 8 * 17 = 136, as "88" does.
    auto single = [&](size_t i) { return Hex(digits[i]) * 17 / 255.0f; };
    switch (digits.size()) {
        case 3: out = {single(0), single(1), single(2), 1.0f}; return true;
        case 6: out = {pair(0), pair(2), pair(4), 1.0f}; return true;
        case 8: out = {pair(0), pair(2), pair(4), pair(6)}; return true;
        default: return false;
    }
}
