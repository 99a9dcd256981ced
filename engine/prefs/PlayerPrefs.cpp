#include "prefs/PlayerPrefs.h"

#include <sqlite3.h>

#include <cctype>
#include <cfloat>
#include <climits>
#include <cstdio>
#include <ctime>
#include <algorithm>
#include <filesystem>
#include <vector>

#include <sys/stat.h>

#include "automation/EventLog.h"
#include "core/Log.h"
#include "core/Registry.h"
#include "prefs/BrowserStore.h"
#include "prefs/SqliteMemory.h"

namespace fs = std::filesystem;

// In a page the browser's own database holds the store, and SQLite is left out of the page's code
// (whatever only the file needs is never reached, so it is not linked).
#ifdef __EMSCRIPTEN__
constexpr bool kInPage = true;
#else
constexpr bool kInPage = false;
#endif

PlayerPrefs& PlayerPrefs::GetInstance() { return Registry::Get<PlayerPrefs>(); }

PlayerPrefs::~PlayerPrefs() { Close(); }

void PlayerPrefs::Close() {
    if (!kInPage && db) sqlite3_close(db);
    db = nullptr;
}

namespace {
int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// The low byte is the primary code, so extended codes match too: SQLITE_BUSY_SNAPSHOT is 517, and
// 517 & 0xff is 5, SQLITE_BUSY.
bool IsBusy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }
// Only these say the file itself is bad. A full disk, an I/O error or a read-only place says
// nothing about the rows already stored.
bool IsDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string Message(sqlite3* db, int rc) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return text.empty() ? sqlite3_errstr(rc) : text;
}

// What SQLite would open at FILE (the store, its journals) that is there but no regular file,
// or "". Opening a FIFO for reading waits for a writer that never comes, and a device is no store.
std::string NotAFile(const std::string& file) {
    for (const char* tail : {"", "-wal", "-shm", "-journal"}) {
        const std::string name = file + tail;
        struct stat st {};
        if (stat(name.c_str(), &st) != 0 || S_ISREG(st.st_mode)) continue;
        const char* kind = S_ISDIR(st.st_mode)    ? "a folder"
                           : S_ISFIFO(st.st_mode) ? "a FIFO"
                           : S_ISSOCK(st.st_mode) ? "a socket"
                           : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? "a device"
                                                                        : "no regular file";
        return name + " is " + kind + ", not a file";
    }
    return "";
}

