#include "automation/EventLog.h"

#include <cerrno>
#include <csignal>
#include <cstring>

#include "core/Log.h"
#include "core/Registry.h"
#include "core/Time.h"

EventLog& EventLog::GetInstance() { return Registry::Get<EventLog>(); }

EventLog::~EventLog() {
    if (out && ownsOut) std::fclose(out);
    else if (out) std::fflush(out);
}

bool EventLog::OpenOutput(const std::string& path) {
    if (out && ownsOut) std::fclose(out);
    out = nullptr;
    ownsOut = false;
#ifdef SIGPIPE
    // A reader that goes away (the log piped into `head`) ends the log, never the game.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    if (path == "-") {
        out = stdout;
        return true;
    }
    out = std::fopen(path.c_str(), "w");
    if (!out) {
        Log::Error("event log: cannot open " + path + " for writing");
        return false;
    }
    ownsOut = true;
    return true;
}

void EventLog::Emit(std::string_view name, Json fields) {
    // Nothing on the log's path may stop a run: a fault here costs at most this one line.
    try {
        EmitLine(name, std::move(fields));
    } catch (const std::exception& e) {
        Log::Warn("event log: an event '" + std::string(name) + "' was dropped: " + e.what());
    } catch (...) {
        Log::Warn("event log: an event was dropped");
    }
}

void EventLog::EmitLine(std::string_view name, Json fields) {
    Json line = Json::object();
    // Game time in milliseconds keeps the log exact and repeatable.
    line["t"] = static_cast<int64_t>(Time::GameTime() * 1000.0 + 0.5);
    line["event"] = std::string(name);
    if (fields.is_object())
        for (auto& [k, v] : fields.items()) line[k] = v;
    counts[std::string(name)]++;
    if (out) {
        // Text from outside (file contents, paths, arguments) may not be UTF-8: its bad bytes are
        // written as U+FFFD and the event is kept.
        std::string text = line.dump(-1, ' ', false, Json::error_handler_t::replace) + '\n';
        if (std::fputs(text.c_str(), out) == EOF || std::fflush(out) == EOF) {
            Log::Warn(std::string("event log: cannot write any more (") + std::strerror(errno) + "); the log stops here");
            if (ownsOut) std::fclose(out);
            out = nullptr;
            ownsOut = false;
        }
    }
    recent.push_back(std::move(line));
    if (recent.size() > 4096) recent.pop_front();
}

int EventLog::Count(std::string_view name) const {
    auto it = counts.find(std::string(name));
    return it == counts.end() ? 0 : it->second;
}

void EventLog::Clear() {
    recent.clear();
    counts.clear();
}
