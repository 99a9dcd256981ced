// The preferences store against hostile and damaged files, other processes holding it, and
// numbers that do not fit: nothing the player earned may be lost, and nothing blocks a frame.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>

#include <chrono>
#include <cstdio>
#include <climits>
#include <cfloat>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "CaseTempDir.h"
#include "automation/EventLog.h"
#include "core/Registry.h"
#include "prefs/PlayerPrefs.h"

namespace fs = std::filesystem;

namespace {

// A raw connection to the store file, as another tool or process would have.
struct Raw {
    explicit Raw(const fs::path& file) { sqlite3_open(file.string().c_str(), &db); }
    ~Raw() { sqlite3_close(db); }
    int Exec(const std::string& sql) { return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr); }
    std::string One(const std::string& sql) {
        sqlite3_stmt* st = nullptr;
        std::string out;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW &&
            sqlite3_column_text(st, 0))
            out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        return out;
    }
    sqlite3* db = nullptr;
};

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Registry::ResetAll();
        dir = CaseTempDir("rc_store");
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        Registry::ResetAll();
        fs::remove_all(dir);
    }
    fs::path File() const { return dir / PlayerPrefs::kFileName; }

    // A store holding the player's values and a large table of other rows, folded back into the
    // one file (no journal beside it) so that its pages can be damaged on disk.
    void MakeStore() {
        {
            PlayerPrefs p;
            ASSERT_TRUE(p.Open(dir.string()));
            p.SetInt("coins", 120);
            p.SetString("lastSelectedTeam", "KKR");
            ASSERT_TRUE(p.Save());
        }
        Raw raw(File());
        ASSERT_EQ(raw.Exec("CREATE TABLE junk(n, filler);"), SQLITE_OK);
        ASSERT_EQ(raw.Exec("WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 2000) "
                           "INSERT INTO junk SELECT n, hex(randomblob(40)) FROM c;"),
                  SQLITE_OK);
        ASSERT_EQ(raw.Exec("PRAGMA journal_mode=DELETE;"), SQLITE_OK);
    }
    // Overwrites the root page of TABLE with bytes that are no b-tree page.
    void DamageRootPage(const std::string& table) {
        int page = 0, size = 0;
        {
            Raw raw(File());
            page = std::stoi(raw.One("SELECT rootpage FROM sqlite_master WHERE name = '" + table + "';"));
            size = std::stoi(raw.One("PRAGMA page_size;"));
        }
        std::fstream f(File(), std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(static_cast<std::streamoff>(page - 1) * size);
        std::string junk(static_cast<size_t>(size), '\x5a');
        f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
    int Asides() const {
        int n = 0;
        for (auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().rfind("prefs.sqlite3.damaged-", 0) == 0 &&
                e.path().extension() != ".sqlite3-wal" && e.path().string().find("-wal") == std::string::npos)
                n++;
        return n;
    }
    std::string Integrity() { return Raw(File()).One("PRAGMA integrity_check;"); }
    // Closes P, checks the file is sound, and opens it again as the next start would.
    std::unique_ptr<PlayerPrefs> NextStart(PlayerPrefs& p) {
        p.Close();
        EXPECT_EQ(Integrity(), "ok");
        auto again = std::make_unique<PlayerPrefs>();
        EXPECT_TRUE(again->Open(dir.string()));
        return again;
    }

    fs::path dir;
};

}  // namespace