// Whether the table prefs is one the store can read and write: a table (not a view or an index)
// with the columns key, type and value, keyed by key alone, and no other column that a row of
// those three would leave without a value. "" when it is (or when there is none yet).
std::string LayoutProblem(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    std::string kind;
    // (A trigger may share the name: triggers have names of their own.)
    if (sqlite3_prepare_v2(db, "SELECT type FROM sqlite_master WHERE name = 'prefs' COLLATE NOCASE AND type != 'trigger';",
                           -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
        kind = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    if (kind.empty()) return "";
    if (kind != "table") return "prefs is " + std::string(kind == "index" ? "an " : "a ") + kind + ", not a table";
    bool key = false, type = false, value = false;
    int keys = 0;
    std::string extra;
    if (sqlite3_prepare_v2(db, "PRAGMA table_info(prefs);", -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            const unsigned char* n = sqlite3_column_text(st, 1);
            const unsigned char* t = sqlite3_column_text(st, 2);
            std::string name = n ? reinterpret_cast<const char*>(n) : "";
            std::string declared = t ? reinterpret_cast<const char*>(t) : "";
            for (auto& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            for (auto& ch : declared) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            const bool pk = sqlite3_column_int(st, 5) > 0;
            keys += pk;
            if (name == "key") key = pk && declared != "INTEGER";  // (an INTEGER key would take no text)
            else if (name == "type") type = true;
            else if (name == "value") value = true;
            else if (sqlite3_column_int(st, 3) != 0 && sqlite3_column_type(st, 4) == SQLITE_NULL)
                extra = name;
        }
    }
    sqlite3_finalize(st);
    if (!key || keys != 1) return "prefs is not keyed by a text column key";
    if (!type) return "prefs has no column type";
    if (!value) return "prefs has no column value";
    if (!extra.empty()) return "prefs has a column " + extra + " that needs a value";
    return "";
}
}  // namespace

bool PlayerPrefs::Checkpoint() {
    // Folds the journal into the file and empties it, so the journal never holds the disk's room.
    return Exec(db, "PRAGMA wal_checkpoint(TRUNCATE);") == SQLITE_OK;
}

PlayerPrefs::Attach PlayerPrefs::OpenAt(int busyMs, Values& read) {
    Close();
    if (std::string odd = NotAFile(path); !odd.empty()) {
        problem = odd;
        return Attach::Unusable;
    }
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](int code) {
        problem = Message(db, code);
        Close();
        if (IsBusy(code)) return Attach::Busy;
        return IsDamage(code) ? Attach::Damaged : Attach::Unusable;
    };
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_busy_timeout(db, busyMs);
    if (sqlite3_db_readonly(db, "main") == 1) {
        Close();
        problem = "the file is read-only";
        return Attach::Unusable;
    }
    if ((rc = Exec(db, "PRAGMA journal_mode=WAL;")) != SQLITE_OK) return fail(rc);
    if ((rc = Exec(db, "PRAGMA synchronous=FULL;")) != SQLITE_OK) return fail(rc);
    // What a checkpoint leaves of the journal, where one could not empty it.
    Exec(db, "PRAGMA journal_size_limit=262144;");
    // Read what can be read before judging the file, so a damaged store still gives its values.
    const bool loaded = LoadAll(db, read);
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA quick_check;", -1, &check, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(check);
    std::string verdict = rc == SQLITE_ROW && sqlite3_column_text(check, 0)
                              ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0))
                              : "";
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW) return fail(rc);
    if (verdict != "ok") {
        problem = "failed its check (" + verdict + ")";
        Close();
        return Attach::Damaged;
    }
    // A table edited into a shape the store cannot use is damage too: nothing could be saved.
    if (std::string layout = LayoutProblem(db); !layout.empty()) {
        problem = "its table " + layout;
        Close();
        return Attach::Damaged;
    }
    if ((rc = Exec(db,
                   "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL);")) !=
        SQLITE_OK)
        return fail(rc);
    // A new file has no table until just now.
    if (!loaded && !LoadAll(db, read)) return fail(sqlite3_errcode(db));
    sqlite3_busy_timeout(db, kSaveBusyMs);
    Checkpoint();  // a journal left large by an earlier run gives its room back now
    return Attach::Ok;
}

bool PlayerPrefs::LoadAll(sqlite3* from, Values& read) {
    sqlite3_stmt* st = nullptr;
    // A table that lost its type column still gives its values, each of the type it is stored as.
    const bool typed = sqlite3_prepare_v2(from, "SELECT key, type, value FROM prefs;", -1, &st, nullptr) == SQLITE_OK;
    if (!typed &&
        sqlite3_prepare_v2(from,
                           "SELECT key, CASE typeof(value) WHEN 'integer' THEN 'int' WHEN 'real' THEN 'float' "
                           "WHEN 'text' THEN 'string' ELSE typeof(value) END, value FROM prefs;",
                           -1, &st, nullptr) != SQLITE_OK)
        return false;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        auto text = [&](int col) {
            const unsigned char* t = sqlite3_column_text(st, col);
            return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
        };
        std::string key = text(0), type = text(1);
        const int stored = sqlite3_column_type(st, 2);
        const bool numeric = stored == SQLITE_INTEGER || stored == SQLITE_FLOAT;
        if (type == "int" && numeric) {
            const sqlite3_int64 v = sqlite3_column_int64(st, 2);
            if (v > INT_MAX || v < INT_MIN) {
                const int clamped = v > INT_MAX ? INT_MAX : INT_MIN;
                Log::Warn("prefs: key '" + key + "' holds " + std::to_string(v) + ", outside the int range; read as " +
                          std::to_string(clamped));
                read[key] = clamped;
            } else {
                read[key] = static_cast<int>(v);
            }
        } else if (type == "float" && numeric) {
            const double v = sqlite3_column_double(st, 2);
            if (v > FLT_MAX || v < -FLT_MAX) {
                const float clamped = v > 0 ? FLT_MAX : -FLT_MAX;
                char line[96];
                std::snprintf(line, sizeof line, "holds %g, outside the float range; read as %g", v,
                              static_cast<double>(clamped));
                Log::Warn("prefs: key '" + key + "' " + line);
                read[key] = clamped;
            } else {
                read[key] = static_cast<float>(v);
            }
        } else if (type == "string") {
            read[key] = text(2);
        } else {
            Log::Warn("prefs: key '" + key + "' holds a value that is not of its type '" + type + "'; ignored");
        }
    }
    sqlite3_finalize(st);
    return typed && rc == SQLITE_DONE;
}

