// The store under SIGKILL: a child saves round after round while the test kills it at random
// moments. After every kill the file passes integrity_check and holds exactly one whole round,
// no older than the last one whose prefs_save event reported it stored.
// RUNCHASE_KILLS sets the number of kills (40 by default).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "CaseTempDir.h"
#include "automation/EventLog.h"
#include "core/Registry.h"
#include "prefs/PlayerPrefs.h"

namespace fs = std::filesystem;

namespace {

constexpr int kSlots = 16;

// Round R writes these; every value follows from R, so the file can be checked against the
// round its counter names.
std::string Note(int r) { return "round " + std::to_string(r) + std::string(static_cast<size_t>(r % 200), '.'); }
void WriteRound(PlayerPrefs& p, int r) {
    p.SetInt("counter", r);
    p.SetInt("slot" + std::to_string(r % kSlots), r);
    p.SetFloat("half", static_cast<float>(r) * 0.5f);
    p.SetString("note", Note(r));
}

[[noreturn]] void SaveForever(const std::string& dir, int logFd) {
    Registry::ResetAll();
    if (!EventLog::GetInstance().OpenOutput("/dev/fd/" + std::to_string(logFd))) _exit(3);
    auto& p = PlayerPrefs::GetInstance();
    if (!p.Open(dir)) _exit(4);
    for (int r = p.GetInt("counter", 0) + 1;; r++) {
        WriteRound(p, r);
        p.Save();
    }
}

struct Store {
    bool sound = false;
    int counter = 0;
    std::string problem;
};

// Reads the file as the next start would find it, without changing it.
Store Check(const fs::path& file) {
    Store s;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        s.problem = "cannot open";
        sqlite3_close(db);
        return s;
    }
    auto one = [&](const std::string& sql) {
        sqlite3_stmt* st = nullptr;
        std::string out = "(none)";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        return out;
    };
    std::string integrity = one("PRAGMA integrity_check;");
    if (integrity != "ok") s.problem = "integrity_check: " + integrity;
    std::string counter = one("SELECT value FROM prefs WHERE key = 'counter';");
    s.counter = counter == "(none)" ? 0 : std::stoi(counter);
    for (int j = 0; j < kSlots && s.problem.empty() && s.counter > 0; j++) {
        // The newest round up to the counter that wrote slot J, if any did.
        int want = s.counter - ((s.counter - j) % kSlots + kSlots) % kSlots;
        std::string got = one("SELECT value FROM prefs WHERE key = 'slot" + std::to_string(j) + "';");
        if (want >= 1 && got != std::to_string(want))
            s.problem = "slot" + std::to_string(j) + " holds " + got + ", round " + std::to_string(s.counter) + " wrote " +
                        std::to_string(want);
    }
    if (s.problem.empty() && s.counter > 0) {
        if (one("SELECT value FROM prefs WHERE key = 'note';") != Note(s.counter)) s.problem = "note is of another round";
        if (std::stod(one("SELECT value FROM prefs WHERE key = 'half';")) != s.counter * 0.5)
            s.problem = "half is of another round";
    }
    sqlite3_close(db);
    s.sound = s.problem.empty();
    return s;
}

int CountStored(const std::string& text) {
    int n = 0;
    for (size_t at = 0; (at = text.find("\"event\":\"prefs_save\"", at)) != std::string::npos; at++) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) break;  // a line cut short by the kill reports nothing
        if (text.substr(at, end - at).find("\"stored\":true") != std::string::npos) n++;
    }
    return n;
}

}  // namespace

TEST(StoreKillTest, EveryKillLeavesASoundStoreHoldingEverySaveReported) {
    const fs::path dir = CaseTempDir("rc_kill");
    fs::remove_all(dir);
    fs::create_directories(dir);
    const char* env = std::getenv("RUNCHASE_KILLS");
    const int kills = env ? std::max(1, std::atoi(env)) : 40;
    std::mt19937 random(20261224);
    std::uniform_int_distribution<int> delayUs(0, 40000);

    int reported = 0;  // rounds the event log said were stored, over all children
    int killedMidRound = 0;
    for (int k = 0; k < kills; k++) {
        SCOPED_TRACE("kill " + std::to_string(k + 1));
        const int before = Check(dir / PlayerPrefs::kFileName).counter;
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            SaveForever(dir.string(), fds[1]);
        }
        close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself: exit " << WEXITSTATUS(status);
        std::string text;
        char buf[65536];
        for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
        close(fds[0]);

        const int stored = CountStored(text);
        reported += stored;
        Store s = Check(dir / PlayerPrefs::kFileName);
        ASSERT_TRUE(s.sound) << s.problem;
        // Every reported round is there; at most the one being committed when the kill came is
        // there without its report.
        EXPECT_GE(s.counter, before + stored);
        EXPECT_LE(s.counter, before + stored + 1);
        killedMidRound += s.counter == before + stored + 1;
        for (auto& e : fs::directory_iterator(dir))
            EXPECT_EQ(e.path().filename().string().find("damaged"), std::string::npos) << e.path();
    }
    EXPECT_GT(reported, 0);
    std::printf("%d kills, %d saves reported stored, %d kills between a commit and its report\n", kills, reported,
                killedMidRound);
    fs::remove_all(dir);
}
