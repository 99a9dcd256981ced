/*
 * Turns named events into JSON lines stamped with game time, counts them by name and hands them to
 * an output stream, a window of recent events, or both. Counting comes first. When just the stream
 * reads an event, its line is first tried as text built straight into a buffer; an event that path
 * declines, or one the window must keep, is built as a JSON object instead. Both paths must give
 * the same bytes for the same event, so a change to one needs its match in the other. A failed
 * write ends the output while counting goes on.
 */
#include "automation/EventLog.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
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
    // An opened file is closed, which flushes it too; stdout belongs to the process and is just
    // flushed.
    if (out && ownsOut) std::fclose(out);
    else if (out) std::fflush(out);
}

bool EventLog::OpenOutput(const std::string& path) {
    if (out && ownsOut) std::fclose(out);
    out = nullptr;
    // Reset before the "-" branch: left true from an earlier file, it would make a later close
    // shut stdout.
    ownsOut = false;
#ifdef SIGPIPE
    // A reader that goes away (the log piped into `head`) ends the log, never the game.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    if (path == "-") {
        out = stdout;
        return true;
    }
    // Mode "w" empties a file that already exists.
    out = std::fopen(path.c_str(), "w");
    if (!out) {
        Log::Error("event log: cannot open " + path + " for writing");
        return false;
    }
    ownsOut = true;
    return true;
}

// The map's hash takes a string_view, so a name seen before is found without making a std::string;
// its first event pays for one.
void EventLog::Counted(std::string_view name) {
    auto it = counts.find(name);
    if (it != counts.end()) it->second++;
    else counts.emplace(std::string(name), 1);
}

EventLog::Json EventLog::Build(const Field* first, const Field* last) {
    Json object = Json::object();
    for (const Field* f = first; f != last; ++f) {
        // A key given twice keeps its last value: a=1 followed by a=2 leaves a=2. PlainObject
        // declines such events so that this rule decides them.
        Json& v = object[std::string(f->key)];
        std::visit(
            [&](const auto& x) {
                using X = std::decay_t<decltype(x)>;
                if constexpr (std::is_same_v<X, Deferred>) v = MakeDeferred(x);
                else if constexpr (std::is_same_v<X, const Json*>) v = *x;
                else if constexpr (std::is_same_v<X, std::string_view>) v = std::string(x);
                else if constexpr (std::is_same_v<X, Rows>) {
                    // Set to an array first, so that zero rows come out as [] and not as null.
                    v = Json::array();
                    for (size_t r = 0; r < x.rows; r++) {
                        Json row = Json::array();
                        // Row r starts at r * cols: with 3 columns, row 1 column 2 is data[5].
                        for (size_t c = 0; c < x.cols; c++) row.push_back(static_cast<double>(x.data[r * x.cols + c]));
                        v.push_back(std::move(row));
                    }
                } else if constexpr (std::is_same_v<X, Texts>) {
                    v = Json::array();
                    for (size_t i = 0; i < x.count; i++) v.push_back(std::string(x.data[i]));
                } else v = x;
            },
            f->value);
    }
    return object;
}

// `make` wins when both functions are set, and with neither the result is an empty object. Build
// calls back here for a deferred field, so records may nest.
EventLog::Json EventLog::MakeDeferred(const Deferred& d) {
    if (d.make) return d.make(d);
    FieldSet set;
    if (d.fill) d.fill(d, set);
    return Build(set.begin(), set.end());
}

// Counts the event, then writes the fields MAKE builds if anyone reads them. Nothing on the log's
// path may stop a run: a fault here costs at most this one line.
template <class Make>
void EventLog::Guarded(std::string_view name, Make&& make) {
    try {
        // Ahead of the building and writing, so an event dropped by a fault there is still
        // counted.
        Counted(name);
        if (Listening()) EmitLine(name, make());
    } catch (const std::exception& e) {
        Log::Warn("event log: an event '" + std::string(name) + "' was dropped: " + e.what());
    } catch (...) {
        Log::Warn("event log: an event was dropped");
    }
}

void EventLog::Emit(std::string_view name, std::initializer_list<Field> fields) {
    if (out && !keepRecent) {
        // Only the file reads it: most events need no JSON built on the way.
        try {
            Counted(name);
            // False means that nothing reached the stream, so the JSON path below can write the
            // line without doubling it. EmitLine does not count, so the event still counts once.
            if (WritePlain(name, fields)) return;
            EmitLine(name, Build(fields));
        } catch (const std::exception& e) {
            Log::Warn("event log: an event '" + std::string(name) + "' was dropped: " + e.what());
        }
        return;
    }
    Guarded(name, [&] { return Build(fields); });
}

