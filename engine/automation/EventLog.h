#pragma once
// The JSON-lines event log: what happened in the game, in order, stamped with game time. Flows
// and tests read it back; `--log FILE|-` writes it out as it grows.
#include <cstdio>
#include <deque>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unordered_map>

class EventLog {
public:
    using Json = nlohmann::json;
    static EventLog& GetInstance();
    ~EventLog();

    // "-" writes to stdout. Returns false (and logs) when the file cannot be opened.
    bool OpenOutput(const std::string& path);
    // Never throws: text that is not UTF-8 is written with its bad bytes replaced (U+FFFD), and a
    // fault anywhere on the way drops at most this one event, with a log line.
    void Emit(std::string_view name, Json fields = Json::object());

    // How many events of that name have been emitted since the start.
    int Count(std::string_view name) const;
    // The most recent events (a bounded window, newest last).
    const std::deque<Json>& Recent() const { return recent; }
    void Clear();

private:
    void EmitLine(std::string_view name, Json fields);
    std::FILE* out = nullptr;
    bool ownsOut = false;
    std::deque<Json> recent;
    std::unordered_map<std::string, int> counts;
};