// A store that opens but is damaged inside: moved aside, and the game carries on in a fresh,
// sound store with whatever could still be read.
// A table prefs edited into a shape the store cannot write is damage as well: its values are
// read as far as they can be.
TEST_F(StoreTest, ADamagedStoreIsMovedAsideAndWhatCouldBeReadIsKept) {
    struct Case {
        const char* what;
        std::function<void()> harm;
        bool valuesSurvive;
    };
    const Case cases[] = {
        {"the root page of another table", [this] { DamageRootPage("junk"); }, true},
        {"the root page of prefs", [this] { DamageRootPage("prefs"); }, false},
        {"prefs without its type column",
         [this] {
             ASSERT_EQ(Raw(File()).Exec("ALTER TABLE prefs RENAME TO old;"
                                        "CREATE TABLE prefs(key TEXT PRIMARY KEY, value NOT NULL);"
                                        "INSERT INTO prefs SELECT key, value FROM old; DROP TABLE old;"),
                       SQLITE_OK);
         },
         true},
        {"a view named prefs",
         [this] {
             ASSERT_EQ(Raw(File()).Exec("ALTER TABLE prefs RENAME TO kept;"
                                        "CREATE VIEW prefs AS SELECT key, type, value FROM kept;"),
                       SQLITE_OK);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        MakeStore();
        c.harm();

        ::testing::internal::CaptureStderr();
        PlayerPrefs p;
        EXPECT_TRUE(p.Open(dir.string()));
        std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("is damaged"), std::string::npos) << err;
        EXPECT_NE(err.find("moved aside to"), std::string::npos) << err;
        EXPECT_EQ(Asides(), 1);
        EXPECT_EQ(p.GetInt("coins", -1), c.valuesSurvive ? 120 : -1);
        p.SetInt("earned", 7);
        EXPECT_TRUE(p.Save());
        auto again = NextStart(p);
        EXPECT_EQ(again->GetInt("earned"), 7);
        EXPECT_EQ(again->GetInt("coins", -1), c.valuesSurvive ? 120 : -1);
        EXPECT_EQ(again->GetString("lastSelectedTeam"), c.valuesSurvive ? "KKR" : "");
    }
}

// A store damaged while the game runs: the save fails, is tried again, and the store is rebuilt
// from memory, so every value the player had is on disk again.
TEST_F(StoreTest, AStoreThatKeepsFailingIsRebuiltFromMemory) {
    MakeStore();
    PlayerPrefs p;
    ASSERT_TRUE(p.Open(dir.string()));
    ASSERT_EQ(p.GetInt("coins"), 120);
    p.SetInt("earned", 3);
    ASSERT_TRUE(p.Save());
    {
        // Everything into the main file, then a page of it goes bad under the running game; a
        // write elsewhere makes the game's connection read the page from disk again.
        Raw other(File());
        ASSERT_EQ(other.Exec("PRAGMA wal_checkpoint(TRUNCATE);"), SQLITE_OK);
        DamageRootPage("prefs");
        ASSERT_EQ(other.Exec("UPDATE junk SET n = n WHERE rowid = 1;"), SQLITE_OK);
    }
    p.SetInt("earned", 4);
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(p.Save());
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("keeps failing to save"), std::string::npos) << err;
    EXPECT_NE(err.find("rebuilt from the values in memory"), std::string::npos) << err;
    EXPECT_EQ(Asides(), 1);
    p.SetString("later", "still saved");
    EXPECT_TRUE(p.Save());
    auto again = NextStart(p);
    EXPECT_EQ(again->GetInt("coins"), 120);
    EXPECT_EQ(again->GetString("lastSelectedTeam"), "KKR");
    EXPECT_EQ(again->GetInt("earned"), 4);
    EXPECT_EQ(again->GetString("later"), "still saved");
}

// A store moved aside is not forgotten: a start that finds no rows in its store takes those of
// the newest moved-aside file that still gives some (a file that gives none is passed over).
TEST_F(StoreTest, AStartWithNoRowsTakesThemFromTheStoreMovedAside) {
    MakeStore();
    fs::rename(File(), dir / "prefs.sqlite3.damaged-100");
    {
        std::ofstream f(dir / "prefs.sqlite3.damaged-200", std::ios::binary);
        f << "no database at all, and newer";
    }
    fs::last_write_time(dir / "prefs.sqlite3.damaged-100", fs::file_time_type::clock::now() - std::chrono::hours(1));
    ::testing::internal::CaptureStderr();
    PlayerPrefs p;
    p.SetInt("coins", 5);  // set before the store opened: it wins over the old file
    EXPECT_TRUE(p.Open(dir.string()));
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("took 1 from"), std::string::npos) << err;
    EXPECT_NE(err.find("damaged-100"), std::string::npos) << err;
    EXPECT_EQ(p.GetString("lastSelectedTeam"), "KKR");
    EXPECT_EQ(p.GetInt("coins"), 5);
    auto again = NextStart(p);
    EXPECT_EQ(again->GetString("lastSelectedTeam"), "KKR");
    EXPECT_EQ(again->GetInt("coins"), 5);
    EXPECT_TRUE(fs::exists(dir / "prefs.sqlite3.damaged-100")) << "kept, never deleted";
    EXPECT_FALSE(fs::exists(dir / "prefs.sqlite3.damaged-100-shm"));
}

