#pragma once
// The persistent key-value preferences store. Setters change memory; Save() writes every pending
// change to prefs.sqlite3 in one transaction. Reading a key stored with another type gives the
// default. Until Open() succeeds the store lives in memory only.
//
// What the player earned is never lost to a bad file: a store that is damaged (SQLite calls it
// corrupt or no database, or it fails its check when it opens) is moved aside (never deleted) and
// a fresh one is made from what could still be read; a save that meets damage is tried again and,
// failing again, the store is rebuilt from the values in memory. A full disk, an I/O error or a
// place that cannot be written is not damage: the values stay in memory and pending, and every
// later save tries again. Nor is something at the store's place that is no regular file (a
// folder, a FIFO): it is never opened. A table prefs edited into a shape the store cannot use
// (a view, a column missing) is damage, and its values are read as far as they can be. Every
// save empties the journal into the file, so a small disk is never filled by it; a save that
// finds no room empties it and tries once more before the values stay pending. A start that
// finds no rows in its store takes them from the newest moved-aside file that still gives some.
// A store another process holds is not damage either: it is waited for briefly, then the game
// carries on in memory and writes everything once the store is free. A save waits for a lock at
// most kSaveBusyMs, so it never holds up a frame for long.
#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

class PlayerPrefs {
public:
    static constexpr const char* kFileName = "prefs.sqlite3";
    // How long opening waits for a store another process holds, and how long a save does.
    static constexpr int kOpenBusyMs = 300;
    static constexpr int kSaveBusyMs = 4;

    static PlayerPrefs& GetInstance();
    ~PlayerPrefs();

    // Opens (or makes) DIR/prefs.sqlite3 and reads it whole. Returns true when the store is in
    // use. False when it is not (yet): held by another process (IsWaiting(); saves will attach
    // to it once it frees), or not usable at all (values that could be read stay readable, and
    // the game runs on the in-memory store).
    bool Open(const std::string& dir);
    void Close();
    bool IsOpen() const { return db != nullptr || platformOpen; }
    bool IsWaiting() const { return waiting; }

    int GetInt(const std::string& key, int def = 0) const;
    float GetFloat(const std::string& key, float def = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& def = "") const;
    bool HasKey(const std::string& key) const;
    bool HoldsInt(const std::string& key) const;
    // An on/off setting stored as 0 or 1; anything else stored there gives DEF and one log line
    // naming the key.
    bool GetFlag(const std::string& key, bool def) const;

    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);

    // Writes all pending changes durably. Returns false if they could not be written now (they
    // stay pending for the next save).
    bool Save();
    size_t PendingCount() const { return pending.size(); }

    // One step of the game (a match result, a reset, a reward): while one is alive, Save() only
    // marks that a save is due, and the outermost step's end makes that one Save(), so a kill
    // leaves all of the step on disk or none of it. Steps nest.
    class Step {
    public:
        explicit Step(PlayerPrefs& prefs = PlayerPrefs::GetInstance());
        ~Step();
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        PlayerPrefs& prefs;
    };
    // Where a written file is kept only once it is copied elsewhere (a page's data folder lives in
    // memory and is copied to the browser's IndexedDB), the platform makes what was written
    // durable: KEEPER(done) starts that and calls done(ok) once it is (perhaps long after the
    // save returned). A save's prefs_save event then says stored only when done(true) came.
    using Keeper = std::function<void(std::function<void(bool)> done)>;
    void SetKeeper(Keeper k) { keeper = std::move(k); }

    using Value = std::variant<int, float, std::string>;
    using Values = std::map<std::string, Value>;
    // A store the platform keeps itself, in place of the file (a page keeps its keys in the
    // browser's own database). Open() reads every key from it once; each save hands it the keys
    // changed since the last one as one transaction, and its prefs_save says stored only once the
    // platform calls Committed() for it with ok. A commit that fails leaves the next save to write
    // the whole store again. A platform store that cannot be opened keeps the values in memory.
    class PlatformStore {
    public:
        virtual ~PlatformStore() = default;
        // What the log calls it ("the browser's database").
        virtual const char* Name() const = 0;
        // Every stored key into VALUES; false (saying WHY) when the store cannot be opened.
        virtual bool ReadAll(Values& values, std::string& why) = 0;
        // One transaction: BEGIN (REPLACE: everything stored goes first), then the changed keys
        // (VALUE null: the key goes), then COMMIT, whose outcome comes back as Committed(TOKEN).
        virtual void Begin(bool replace) = 0;
        virtual void Put(const std::string& key, const Value* value) = 0;
        virtual void Commit(int token) = 0;
    };
    // Used by Open() from then on (null: the file again). The store must outlive its use.
    void SetPlatformStore(PlatformStore* store) { platform = store; }
    // The platform's answer for the commit of TOKEN: durable (OK) or not.
    void Committed(int token, bool ok);

