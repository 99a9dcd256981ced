#pragma once
// Emscripten 3.1.6's libc++ has std::from_chars for integers only; the game also reads floating
// point settings with it. These fill in float and double (general format, "C" locale, no leading
// blanks or '+', as the standard asks) for the web build only; the compiler includes this header
// in front of every file there.
#include <cctype>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cstdlib>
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
}  // namespace runchase_compat

namespace std {
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return runchase_compat::FromChars(first, last, value, [](const char* s, char** e) { return std::strtof(s, e); });
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return runchase_compat::FromChars(first, last, value, [](const char* s, char** e) { return std::strtod(s, e); });
}
}  // namespace std