namespace {
// Text the JSON writer would copy as it stands: printable ASCII with no quote or backslash.
bool Plain(std::string_view s) {
    // Bytes from 0x80 up fail whether char is signed or not: signed they are negative and below
    // 0x20, unsigned they are above 0x7f. Empty text passes.
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= 0x20 && c < 0x7f && c != '"' && c != '\\'; });
}
}  // namespace

bool EventLog::WritePlain(std::string_view name, std::initializer_list<Field> fields, const Deferred* record) {
    plainLine.clear();
    // PlainObject may give up with half an object in the buffer. That is harmless because the
    // buffer goes out just on success and is cleared at the next call.
    if (!PlainObject(fields.begin(), fields.end(), record, name, 0)) return false;
    plainLine += '\n';
    WriteOut(plainLine);
    return true;
}

bool EventLog::PlainObject(const Field* first, const Field* last, const Deferred* record, std::string_view name,
                           int depth) {
    // The keys in the order the JSON object keeps them (sorted); a line has "event" and "t" too.
    struct Entry {
        std::string_view key;
        const Field* field;  // null: "t" or "event"
    };
    constexpr size_t kMost = 64;
    // Must live until the end of the call: the entries sorted below point into it.
    FieldSet recordFields;
    if (record) {
        // The event's own record is at depth 0 and records inside it at 1 and 2; one nested deeper
        // sends the whole event to the JSON path.
        if (!record->fill || depth > 2) return false;
        record->fill(*record, recordFields);
        if (recordFields.Overflowed()) return false;
    }
    // Checked before anything is stored, since `take` adds entries without a bound check. The 2 is
    // for "event" and "t": 10 fields and a record of 24 need 36 of the 64 places.
    if (static_cast<size_t>(last - first) + recordFields.size() + 2 > kMost) return false;
    std::array<Entry, kMost> entries;
    size_t n = 0;
    if (depth == 0) {
        if (!Plain(name)) return false;
        entries[n++] = {"event", nullptr};
        entries[n++] = {"t", nullptr};
    }
    // Screens a field before this object's text is begun: ready-made JSON, a deferred value
    // without `fill`, and text that needs escaping all go to the JSON path.
    auto take = [&](const Field& f) {
        if (std::holds_alternative<const Json*>(f.value)) return false;
        if (auto* d = std::get_if<Deferred>(&f.value); d && !d->fill) return false;
        if (auto* s = std::get_if<std::string_view>(&f.value); s && !Plain(*s)) return false;
        if (auto* t = std::get_if<Texts>(&f.value))
            for (size_t i = 0; i < t->count; i++)
                if (!Plain(t->data[i])) return false;
        if (!Plain(f.key)) return false;
        entries[n++] = {f.key, &f};
        return true;
    };
    for (const Field& f : recordFields)
        if (!take(f)) return false;
    for (const Field* f = first; f != last; ++f)
        if (!take(*f)) return false;
    // Byte order, as the JSON object's own map sorts its keys: "scene" joins the other two as
    // event, scene, t.
    std::sort(entries.begin(), entries.begin() + n, [](const Entry& a, const Entry& b) { return a.key < b.key; });
    // Equal keys are neighbours once sorted. This also catches a caller's own "t" or "event",
    // which on the JSON path replaces the built-in value.
    for (size_t i = 1; i < n; i++)
        if (entries[i].key == entries[i - 1].key) return false;  // the JSON path keeps the last: left to it

    // Shared by both number writers; a 64-bit integer takes at most 20 characters, sign included.
    char number[64];
    auto put = [&](auto value) {
        auto r = std::to_chars(number, number + sizeof number, value);
        plainLine.append(number, r.ptr);
    };
    // Uses the JSON library's own conversion so that the digits match its dump: 1.0 stays "1.0",
    // where std::to_chars would give "1". Like the dump, it writes nan and infinity as null.
    auto putDouble = [&](double x) {
        if (!std::isfinite(x)) plainLine += "null";
        else plainLine.append(number, nlohmann::detail::to_chars(number, number + sizeof number, x));
    };
    plainLine += '{';
    for (size_t i = 0; i < n; i++) {
        if (i) plainLine += ',';
        plainLine += '"';
        plainLine += entries[i].key;
        plainLine += "\":";
        if (!entries[i].field) {
            // Adding 0.5 before the cut rounds to the nearest millisecond: 1.2346 s gives 1235.1,
            // so 1235. EmitLine uses the same formula and the two must stay alike.
            if (entries[i].key == "t") put(static_cast<int64_t>(Time::GameTime() * 1000.0 + 0.5));
            else (plainLine += '"', plainLine += name, plainLine += '"');
            continue;
        }
        // A return inside the visitor would leave just the visitor, so a nested record's refusal
        // is carried out through this flag.
        bool ok = true;
        std::visit(
            [&](const auto& x) {
                using X = std::decay_t<decltype(x)>;
                if constexpr (std::is_same_v<X, bool>) plainLine += x ? "true" : "false";
                else if constexpr (std::is_same_v<X, int64_t> || std::is_same_v<X, uint64_t>) put(x);
                else if constexpr (std::is_same_v<X, double>) putDouble(x);
                else if constexpr (std::is_same_v<X, std::string_view>) (plainLine += '"', plainLine += x, plainLine += '"');
                else if constexpr (std::is_same_v<X, Deferred>) ok = PlainObject(nullptr, nullptr, &x, name, depth + 1);
                else if constexpr (std::is_same_v<X, Rows>) {
                    plainLine += '[';
                    for (size_t r = 0; r < x.rows; r++) {
                        plainLine += r ? ",[" : "[";
                        for (size_t c = 0; c < x.cols; c++) {
                            if (c) plainLine += ',';
                            // Widened from float to double as in Build, so both paths print the
                            // same digits.
                            putDouble(static_cast<double>(x.data[r * x.cols + c]));
                        }
                        plainLine += ']';
                    }
                    plainLine += ']';
                } else if constexpr (std::is_same_v<X, Texts>) {
                    plainLine += '[';
                    for (size_t t = 0; t < x.count; t++) {
                        if (t) plainLine += ',';
                        (plainLine += '"', plainLine += x.data[t], plainLine += '"');
                    }
                    plainLine += ']';
                }
            },
            entries[i].field->value);
        if (!ok) return false;
    }
    plainLine += '}';
    return true;
}