void PlayerPrefs::ReadOnlyRead(Values& read) {
    // A file we may not write (or that another process holds) can often still be read.
    if (!NotAFile(path).empty()) return;
    sqlite3* ro = nullptr;
    if (sqlite3_open_v2(path.c_str(), &ro, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) LoadAll(ro, read);
    sqlite3_close(ro);
}

void PlayerPrefs::Merge(const Values& read) {
    // What was set before the store opened wins over what is on disk, and stays pending.
    Values early = std::move(values);
    // Disk rows form the base, then the pending keys are laid over them. With a=5 set and b
    // deleted early, a disk holding a=1, b=2, c=3 gives a=5, c=3: a pending key without a value is
    // a deletion.
    values = read;
    for (auto& key : pending) {
        auto it = early.find(key);
        if (it != early.end()) values[key] = it->second;
        else values.erase(key);
    }
}

// Expects db to be closed. On failure the reason is in problem; on success movedTo names the new
// place and path is free for a new file.
bool PlayerPrefs::MoveAside() {
    std::error_code ec;
    std::string aside = path + ".damaged-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    // Two moves within one second would share a name, so -1, -2 and so on are tried until one is
    // free.
    for (int n = 1; fs::exists(aside, ec); n++)
        aside = path + ".damaged-" + std::to_string(static_cast<long long>(std::time(nullptr))) + "-" + std::to_string(n);
    fs::rename(path, aside, ec);
    if (ec) {
        problem = "cannot be moved aside: " + ec.message();
        return false;
    }
    // Its journal goes with it: it may hold the last writes.
    if (fs::exists(path + "-wal", ec)) fs::rename(path + "-wal", aside + "-wal", ec);
    fs::remove(path + "-shm", ec);
    movedTo = aside;
    return true;
}

bool PlayerPrefs::Fresh() {
    Values none;
    if (OpenAt(kOpenBusyMs, none) != Attach::Ok) return false;
    for (auto& [key, value] : values) pending.insert(key);
    if (!WritePending()) return false;
    Checkpoint();
    return true;
}

// Turns the result of OpenAt into state: merges the rows, sets waiting or holding, and replaces a
// damaged file. Returns true only when a writable store is attached and, after a replacement,
// filled.
bool PlayerPrefs::Adopt(Attach how, const Values& read) {
    waiting = false;
    rowsRead = read.size();
    switch (how) {
    case Attach::Ok:
        Merge(read);
        return true;
    case Attach::Busy:
        waiting = true;
        {
            Values some = read;
            // Rows from this second, read-only attempt are laid over those OpenAt already got, so
            // either attempt may supply values.
            ReadOnlyRead(some);
            rowsRead = some.size();
            Merge(some);
        }
        Log::Warn("prefs: " + path + " is held by another process (" + problem +
                  "); playing on what could be read and saving once it is free");
        return false;
    case Attach::Damaged:
        // Merged before the replacement, because ReplaceWithFresh writes out whatever is in
        // memory.
        Merge(read);
        return ReplaceWithFresh("is damaged (" + problem + ")", "carrying on with the values that could be read");
    case Attach::Unusable: {
        Values some = read;
        ReadOnlyRead(some);
        rowsRead = some.size();
        Merge(some);
        Log::Error("prefs: cannot write a store at " + path + " (" + problem +
                   "); preferences stay in memory and every save tries again");
        holding = true;
        return false;
    }
    }
    return false;
}

bool PlayerPrefs::Open(const std::string& dir) {
#ifdef __EMSCRIPTEN__
    if (!platform) platform = &BrowserStore();
#endif
    if (kInPage || platform) return OpenPlatform();
    SqliteMemory::Configure();  // before SQLite's first use, so that warm saves take no C heap
    std::error_code ec;
    fs::create_directories(dir, ec);
    path = (fs::path(dir) / kFileName).string();
    busyReported = false;
    holding = false;
    Values read;
    const Attach how = OpenAt(kOpenBusyMs, read);
    const bool ok = Adopt(how, read);
    if (rowsRead == 0 && how != Attach::Busy && TakeFromMovedAside() && db) WritePending();
    return ok;
}

bool PlayerPrefs::TakeFromMovedAside() {
    const fs::path file(path);
    const std::string prefix = file.filename().string() + ".damaged-";
    auto endsWith = [](const std::string& s, const char* tail) {
        const std::string t(tail);
        return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
    };
    std::vector<std::pair<fs::file_time_type, fs::path>> found;
    std::error_code ec;
    for (auto it = fs::directory_iterator(file.parent_path(), ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0 || endsWith(name, "-wal") || endsWith(name, "-shm")) continue;
        std::error_code e2;
        if (it->is_regular_file(e2)) found.emplace_back(fs::last_write_time(it->path(), e2), it->path());
    }
    std::sort(found.begin(), found.end(), [](auto& a, auto& b) { return a.first > b.first; });
    for (auto& [when, aside] : found) {
        if (!NotAFile(aside.string()).empty()) continue;
        Values rows;
        // Reading a journalled file makes its index beside it; that goes again afterwards.
        const std::string shm = aside.string() + "-shm";
        std::error_code e2;
        const bool hadShm = fs::exists(shm, e2);
        sqlite3* ro = nullptr;
        if (sqlite3_open_v2(aside.string().c_str(), &ro, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) LoadAll(ro, rows);
        sqlite3_close(ro);
        if (!hadShm) fs::remove(shm, e2);
        if (rows.empty()) continue;
        size_t taken = 0;
        for (auto& [key, value] : rows)
            if (!values.count(key) && !pending.count(key)) {
                values[key] = value;
                pending.insert(key);
                taken++;
            }
        Log::Warn("prefs: " + path + " holds no rows; took " + std::to_string(taken) + " from " + aside.string() +
                  ", moved aside earlier");
        return true;
    }
    return false;
}

// Getters do not convert: a key stored as a float gives def here, just as a missing key does.
int PlayerPrefs::GetInt(const std::string& key, int def) const {
    auto it = values.find(key);
    if (it == values.end() || !std::holds_alternative<int>(it->second)) return def;
    return std::get<int>(it->second);
}

float PlayerPrefs::GetFloat(const std::string& key, float def) const {
    auto it = values.find(key);
    if (it == values.end() || !std::holds_alternative<float>(it->second)) return def;
    return std::get<float>(it->second);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& def) const {
    auto it = values.find(key);
    if (it == values.end() || !std::holds_alternative<std::string>(it->second)) return def;
    return std::get<std::string>(it->second);
}

bool PlayerPrefs::HasKey(const std::string& key) const { return values.count(key) != 0; }

// A missing key gives def silently, while a wrong one is also logged: a stored 2 or a string warns
// and gives def. HoldsInt tells a stored -1 from the fallback -1.
bool PlayerPrefs::GetFlag(const std::string& key, bool def) const {
    if (!HasKey(key)) return def;
    const int v = GetInt(key, -1);
    if (HoldsInt(key) && (v == 0 || v == 1)) return v == 1;
    Log::Warn("prefs: '" + key + "' holds " + (HoldsInt(key) ? std::to_string(v) : std::string("no integer")) +
              ", not 0 or 1; using " + (def ? "1" : "0"));
    return def;
}

bool PlayerPrefs::HoldsInt(const std::string& key) const {
    auto it = values.find(key);
    return it != values.end() && std::holds_alternative<int>(it->second);
}

// Changes memory and marks the key; nothing reaches the disk until a save.
void PlayerPrefs::Set(const std::string& key, Value value) {
    values[key] = std::move(value);
    pending.insert(key);
}
void PlayerPrefs::SetInt(const std::string& key, int value) { Set(key, value); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Set(key, value); }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Set(key, value); }
void PlayerPrefs::DeleteKey(const std::string& key) {
    values.erase(key);
    // The key stays pending although its value is gone, which is what makes WritePending delete
    // the row.
    pending.insert(key);
}

// Needs an open db. All pending keys go in one transaction, and pending is cleared only after the
// commit, so a failure at any point keeps every change for the next try.
bool PlayerPrefs::WritePending() {
    // IMMEDIATE takes the write lock at once, so another writer shows up here and not halfway
    // through the rows.
    lastRc = Exec(db, "BEGIN IMMEDIATE;");
    bool ok = lastRc == SQLITE_OK;
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* del = nullptr;
    ok = ok && sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3);", -1,
                                  &put, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_prepare_v2(db, "DELETE FROM prefs WHERE key = ?1;", -1, &del, nullptr) == SQLITE_OK;
    for (auto it = pending.begin(); ok && it != pending.end(); ++it) {
        const std::string& key = *it;
        auto v = values.find(key);
        sqlite3_stmt* st = v == values.end() ? del : put;
        // A statement that has been stepped must be reset before it takes new bindings, and both
        // are reused for many keys.
        sqlite3_reset(st);
        sqlite3_bind_text(st, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (v != values.end()) {
            if (auto* i = std::get_if<int>(&v->second)) {
                sqlite3_bind_text(st, 2, "int", -1, SQLITE_STATIC);
                sqlite3_bind_int64(st, 3, *i);
            } else if (auto* f = std::get_if<float>(&v->second)) {
                sqlite3_bind_text(st, 2, "float", -1, SQLITE_STATIC);
                // A float widens to double exactly, so LoadAll gets the same float back.
                sqlite3_bind_double(st, 3, *f);
            } else {
                const auto& s = std::get<std::string>(v->second);
                sqlite3_bind_text(st, 2, "string", -1, SQLITE_STATIC);
                sqlite3_bind_text(st, 3, s.c_str(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
            }
        }
        ok = sqlite3_step(st) == SQLITE_DONE;
    }
    sqlite3_finalize(put);
    sqlite3_finalize(del);
    ok = ok && Exec(db, "COMMIT;") == SQLITE_OK;
    if (!ok) {
        // Taken before the ROLLBACK, whose own result would replace the error. SaveNow chooses
        // between waiting, holding and rebuilding by lastRc.
        lastRc = sqlite3_extended_errcode(db);
        problem = Message(db, lastRc);
        Exec(db, "ROLLBACK;");
        return false;
    }
    pending.clear();
    return true;
}

// Moves the file aside and builds a new one from memory, so callers must have merged whatever
// could be read. After a false db is null and all values are pending, and the next save starts
// again from opening the path.
bool PlayerPrefs::ReplaceWithFresh(const std::string& what, const std::string& carrying) {
    Close();
    // Whatever happens next, every value in memory is due for the store that comes.
    for (auto& [key, value] : values) pending.insert(key);
    if (!MoveAside()) {
        if (!holding)
            Log::Error("prefs: " + path + " " + what + " and " + problem +
                       "; preferences stay in memory and every save tries again");
        holding = true;
        return false;
    }
    if (!Fresh()) {
        Log::Error("prefs: " + path + " " + what + "; moved aside to " + movedTo + ", but no fresh store can be made (" +
                   problem + "); preferences stay in memory and every save tries again");
        holding = true;
        // Fresh may have opened the store and then failed to write, so db is closed to make the
        // next save open it anew.
        Close();
        return false;
    }
    holding = false;
    Log::Warn("prefs: " + path + " " + what + "; moved aside to " + movedTo + ", " + carrying + " (" +
              std::to_string(values.size()) + ")");
    return true;
}

PlayerPrefs::Step::Step(PlayerPrefs& prefs) : prefs(prefs) { prefs.stepDepth++; }

PlayerPrefs::Step::~Step() {
    // Only the outermost Step saves, and only if asked: three Save calls inside two nested Steps
    // end in one SaveNow.
    if (--prefs.stepDepth > 0 || !prefs.saveDue) return;
    prefs.saveDue = false;
    prefs.SaveNow();
}

bool PlayerPrefs::Save() {
    if (stepDepth > 0) {
        saveDue = true;
        // False here means not stored yet; the save itself comes when the outermost Step ends.
        return false;
    }
    return SaveNow();
}

// Logs only on the first failure in a row; holding then keeps later ones quiet until a write
// succeeds.
bool PlayerPrefs::Hold(const std::string& why) {
    if (!holding)
        Log::Warn("prefs: cannot write " + path + " now (" + why + "); " + std::to_string(pending.size()) +
                  " changes stay in memory and every save tries again");
    holding = true;
    return false;
}

bool PlayerPrefs::SaveNow() {
    if (kInPage || platform) return SavePlatform();
    const size_t count = pending.size();
    auto tell = [count](bool stored) {
        EventLog::GetInstance().Emit("prefs_save", {{"keys", count}, {"stored", stored}});
    };
    auto report = [&](bool stored) {
        if (stored && keeper) keeper(tell);
        else tell(stored);
        return stored;
    };
    if (waiting) {
        Values read;
        const Attach how = OpenAt(kSaveBusyMs, read);
        if (how == Attach::Busy) return report(false);  // still held: said so once, when it began
        if (how == Attach::Ok) Log::Info("prefs: " + path + " is free again; saving");
        Adopt(how, read);
        if (waiting) return report(false);
    }
    if (path.empty()) {
        // Never opened: a store in memory only, by design (tests, tools).
        pending.clear();
        report(false);
        return true;
    }
    if (!db) {
        // It could not be written before: try again, quietly until it works.
        Values read;
        const Attach how = OpenAt(kSaveBusyMs, read);
        if (how == Attach::Unusable) return report(false);
        Adopt(how, read);
        if (!db) return report(false);
    }
    if (pending.empty()) return report(true);
    auto stored = [&] {
        busyReported = false;
        if (holding) Log::Info("prefs: " + path + " can be written again; everything kept in memory is saved");
        holding = false;
        Checkpoint();
        return report(true);
    };
    if (WritePending()) return stored();
    if ((lastRc & 0xff) == SQLITE_FULL && Checkpoint() && WritePending()) return stored();
    if (IsBusy(lastRc)) {
        // Another writer: not damage. The changes wait for the next save rather than the frame
        // waiting for the lock.
        if (!busyReported)
            Log::Warn("prefs: " + path + " is held by another process; changes are kept for the next save");
        busyReported = true;
        return report(false);
    }
    if ((lastRc & 0xff) == SQLITE_ERROR) {
        // The table edited under the running game: as damage, rebuilt from memory.
        if (std::string layout = LayoutProblem(db); !layout.empty())
            return report(ReplaceWithFresh("is damaged (its table " + layout + ")", "rebuilt from the values in memory"));
    }
    if (!IsDamage(lastRc)) return report(Hold(problem));
    const std::string first = problem;
    if (WritePending()) {
        Log::Warn("prefs: a save failed (" + first + ") and went through when tried again");
        return stored();
    }
    if (IsBusy(lastRc)) return report(false);
    if (!IsDamage(lastRc)) return report(Hold(problem));
    // It keeps failing: what is in memory is the truth now.
    return report(ReplaceWithFresh("keeps failing to save (" + problem + ")", "rebuilt from the values in memory"));
}
