#include "prefs/PlayerPrefs.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "automation/EventLog.h"
#include "core/Log.h"
#include "core/Registry.h"

namespace fs = std::filesystem;

PlayerPrefs& PlayerPrefs::GetInstance() { return Registry::Get<PlayerPrefs>(); }

PlayerPrefs::~PlayerPrefs() { Close(); }

void PlayerPrefs::Close() {
    if (db) sqlite3_close(db);
    db = nullptr;
}

namespace {
bool Exec(sqlite3* db, const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        Log::Warn(std::string("prefs: ") + (err ? err : "sqlite error") + " in: " + sql);
        sqlite3_free(err);
        return false;
    }
    return true;
}
}  // namespace

bool PlayerPrefs::OpenAt(const std::string& file) {
    Close();
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        Log::Warn("prefs: cannot open " + file + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
        Close();
        return false;
    }
    sqlite3_busy_timeout(db, 2000);
    if (!Exec(db, "PRAGMA journal_mode=WAL;") || !Exec(db, "PRAGMA synchronous=FULL;") ||
        !Exec(db,
              "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL);") ||
        !LoadAll()) {
        Close();
        return false;
    }
    return true;
}

bool PlayerPrefs::Open(const std::string& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    path = (fs::path(dir) / kFileName).string();
    // What was set before the store opened wins over what is on disk, and stays pending.
    auto early = values;
    auto earlyPending = pending;
    values.clear();
    if (!OpenAt(path)) {
        // Not a database (or a damaged one): keep it for inspection, start afresh.
        if (fs::exists(path, ec)) {
            std::string aside = path + ".damaged-" + std::to_string(static_cast<long long>(std::time(nullptr)));
            fs::rename(path, aside, ec);
            // Its journal goes with it: it may hold the last writes.
            fs::rename(path + "-wal", aside + "-wal", ec);
            fs::remove(path + "-shm", ec);
            Log::Warn("prefs: " + path + " is not a valid store; moved aside to " + aside + ", starting fresh");
            values.clear();
            if (!OpenAt(path)) {
                Log::Error("prefs: cannot make a store in " + dir + "; preferences stay in memory");
                values = early;
                pending = earlyPending;
                return false;
            }
        } else {
            Log::Error("prefs: cannot make a store in " + dir + "; preferences stay in memory");
            values = early;
            pending = earlyPending;
            return false;
        }
    }
    for (auto& key : earlyPending) {
        auto it = early.find(key);
        if (it != early.end()) values[key] = it->second;
        else values.erase(key);
    }
    pending = earlyPending;
    return true;
}

bool PlayerPrefs::LoadAll() {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs;", -1, &st, nullptr) != SQLITE_OK) {
        Log::Warn(std::string("prefs: cannot read: ") + sqlite3_errmsg(db));
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        auto text = [&](int col) {
            const unsigned char* t = sqlite3_column_text(st, col);
            return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
        };
        std::string key = text(0), type = text(1);
        const int stored = sqlite3_column_type(st, 2);
        const bool numeric = stored == SQLITE_INTEGER || stored == SQLITE_FLOAT;
        if (type == "int" && numeric) values[key] = static_cast<int>(sqlite3_column_int64(st, 2));
        else if (type == "float" && numeric) values[key] = static_cast<float>(sqlite3_column_double(st, 2));
        else if (type == "string") values[key] = text(2);
        else Log::Warn("prefs: key '" + key + "' holds a value that is not of its type '" + type + "'; ignored");
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) {
        Log::Warn(std::string("prefs: read failed: ") + sqlite3_errmsg(db));
        return false;
    }
    return true;
}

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

void PlayerPrefs::Set(const std::string& key, Value value) {
    values[key] = std::move(value);
    pending.insert(key);
}
void PlayerPrefs::SetInt(const std::string& key, int value) { Set(key, value); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Set(key, value); }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Set(key, value); }
void PlayerPrefs::DeleteKey(const std::string& key) {
    values.erase(key);
    pending.insert(key);
}

bool PlayerPrefs::Save() {
    size_t count = pending.size();
    if (!db) {
        pending.clear();
        EventLog::GetInstance().Emit("prefs_save", {{"keys", count}, {"stored", false}});
        return true;
    }
    if (count == 0) {
        EventLog::GetInstance().Emit("prefs_save", {{"keys", 0}, {"stored", true}});
        return true;
    }
    bool ok = Exec(db, "BEGIN IMMEDIATE;");
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* del = nullptr;
    ok = ok && sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3);", -1,
                                  &put, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_prepare_v2(db, "DELETE FROM prefs WHERE key = ?1;", -1, &del, nullptr) == SQLITE_OK;
    for (auto it = pending.begin(); ok && it != pending.end(); ++it) {
        const std::string& key = *it;
        auto v = values.find(key);
        sqlite3_stmt* st = v == values.end() ? del : put;
        sqlite3_reset(st);
        sqlite3_bind_text(st, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (v != values.end()) {
            if (auto* i = std::get_if<int>(&v->second)) {
                sqlite3_bind_text(st, 2, "int", -1, SQLITE_STATIC);
                sqlite3_bind_int64(st, 3, *i);
            } else if (auto* f = std::get_if<float>(&v->second)) {
                sqlite3_bind_text(st, 2, "float", -1, SQLITE_STATIC);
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
    ok = ok && Exec(db, "COMMIT;");
    if (!ok) {
        Log::Warn(std::string("prefs: save failed: ") + sqlite3_errmsg(db));
        Exec(db, "ROLLBACK;");
    } else {
        pending.clear();
    }
    EventLog::GetInstance().Emit("prefs_save", {{"keys", count}, {"stored", ok}});
    return ok;
}
