// The preferences store: types and defaults, durability across a kill, damaged files.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "CaseTempDir.h"
#include "automation/EventLog.h"
#include "core/Registry.h"
#include "prefs/PlayerPrefs.h"
#include <sqlite3.h>

namespace fs = std::filesystem;

namespace {

// Every case starts with an empty directory of its own. Durability is checked by opening another
// PlayerPrefs on the same directory, so the values read there come from the file and not from the
// first store's memory.
class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = CaseTempDir("rc_prefs");
        // Clears what a run that died before TearDown may have left; the directory itself goes
        // too, so it is made again.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

}  // namespace

TEST_F(PrefsTest, ValuesKeepTheirTypeAndOtherTypesReadAsTheDefault) {
    PlayerPrefs p;
    ASSERT_TRUE(p.Open(dir.string()));
    p.SetInt("i", 7);
    p.SetFloat("f", 0.5f);
    // The quotes and the semicolon would break or end a statement that had the value pasted into
    // its SQL text.
    p.SetString("s", "it's \"quoted\"; DROP TABLE prefs;");
    EXPECT_EQ(p.GetInt("i"), 7);
    // A float read as an int gives the caller's default, -1, not 0.5 cut down to 0.
    EXPECT_EQ(p.GetInt("f", -1), -1);
    EXPECT_EQ(p.GetString("i", "d"), "d");
    EXPECT_FLOAT_EQ(p.GetFloat("missing", 2.5f), 2.5f);
    ASSERT_TRUE(p.Save());
    EXPECT_EQ(p.PendingCount(), 0u);
    p.Close();

    PlayerPrefs again;
    ASSERT_TRUE(again.Open(dir.string()));
    EXPECT_EQ(again.GetInt("i"), 7);
    EXPECT_FLOAT_EQ(again.GetFloat("f"), 0.5f);
    EXPECT_EQ(again.GetString("s"), "it's \"quoted\"; DROP TABLE prefs;");
    // A delete is saved like a set: the third store shows that it reached the file and left "s"
    // alone.
    again.DeleteKey("i");
    ASSERT_TRUE(again.Save());
    again.Close();

    PlayerPrefs third;
    ASSERT_TRUE(third.Open(dir.string()));
    EXPECT_FALSE(third.HasKey("i"));
    EXPECT_TRUE(third.HasKey("s"));
}

// Where the platform must copy a written save elsewhere to keep it, the save is told stored only
// when the copy says so, however late; a copy that fails tells not stored; a save that could not
// be written is told at once and never waits for a copy.
TEST_F(PrefsTest, ASaveIsToldStoredOnlyWhenThePlatformKeptIt) {
    Registry::ResetAll();
    auto& log = EventLog::GetInstance();
    std::vector<std::function<void(bool)>> copies;
    PlayerPrefs p;
    // The keeper only collects the callbacks, so the case decides when each copy finishes and in
    // which order.
    p.SetKeeper([&](std::function<void(bool)> done) { copies.push_back(std::move(done)); });
    ASSERT_TRUE(p.Open(dir.string()));
    p.SetInt("a", 1);
    // Save returns true for the written file while the copy is still open; the event waits for the
    // copy's answer.
    EXPECT_TRUE(p.Save());
    p.SetInt("b", 2);
    EXPECT_TRUE(p.Save());
    EXPECT_EQ(log.Count("prefs_save"), 0);
    ASSERT_EQ(copies.size(), 2u);
    // Answered in reverse: the second save's failure is logged first, so the last two events read
    // false, then true.
    copies[1](false);
    copies[0](true);
    ASSERT_EQ(log.Count("prefs_save"), 2);
    const auto& r = log.Recent();
    // The fallback is the opposite of the expected value, so an event without the field fails the
    // check.
    EXPECT_FALSE(r[r.size() - 2].value("stored", true));
    EXPECT_TRUE(r.back().value("stored", false));
    p.Close();

    PlayerPrefs unusable;
    unusable.SetKeeper([&](std::function<void(bool)> done) { copies.push_back(std::move(done)); });
    // No directory can be made under /proc, so the save fails: the keeper is not called again and
    // the third event comes at once.
    unusable.Open("/proc/runchase-cannot-be-here");
    unusable.SetInt("c", 3);
    unusable.Save();
    EXPECT_EQ(copies.size(), 2u);
    EXPECT_EQ(log.Count("prefs_save"), 3);
    EXPECT_FALSE(log.Recent().back().value("stored", true));
    Registry::ResetAll();
}