void EventLog::WriteOut(std::string_view text) {
    if (!out) return;
    // Flushed line by line, so a reader following the log sees an event at once and a full disk or
    // closed pipe shows up here.
    if (std::fwrite(text.data(), 1, text.size(), out) != text.size() || std::fflush(out) == EOF) {
        // The error text is taken before fclose, which may change errno.
        Log::Warn(std::string("event log: cannot write any more (") + std::strerror(errno) + "); the log stops here");
        if (ownsOut) std::fclose(out);
        out = nullptr;
        ownsOut = false;
    }
}

// The copy of FIELDS is made inside the callback, so it costs nothing when nobody listens.
void EventLog::Emit(std::string_view name, const Json& fields) {
    Guarded(name, [&] { return fields; });
}

void EventLog::Emit(std::string_view name, Deferred record, std::initializer_list<Field> more) {
    if (out && !keepRecent) {
        try {
            Counted(name);
            if (WritePlain(name, more, &record)) return;
            Json object = MakeDeferred(record);
            Json extra = Build(more);
            // MORE is laid over the record, so on a shared key its value wins.
            for (auto& [k, v] : extra.items()) object[k] = v;
            EmitLine(name, std::move(object));
        } catch (const std::exception& e) {
            Log::Warn("event log: an event '" + std::string(name) + "' was dropped: " + e.what());
        }
        return;
    }
    Guarded(name, [&] {
        Json object = MakeDeferred(record);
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
    // Anything but an object is left out, and the line then holds just "t" and "event".
    if (fields.is_object())
        for (auto& [k, v] : fields.items()) line[k] = v;
    // Text from outside (file contents, paths, arguments) may not be UTF-8: its bad bytes are
    // written as U+FFFD and the event is kept.
    if (out) WriteOut(line.dump(-1, ' ', false, Json::error_handler_t::replace) + '\n');
    if (!keepRecent) return;
    recent.push_back(std::move(line));
    // Pushing first and trimming after keeps at most 4096 events: the 4097th drops the oldest.
    if (recent.size() > 4096) recent.pop_front();
}

int EventLog::Count(std::string_view name) const {
    // Uses find, so asking about a name that was never emitted makes no entry and Names() stays
    // right.
    auto it = counts.find(name);
    return it == counts.end() ? 0 : it->second;
}

// The output stays open. FlowRunner keeps its own tally of events taken, so after a clear its
// waits on a name hold until the new count passes that tally.
void EventLog::Clear() {
    recent.clear();
    counts.clear();
}
