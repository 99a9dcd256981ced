#include "core/Log.h"

#include <algorithm>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
Log::Level InitialLevel() {
    const char* env = std::getenv("RUNCHASE_LOG");
    if (!env) return Log::Level::Info;
    if (!std::strcmp(env, "debug")) return Log::Level::Debug;
    if (!std::strcmp(env, "warn")) return Log::Level::Warn;
    if (!std::strcmp(env, "error")) return Log::Level::Error;
    return Log::Level::Info;
}
Log::Level& MinLevel() {
    static Log::Level level = InitialLevel();
    return level;
}
}  // namespace

void Log::SetMinLevel(Level level) { MinLevel() = level; }

void Log::Write(Level level, std::string_view line) {
    if (level < MinLevel()) return;
    static const char* names[] = {"debug", "info", "warn", "error"};
    // Plain ASCII on one line, the common case, is written as it stands without a copy.
    if (std::all_of(line.begin(), line.end(), [](char c) { return c != '\n' && static_cast<unsigned char>(c) < 0x80; })) {
        std::fprintf(stderr, "[%s] %.*s\n", names[static_cast<int>(level)], static_cast<int>(line.size()), line.data());
        return;
    }
    // One whole line each: bad bytes from outside are replaced, and a line break inside the text
    // starts a continuation that still reads as part of the same line.
    std::string text = ValidUtf8(line);
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 3)) text.replace(at, 1, "\n  ");
    std::fprintf(stderr, "[%s] %s\n", names[static_cast<int>(level)], text.c_str());
}

namespace {
// The length of the well-formed UTF-8 character at TEXT[I], or 0 if the bytes there are not one.
size_t Utf8Length(std::string_view text, size_t i) {
    const size_t n = text.size();
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    auto cont = [&](size_t k) { return k < n && (byte(k) & 0xC0) == 0x80; };
    const unsigned char c = byte(i);
    if (c < 0x80) return 1;
    if (c >= 0xC2 && c <= 0xDF) return cont(i + 1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        // No overlong forms (E0 needs A0..BF) and no surrogates (ED needs 80..9F).
        bool second = i + 1 < n && (c == 0xE0 ? byte(i + 1) >= 0xA0 && byte(i + 1) <= 0xBF
                                    : c == 0xED ? byte(i + 1) >= 0x80 && byte(i + 1) <= 0x9F
                                                : cont(i + 1));
        return second && cont(i + 2) ? 3 : 0;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        bool second = i + 1 < n && (c == 0xF0 ? byte(i + 1) >= 0x90 && byte(i + 1) <= 0xBF
                                    : c == 0xF4 ? byte(i + 1) >= 0x80 && byte(i + 1) <= 0x8F
                                                : cont(i + 1));
        return second && cont(i + 2) && cont(i + 3) ? 4 : 0;
    }
    return 0;
}
}  // namespace

std::string Log::ValidUtf8(std::string_view text) {
    static constexpr const char* kReplacement = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const size_t len = Utf8Length(text, i);
        if (len == 0) {
            out += kReplacement;
            i++;
        } else {
            out.append(text.substr(i, len));
            i += len;
        }
    }
    return out;
}

namespace {
// Appends TEXT to OUT with its bytes that are not printable as \xNN (and, when QUOTE, a quote or
// backslash after a backslash), up to MAX_CHARS characters; returns how many bytes it took.
size_t AppendPrintable(std::string& out, std::string_view text, size_t maxChars, bool quote) {
    size_t i = 0;
    for (size_t shown = 0; i < text.size() && shown < maxChars; shown++) {
        const auto c = static_cast<unsigned char>(text[i]);
        const size_t len = Utf8Length(text, i);
        // The C1 controls (U+0080..U+009F) are no more printable than the C0 ones.
        const bool printable = len == 1 ? c >= 0x20 && c < 0x7F
                                        : len > 1 && !(c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0);
        if (!printable) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
            i++;
            continue;
        }
        if (quote && (c == '\'' || c == '\\')) out += '\\';
        out.append(text.substr(i, len));
        i += len;
    }
    return i;
}
}  // namespace

std::string Log::Quoted(std::string_view text, size_t maxChars) {
    std::string out = "'";
    const size_t taken = AppendPrintable(out, text, maxChars, true);
    out += '\'';
    if (taken < text.size()) out += "...";
    return out;
}

std::string Log::Printable(std::string_view text) {
    std::string out;
    AppendPrintable(out, text, text.size(), false);
    return out;
}
