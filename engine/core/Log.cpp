#include "core/Log.h"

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
    std::fprintf(stderr, "[%s] %.*s\n", names[static_cast<int>(level)], static_cast<int>(line.size()),
                 line.data());
}
