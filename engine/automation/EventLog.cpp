#include "automation/EventLog.h"

#include <cerrno>
#include <csignal>
#include <cstring>

#include "core/Log.h"
#include "core/Registry.h"
#include "core/Scene.h"
#include "core/Time.h"

EventLog& EventLog::GetInstance() { return Registry::Get<EventLog>(); }

void EventLog::FollowSceneLoads() {
    // Looked up at each load: the log may be made by this very event.
    SceneManager::GetInstance().sceneBuilt.ConnectForever(
        [](const std::string& name) { GetInstance().Emit("scene_loaded", {{"scene", name}}); });
}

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

void EventLog::Counted(std::string_view name) {
    auto it = counts.find(name);
    if (it != counts.end()) it->second++;
    else counts.emplace(std::string(name), 1);
}

EventLog::Json EventLog::Build(std::initializer_list<Field> fields) {
    Json object = Json::object();
    for (const Field& f : fields) {
        Json& v = object[std::string(f.key)];
        std::visit(
            [&](const auto& x) {
                using X = std::decay_t<decltype(x)>;
                if constexpr (std::is_same_v<X, Deferred>) v = x.make(x.arg);
                else if constexpr (std::is_same_v<X, const Json*>) v = *x;
                else if constexpr (std::is_same_v<X, std::string_view>) v = std::string(x);
                else v = x;
            },
            f.value);
    }
    return object;
}

// Counts the event, then writes the fields MAKE builds if anyone reads them. Nothing on the log's
// path may stop a run: a fault here costs at most this one line.
template <class Make>
void EventLog::Guarded(std::string_view name, Make&& make) {
    try {
        Counted(name);
        if (Listening()) EmitLine(name, make());
    } catch (const std::exception& e) {
        Log::Warn("event log: an event '" + std::string(name) + "' was dropped: " + e.what());
    } catch (...) {
        Log::Warn("event log: an event was dropped");
    }
}

void EventLog::Emit(std::string_view name, std::initializer_list<Field> fields) {
    Guarded(name, [&] { return Build(fields); });
}

void EventLog::Emit(std::string_view name, const Json& fields) {
    Guarded(name, [&] { return fields; });
}

void EventLog::Emit(std::string_view name, Deferred record, std::initializer_list<Field> more) {
    Guarded(name, [&] {
        Json object = record.make(record.arg);
        Json extra = Build(more);  // named: a temporary would die before the loop reads it
        for (auto& [k, v] : extra.items()) object[k] = v;
        return object;
    });
}

void EventLog::EmitLine(std::string_view name, Json fields) {
    Json line = Json::object();
    // Game time in milliseconds keeps the log exact and repeatable.
    line["t"] = static_cast<int64_t>(Time::GameTime() * 1000.0 + 0.5);
    line["event"] = std::string(name);
    if (fields.is_object())
        for (auto& [k, v] : fields.items()) line[k] = v;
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
    if (!keepRecent) return;
    recent.push_back(std::move(line));
    if (recent.size() > 4096) recent.pop_front();
}

int EventLog::Count(std::string_view name) const {
    auto it = counts.find(name);
    return it == counts.end() ? 0 : it->second;
}

void EventLog::Clear() {
    recent.clear();
    counts.clear();
}