TEST_F(PrefsTest, AKillKeepsWhatWasSavedAndOnlyThat) {
    // SIGKILL can't be caught, so it needs a process of its own. The child must leave by the
    // signal or _exit: returning would run TearDown and delete the directory the parent is about
    // to read.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        PlayerPrefs p;
        if (!p.Open(dir.string())) _exit(3);
        p.SetInt("saved", 1);
        if (!p.Save()) _exit(4);
        p.SetInt("unsaved", 1);
        raise(SIGKILL);  // no destructor, no close
        _exit(5);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child that exited normally failed at a step; its code tells which: 3 open, 4 save, 5
    // survived the kill.
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exit " << WEXITSTATUS(status);

    PlayerPrefs p;
    ASSERT_TRUE(p.Open(dir.string()));
    EXPECT_EQ(p.GetInt("saved"), 1);
    EXPECT_FALSE(p.HasKey("unsaved"));
}

// Saves asked for inside a step reach the file together when the outermost step ends.
TEST_F(PrefsTest, AStepWritesItsSavesOnceAtItsEnd) {
    PlayerPrefs p;
    ASSERT_TRUE(p.Open(dir.string()));
    // Reads through a second store, so it sees only what has reached the file; -1 means the key is
    // absent.
    auto onDisk = [&](const std::string& key) {
        PlayerPrefs other;
        other.Open(dir.string());
        return other.GetInt(key, -1);
    };
    {
        PlayerPrefs::Step outer(p);
        p.SetInt("standings", 1);
        // False here means not written yet: the request is held until the outer step ends.
        EXPECT_FALSE(p.Save());
        {
            PlayerPrefs::Step inner(p);
            p.SetInt("index", 2);
            EXPECT_FALSE(p.Save());
        }
        EXPECT_EQ(onDisk("standings"), -1);
        EXPECT_EQ(onDisk("index"), -1) << "an inner step's end writes nothing";
        EXPECT_EQ(p.PendingCount(), 2u);
    }
    // The outer step's destructor has run by now and written both values.
    EXPECT_EQ(p.PendingCount(), 0u);
    EXPECT_EQ(onDisk("standings"), 1);
    EXPECT_EQ(onDisk("index"), 2);
    {
        PlayerPrefs::Step quiet(p);
        p.SetInt("unsaved", 3);  // no save asked for: the step adds none
    }
    // The value stays pending, neither written nor dropped.
    EXPECT_EQ(p.PendingCount(), 1u);
}

TEST_F(PrefsTest, ADamagedFileIsMovedAsideAndDefaultsBegin) {
    {
        // The inner block closes the stream, so the bytes are in the file before Open reads it.
        std::ofstream f(dir / PlayerPrefs::kFileName, std::ios::binary);
        f << "this is not a database, just some bytes that happen to be here......";
    }
    PlayerPrefs p;
    ASSERT_TRUE(p.Open(dir.string()));
    EXPECT_EQ(p.GetInt("anything", 9), 9);
    p.SetInt("fresh", 1);
    EXPECT_TRUE(p.Save());

    int asides = 0;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("prefs.sqlite3.damaged-", 0) == 0) {
            asides++;
            std::ifstream in(e.path());
            std::string text((std::istreambuf_iterator<char>(in)), {});
            // The file moved aside still holds the damaged bytes.
            EXPECT_NE(text.find("not a database"), std::string::npos);
        }
    EXPECT_EQ(asides, 1);
}

TEST_F(PrefsTest, AStoreWithForeignRowsIsReadSafely) {
    {
        PlayerPrefs p;
        ASSERT_TRUE(p.Open(dir.string()));
        p.SetInt("ok", 3);
        ASSERT_TRUE(p.Save());
    }
    // Rows another tool might have written: an unknown type and a text value typed 'int'.
    sqlite3* db = nullptr;
    // The block above has ended the store's life and left a file with its table, which the raw
    // connection can add rows to.
    ASSERT_EQ(sqlite3_open((dir / PlayerPrefs::kFileName).string().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO prefs VALUES('odd','blob','x'),('num','int','abc')", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    PlayerPrefs p;
    ASSERT_TRUE(p.Open(dir.string()));
    EXPECT_EQ(p.GetInt("ok"), 3);
    EXPECT_EQ(p.GetString("odd", "def"), "def");
    // The default -1 tells a refused value from the 0 that SQLite's own conversion of 'abc' would
    // give.
    EXPECT_EQ(p.GetInt("num", -1), -1);
}
