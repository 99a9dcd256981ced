#pragma once
// The JSON-lines event log: what happened in the game, in order, stamped with game time. Flows
// and tests read it back; `--log FILE|-` writes it out as it grows.
#include <array>
#include <cstdio>
#include <deque>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <variant>

class EventLog {
public:
    using Json = nlohmann::json;
    struct Field;
    class FieldSet;
    // A value made only when someone reads the event (a whole challenge record, say): as JSON
    // (`make`), or as an object of plain fields (`fill`), which a log written straight to its
    // file writes without building anything. The caller's function is kept as a plain function
    // pointer and called back through its own type by a thunk made for that type, so it is never
    // called through a type it does not have.
    struct Deferred {
        using AnyFunction = void (*)();
        Json (*make)(const Deferred&) = nullptr;
        void (*fill)(const Deferred&, FieldSet&) = nullptr;
        AnyFunction function = nullptr;
        const void* arg = nullptr;
    };
    template <class T>
    static Deferred Later(Json (*make)(const T&), const T& arg) {
        return {&MakeThunk<T>, nullptr, reinterpret_cast<Deferred::AnyFunction>(make), &arg};
    }
    template <class T>
    static Deferred Later(void (*fill)(const T&, FieldSet&), const T& arg) {
        return {nullptr, &FillThunk<T>, reinterpret_cast<Deferred::AnyFunction>(fill), &arg};
    }
    // Rows of numbers (COLS to a row, row after row in DATA), written as an array of arrays.
    struct Rows {
        const float* data = nullptr;
        size_t rows = 0, cols = 0;
    };
    // Texts, written as an array of strings.
    struct Texts {
        const char* const* data = nullptr;
        size_t count = 0;
    };
    // One field of an event, as the caller wrote it: nothing is copied or built until the event is
    // read, so an event nobody reads costs no allocation (strings are viewed, and must outlive the
    // call, as temporaries in the call do).
    struct Field {
        template <class T>
        Field(std::string_view k, T&& v) : key(k) {
            using V = std::decay_t<T>;
            if constexpr (std::is_same_v<V, bool>) value.emplace<bool>(v);
            else if constexpr (std::is_integral_v<V> && std::is_signed_v<V>) value.emplace<int64_t>(v);
            else if constexpr (std::is_integral_v<V>) value.emplace<uint64_t>(v);
            else if constexpr (std::is_floating_point_v<V>) value.emplace<double>(v);
            else if constexpr (std::is_same_v<V, Deferred>) value.emplace<Deferred>(v);
            else if constexpr (std::is_same_v<V, Rows>) value.emplace<Rows>(v);
            else if constexpr (std::is_same_v<V, Texts>) value.emplace<Texts>(v);
            else if constexpr (std::is_convertible_v<const V&, std::string_view>) value.emplace<std::string_view>(v);
            else value.emplace<const Json*>(&(held = Json(std::forward<T>(v))));
        }
        Field() = default;
        Field(const Field& o) : key(o.key), value(o.value), held(o.held) {
            if (std::holds_alternative<const Json*>(value)) value = &held;
        }
        Field& operator=(const Field& o) {
            key = o.key;
            held = o.held;
            value = std::holds_alternative<const Json*>(o.value) ? decltype(value)(&held) : o.value;
            return *this;
        }
        std::string_view key;
        std::variant<bool, int64_t, uint64_t, double, std::string_view, Deferred, Rows, Texts, const Json*> value;
        Json held;  // a value that was already JSON (arrays, nested objects)
    };
    // The fields a record's `fill` adds, in a fixed room: no allocation.
    class FieldSet {
    public:
        template <class T>
        void Add(std::string_view key, T&& v) {
            if (count < items.size()) items[count++] = Field(key, std::forward<T>(v));
            else full = true;
        }
        const Field* begin() const { return items.data(); }
        const Field* end() const { return items.data() + count; }
        size_t size() const { return count; }
        bool Overflowed() const { return full; }

    private:
        std::array<Field, 24> items;
        size_t count = 0;
        bool full = false;
    };

    // The JSON a deferred value stands for.
    static Json MakeDeferred(const Deferred& d);

    static EventLog& GetInstance();
    ~EventLog();

    // Logs "scene_loaded" with the scene's name each time the scene manager has built a scene,
    // before it goes live. Called once for each registry, before the first load: the run calls
    // it at its start, and the engine tests' fixture in each case.
    static void FollowSceneLoads();

    // "-" writes to stdout. Returns false (and logs) when the file cannot be opened.
    bool OpenOutput(const std::string& path);
    // Never throws: text that is not UTF-8 is written with its bad bytes replaced (U+FFFD), and a
    // fault anywhere on the way drops at most this one event, with a log line. Every event is
    // counted; its fields are built only while someone reads them (see Listening).
    void Emit(std::string_view name, std::initializer_list<Field> fields);
    void Emit(std::string_view name, const Json& fields);
    void Emit(std::string_view name) { Emit(name, std::initializer_list<Field>{}); }
    // RECORD's fields (an object) and MORE's.
    void Emit(std::string_view name, Deferred record, std::initializer_list<Field> more = {});

    // True while the events' fields are read: a log output is open, or the recent window is kept.
    bool Listening() const { return out || keepRecent; }
    // The window of recent events (kept unless the run says otherwise: the game's own runs read
    // only counts).
    void KeepRecent(bool keep) { keepRecent = keep; }

    // How many events of that name have been emitted since the start.
    int Count(std::string_view name) const;
    // How many names have been emitted (each one's first event makes its entry).
    size_t Names() const { return counts.size(); }
    // The most recent events (a bounded window, newest last).
    const std::deque<Json>& Recent() const { return recent; }
    void Clear();

private:
    // Converting a function pointer to another function pointer type and back gives the original
    // pointer again, so each thunk calls exactly the function Later was given, as its own type.
    template <class T>
    static Json MakeThunk(const Deferred& d) {
        return reinterpret_cast<Json (*)(const T&)>(d.function)(*static_cast<const T*>(d.arg));
    }
    template <class T>
    static void FillThunk(const Deferred& d, FieldSet& set) {
        reinterpret_cast<void (*)(const T&, FieldSet&)>(d.function)(*static_cast<const T*>(d.arg), set);
    }
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    void Counted(std::string_view name);
    static Json Build(const Field* first, const Field* last);
    static Json Build(std::initializer_list<Field> fields) { return Build(fields.begin(), fields.end()); }
    template <class Make>
    void Guarded(std::string_view name, Make&& make);
    void EmitLine(std::string_view name, Json fields);
    // Writes the line of an event whose fields are all plain (numbers, truth values, text that
    // needs no escaping, each key once) straight into `plainLine`, byte for byte as the JSON path
    // writes it: no allocation once the buffer has grown. False, with nothing written, for any
    // other event.
    bool WritePlain(std::string_view name, std::initializer_list<Field> fields, const Deferred* record = nullptr);
    // The object of FIELDS (and RECORD's), keys sorted, as WritePlain writes it; false as it says.
    bool PlainObject(const Field* first, const Field* last, const Deferred* record, std::string_view name, int depth);
    void WriteOut(std::string_view text);
    std::FILE* out = nullptr;
    std::string plainLine;  // the plain path's buffer, kept from line to line
    bool ownsOut = false;
    bool keepRecent = true;
    std::deque<Json> recent;
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> counts;
};