// Busy is not damage: a store another process holds is never renamed; the game plays on what it
// has and writes everything once the store is free. A save never waits long for the lock.
TEST_F(StoreTest, AStoreHeldByAnotherProcessIsWaitedForNotMovedAside) {
    MakeStore();
    auto holder = std::make_unique<Raw>(File());
    ASSERT_EQ(holder->Exec("BEGIN EXCLUSIVE;"), SQLITE_OK);

    ::testing::internal::CaptureStderr();
    PlayerPrefs p;
    EXPECT_FALSE(p.Open(dir.string()));
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(p.IsWaiting());
    EXPECT_EQ(Asides(), 0);
    EXPECT_NE(err.find("held by another process"), std::string::npos) << err;
    EXPECT_EQ(err.find("moved aside"), std::string::npos) << err;

    p.SetInt("earned", 5);
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(p.Save());
    auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_LT(waited, std::chrono::milliseconds(250));  // the lock's owner may keep it for minutes
    EXPECT_EQ(p.PendingCount(), 1u);

    holder->Exec("COMMIT;");
    holder.reset();
    EXPECT_TRUE(p.Save());
    EXPECT_FALSE(p.IsWaiting());
    EXPECT_EQ(p.GetInt("coins"), 120);  // what was on disk comes back under the new value
    auto again = NextStart(p);
    EXPECT_EQ(again->GetInt("coins"), 120);
    EXPECT_EQ(again->GetInt("earned"), 5);
}

TEST_F(StoreTest, ASaveWhileAnotherWriterHoldsTheLockIsKeptForTheNextSave) {
    PlayerPrefs p;
    ASSERT_TRUE(p.Open(dir.string()));
    p.SetInt("a", 1);
    ASSERT_TRUE(p.Save());
    Raw other(File());
    ASSERT_EQ(other.Exec("BEGIN IMMEDIATE;"), SQLITE_OK);

    p.SetInt("a", 2);
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(p.Save());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(250));
    EXPECT_EQ(p.PendingCount(), 1u);
    EXPECT_EQ(Asides(), 0);

    other.Exec("COMMIT;");
    EXPECT_TRUE(p.Save());
    EXPECT_EQ(other.One("SELECT value FROM prefs WHERE key = 'a';"), "2");
}

// The table edited while the game runs: the save that meets it moves the file aside and rebuilds
// the store from memory.
TEST_F(StoreTest, ATableEditedUnderTheRunningGameIsRebuiltFromMemory) {
    MakeStore();
    PlayerPrefs p;
    ASSERT_TRUE(p.Open(dir.string()));
    ASSERT_EQ(Raw(File()).Exec("ALTER TABLE prefs DROP COLUMN type;"), SQLITE_OK);
    p.SetInt("earned", 4);
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(p.Save());
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("no column type"), std::string::npos) << err;
    EXPECT_NE(err.find("rebuilt from the values in memory"), std::string::npos) << err;
    EXPECT_EQ(Asides(), 1);
    auto again = NextStart(p);
    EXPECT_EQ(again->GetInt("coins"), 120);
    EXPECT_EQ(again->GetString("lastSelectedTeam"), "KKR");
    EXPECT_EQ(again->GetInt("earned"), 4);
}

