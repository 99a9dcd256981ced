#pragma once
// Emscripten 3.1.6's libc++ has std::from_chars and std::to_chars for integers only; the game also
// reads and writes floating point numbers with them. These fill in float and double for the web
// build only ("C" locale; reading takes the general format without leading blanks or '+', writing
// gives the shortest text that reads back to the same value, fixed or scientific, as the standard
// asks); the web build includes this header in front of every file.
#include <cctype>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace runchase_compat {
template <typename T, typename Parse>
std::from_chars_result FromChars(const char* first, const char* last, T& value, Parse parse) {
    if (first == last || std::isspace(static_cast<unsigned char>(*first)) || *first == '+')
        return {first, std::errc::invalid_argument};
    std::string text(first, last);
    // strtod would also read hexadecimal; from_chars in general format does not.
    size_t digits = text[0] == '-' ? 1 : 0;
    if (text.size() > digits + 1 && text[digits] == '0' && (text[digits + 1] == 'x' || text[digits + 1] == 'X'))
        text.resize(digits + 1);
    char* end = nullptr;
    errno = 0;
    T parsed = parse(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
    value = parsed;
    return {stop, std::errc()};
}

template <typename T>
std::to_chars_result ToChars(char* first, char* last, T value) {
    char best[64] = "";
    size_t bestLen = sizeof best;
    char text[64];
    // The shortest of each notation that reads back exactly; on a tie, fixed.
    for (const char* format : {"%.*f", "%.*e"}) {
        for (int digits = 0; digits <= 40; digits++) {
            int n = std::snprintf(text, sizeof text, format, digits, static_cast<double>(value));
            if (n <= 0 || static_cast<size_t>(n) >= sizeof text) break;
            if (static_cast<T>(std::strtod(text, nullptr)) == value) {
                if (static_cast<size_t>(n) < bestLen) {
                    std::memcpy(best, text, static_cast<size_t>(n) + 1);
                    bestLen = static_cast<size_t>(n);
                }
                break;
            }
        }
    }
    if (bestLen == sizeof best) bestLen = static_cast<size_t>(std::snprintf(best, sizeof best, "%g", static_cast<double>(value)));
    if (static_cast<size_t>(last - first) < bestLen) return {last, std::errc::value_too_large};
    std::memcpy(first, best, bestLen);
    return {first + bestLen, std::errc()};
}
}  // namespace runchase_compat

// Only where the library lacks them (libc++ has floating point to_chars from 14 and from_chars
// from 20; emscripten 3.1.6 brings libc++ 13). Elsewhere the helpers above stand alone, for the
// tests that hold them to the standard library's own.
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 20000
namespace std {
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return runchase_compat::FromChars(first, last, value, [](const char* s, char** e) { return std::strtof(s, e); });
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return runchase_compat::FromChars(first, last, value, [](const char* s, char** e) { return std::strtod(s, e); });
}
}  // namespace std
#endif
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
namespace std {
inline to_chars_result to_chars(char* first, char* last, float value) { return runchase_compat::ToChars(first, last, value); }
inline to_chars_result to_chars(char* first, char* last, double value) { return runchase_compat::ToChars(first, last, value); }
}  // namespace std
#endif
