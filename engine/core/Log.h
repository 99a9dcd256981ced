#pragma once
// The debug log: diagnostic lines for developers, never part of the behaviour.
#include <string>
#include <string_view>

namespace Log {
enum class Level { Debug, Info, Warn, Error };
// Writes "[level] LINE" and a newline to stderr; text that is not UTF-8 is repaired first.
void Write(Level level, std::string_view line);
inline void Debug(std::string_view line) { Write(Level::Debug, line); }
inline void Info(std::string_view line) { Write(Level::Info, line); }
inline void Warn(std::string_view line) { Write(Level::Warn, line); }
inline void Error(std::string_view line) { Write(Level::Error, line); }
// Lines below this level are dropped (Debug by default; RUNCHASE_LOG=warn raises it).
void SetMinLevel(Level level);
// TEXT with every byte that is not part of a well-formed UTF-8 sequence replaced by U+FFFD, so
// that text from outside (files, paths, arguments) can be shown and logged as it stands.
std::string ValidUtf8(std::string_view text);
// TEXT from outside as a log line or an error message may echo it: in single quotes, every byte
// that is not printable (a control byte, or one outside a well-formed UTF-8 character) as \xNN,
// a quote or backslash inside escaped with a backslash, and only its first MAX_CHARS characters,
// then "..." when it goes on.
std::string Quoted(std::string_view text, size_t maxChars = 40);
// TEXT with its bytes that are not printable as \xNN, whole and without quotes: for a message
// that carries words from outside among its own.
std::string Printable(std::string_view text);
}  // namespace Log