namespace {
// BODY's exit code and what it wrote to stderr, run in a child process that is stopped after
// SECONDS, so that a store that hangs fails its case instead of the whole run.
struct ChildRun {
    bool hung = false;
    int code = -1;
    std::string err;
};
ChildRun InChild(const std::function<int()>& body, unsigned seconds = 10) {
    ChildRun run;
    int log[2];
    if (pipe(log) != 0) return run;
    pid_t child = fork();
    if (child == 0) {
        alarm(seconds);
        if (dup2(log[1], 2) < 0) _exit(100);
        close(log[0]);
        const int code = body();
        std::fflush(stderr);
        _exit(code);
    }
    close(log[1]);
    char buf[4096];
    for (ssize_t n; (n = read(log[0], buf, sizeof buf)) > 0;) run.err.append(buf, static_cast<size_t>(n));
    close(log[0]);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return run;
    run.hung = WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM;
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
}  // namespace

// Something at the store's place that is no file: never opened (a FIFO would wait for a writer
// for ever), never called damaged or moved aside; one line says the values stay in memory, and
// the saves that follow try again without a word.
TEST_F(StoreTest, AStoreThatCannotBeWrittenIsNotCalledDamaged) {
    struct Case {
        const char* what;
        const char* name;  // what is put in the folder
        bool fifo;         // a FIFO, else a folder
        bool storeBeside;  // with a sound store next to it
    };
    const Case cases[] = {
        {"a folder where the file should be", PlayerPrefs::kFileName, false, false},
        {"a FIFO where the file should be", PlayerPrefs::kFileName, true, false},
        {"a FIFO where its journal should be", "prefs.sqlite3-wal", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        if (c.storeBeside) MakeStore();
        const fs::path odd = dir / c.name;
        if (c.fifo) ASSERT_EQ(mkfifo(odd.c_str(), 0644), 0);
        else fs::create_directories(odd);
        ChildRun run = InChild([&] {
            PlayerPrefs p;
            if (p.Open(dir.string())) return 1;
            p.SetInt("x", 1);
            if (p.Save() || p.Save()) return 2;
            return p.GetInt("x") == 1 ? 0 : 3;
        });
        ASSERT_FALSE(run.hung) << "the start waited for ever";
        EXPECT_EQ(run.code, 0) << run.err;  // 1 or 2: it claimed to store, 3: the value is gone
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_NE(run.err.find("preferences stay in memory"), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("moved aside"), std::string::npos) << run.err;
        EXPECT_EQ(Asides(), 0);
        EXPECT_EQ(c.fifo ? fs::is_fifo(odd) : fs::is_directory(odd), true);
    }
}

// A folder the game may not write: nothing is renamed or said to be, and the values stay
// readable. Run as an unprivileged user (a child drops root first), since root writes anywhere.
TEST_F(StoreTest, AStoreInAReadOnlyFolderIsReadAndLeftAlone) {
    MakeStore();
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                             fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(File(), fs::perms::all);
    const auto before = fs::last_write_time(File());
    int log[2];
    ASSERT_EQ(pipe(log), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
        if (dup2(log[1], 2) < 0) _exit(11);
        PlayerPrefs p;
        const bool opened = p.Open(dir.string());
        p.SetInt("earned", 1);
        p.Save();
        std::fflush(stderr);
        _exit(opened ? 12 : p.GetInt("coins") == 120 && p.GetString("lastSelectedTeam") == "KKR" ? 0 : 13);
    }
    close(log[1]);
    std::string err;
    char buf[4096];
    for (ssize_t n; (n = read(log[0], buf, sizeof buf)) > 0;) err.append(buf, static_cast<size_t>(n));
    close(log[0]);
    int status = 0;
    waitpid(child, &status, 0);
    fs::permissions(dir, fs::perms::owner_all);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << err;  // 12: it claimed to write, 13: values lost
    EXPECT_EQ(Asides(), 0);
    EXPECT_EQ(fs::last_write_time(File()), before);
    EXPECT_EQ(err.find("moved aside"), std::string::npos) << err;
    EXPECT_NE(err.find("preferences stay in memory"), std::string::npos) << err;
}

// Numbers another tool wrote that do not fit the game's types are clamped, with a log line.
TEST_F(StoreTest, StoredNumbersOutsideTheirRangeAreClamped) {
    {
        PlayerPrefs p;
        ASSERT_TRUE(p.Open(dir.string()));
    }
    struct Case {
        const char* key;
        const char* type;
        const char* value;  // SQL literal
        std::function<void(PlayerPrefs&)> check;
    };
    const Case cases[] = {
        {"big", "int", "4294967297", [](PlayerPrefs& p) { EXPECT_EQ(p.GetInt("big"), INT_MAX); }},
        {"sound_state", "int", "4294967296", [](PlayerPrefs& p) { EXPECT_EQ(p.GetInt("sound_state"), INT_MAX); }},
        {"low", "int", "-9223372036854775808", [](PlayerPrefs& p) { EXPECT_EQ(p.GetInt("low"), INT_MIN); }},
        {"edge", "int", "2147483647", [](PlayerPrefs& p) { EXPECT_EQ(p.GetInt("edge"), INT_MAX); }},
        {"neg", "int", "-2147483648", [](PlayerPrefs& p) { EXPECT_EQ(p.GetInt("neg"), INT_MIN); }},
        {"huge", "float", "1e300", [](PlayerPrefs& p) { EXPECT_EQ(p.GetFloat("huge"), FLT_MAX); }},
        {"tiny", "float", "-1e300", [](PlayerPrefs& p) { EXPECT_EQ(p.GetFloat("tiny"), -FLT_MAX); }},
        {"fine", "float", "0.25", [](PlayerPrefs& p) { EXPECT_EQ(p.GetFloat("fine"), 0.25f); }},
    };
    {
        Raw raw(File());
        for (const Case& c : cases)
            ASSERT_EQ(raw.Exec(std::string("INSERT INTO prefs VALUES('") + c.key + "','" + c.type + "'," + c.value + ");"),
                      SQLITE_OK);
    }
    ::testing::internal::CaptureStderr();
    PlayerPrefs p;
    ASSERT_TRUE(p.Open(dir.string()));
    std::string err = ::testing::internal::GetCapturedStderr();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        c.check(p);
    }
    for (const char* key : {"big", "sound_state", "low", "huge", "tiny"})
        EXPECT_NE(err.find(std::string("key '") + key + "'"), std::string::npos) << key << "\n" << err;
    for (const char* key : {"edge", "neg", "fine"})
        EXPECT_EQ(err.find(std::string("key '") + key + "'"), std::string::npos) << key << "\n" << err;
}
