#pragma once
// The persistent key-value preferences store. Setters change memory; Save() writes every pending
// change to prefs.sqlite3 in one transaction. Reading a key stored with another type gives the
// default. Until Open() succeeds the store lives in memory only.
#include <map>
#include <set>
#include <string>
#include <variant>

struct sqlite3;

class PlayerPrefs {
public:
    static constexpr const char* kFileName = "prefs.sqlite3";
    static PlayerPrefs& GetInstance();
    ~PlayerPrefs();

    // Opens (or makes) DIR/prefs.sqlite3 and reads it whole. A file that is not a valid store is
    // moved aside and a fresh one begins. Returns false if no store could be opened at all; the
    // game then runs on the in-memory store.
    bool Open(const std::string& dir);
    void Close();
    bool IsOpen() const { return db != nullptr; }

    int GetInt(const std::string& key, int def = 0) const;
    float GetFloat(const std::string& key, float def = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& def = "") const;
    bool HasKey(const std::string& key) const;

    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);

    // Writes all pending changes durably. Returns false if the write failed (the changes stay
    // pending for the next save).
    bool Save();
    size_t PendingCount() const { return pending.size(); }

private:
    using Value = std::variant<int, float, std::string>;
    void Set(const std::string& key, Value value);
    bool LoadAll();
    bool OpenAt(const std::string& path);

    std::map<std::string, Value> values;
    std::set<std::string> pending;  // keys changed (or deleted) since the last save
    sqlite3* db = nullptr;
    std::string path;
};