private:
    enum class Attach { Ok, Busy, Damaged, Unusable };

    void Set(const std::string& key, Value value);
    bool SaveNow();
    // After a start that found no rows: the rows of the newest moved-aside file that gives any.
    bool TakeFromMovedAside();
    // A write that failed for a reason other than damage or a lock: kept, said once.
    bool Hold(const std::string& why);
    // Opens the file and reads what it can into READ.
    Attach OpenAt(int busyMs, Values& read);
    bool LoadAll(sqlite3* from, Values& read);
    void ReadOnlyRead(Values& read);
    // Takes the values read from disk, under what was set in memory since (which stays pending).
    void Merge(const Values& read);
    bool MoveAside();
    // A fresh file holding every value in memory.
    bool Fresh();
    // Acts on how opening went, with one log line for anything but success.
    bool Adopt(Attach how, const Values& read);
    // Moves the file aside and writes every value in memory into a fresh one, with one log line
    // ("PATH WHAT; moved aside to ..., CARRYING").
    bool ReplaceWithFresh(const std::string& what, const std::string& carrying);
    bool WritePending();
    // Empties the journal into the file; false if it could not (a reader, no room).
    bool Checkpoint();

    bool OpenPlatform();
    bool SavePlatform();

    Keeper keeper;
    PlatformStore* platform = nullptr;
    bool platformOpen = false;     // it was read; saves go to it
    bool platformReplace = false;  // a commit failed: the next one writes everything
    int nextCommit = 0;
    // The commits the platform has not answered yet: their tokens and how many keys each carried.
    std::vector<std::pair<int, size_t>> commits;
    Values values;
    // The keys changed (or deleted) since the last save. A save's clear keeps the nodes for the
    // next changes, so a match that changes the same few keys every time allocates nothing.
    class PendingKeys {
    public:
        void insert(const std::string& key) {
            if (keys.count(key)) return;
            if (spare.empty()) {
                keys.insert(key);
                return;
            }
            // A kept node with room for the key, so the copy needs no new buffer.
            auto roomy = std::find_if(spare.begin(), spare.end(),
                                      [&](const auto& n) { return n.value().capacity() >= key.size(); });
            if (roomy != spare.end() && roomy != spare.end() - 1) std::swap(*roomy, spare.back());
            auto node = std::move(spare.back());
            spare.pop_back();
            node.value() = key;
            keys.insert(std::move(node));
        }
        void clear() {
            while (!keys.empty()) spare.push_back(keys.extract(keys.begin()));
        }
        size_t count(const std::string& key) const { return keys.count(key); }
        size_t size() const { return keys.size(); }
        bool empty() const { return keys.empty(); }
        auto begin() const { return keys.begin(); }
        auto end() const { return keys.end(); }

    private:
        std::set<std::string> keys;
        std::vector<std::set<std::string>::node_type> spare;
    };
    PendingKeys pending;
    sqlite3* db = nullptr;
    std::string path;
    bool waiting = false;  // the file is held by another process; attach at a later save
    bool busyReported = false;
    bool holding = false;  // values wait in memory because the store cannot be written now
    int stepDepth = 0;
    size_t rowsRead = 0;   // by the last attach
    bool saveDue = false;  // a Save() was asked for inside a step
    int lastRc = 0;        // of the last write
    std::string problem;   // what went wrong last, for the log
    std::string movedTo;   // where the last damaged file went
};
