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
}  // namespace Log
