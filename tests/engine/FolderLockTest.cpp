// One game per data folder: the lock on the folder is held by one owner at a time, freed when
// its owner goes (even by SIGKILL), and a place where no lock can be taken never stops a start.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "CaseTempDir.h"
#include "platform/FolderLock.h"

namespace fs = std::filesystem;

namespace {
class FolderLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = CaseTempDir("rc_lock");
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};
}  // namespace

TEST_F(FolderLockTest, OneOwnerAtATimeAndAKilledOwnerFreesIt) {
    {
        FolderLock first, second;
        ASSERT_EQ(first.Take((dir / "data").string()), FolderLock::Result::Taken);  // the folder is made
        EXPECT_EQ(second.Take((dir / "data").string()), FolderLock::Result::Held);
        EXPECT_EQ(second.Take((dir / "other").string()), FolderLock::Result::Taken);
        first.Release();
        EXPECT_EQ(second.Take((dir / "data").string()), FolderLock::Result::Taken);
    }
    // Held by another process until it is killed; then free at once.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FolderLock mine;
        const char taken = mine.Take((dir / "data").string()) == FolderLock::Result::Taken ? 'y' : 'n';
        if (write(ready[1], &taken, 1) != 1) _exit(1);
        pause();
        _exit(0);
    }
    close(ready[1]);
    char taken = 0;
    ASSERT_EQ(read(ready[0], &taken, 1), 1);
    close(ready[0]);
    EXPECT_EQ(taken, 'y');
    FolderLock parent;
    EXPECT_EQ(parent.Take((dir / "data").string()), FolderLock::Result::Held);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    EXPECT_EQ(parent.Take((dir / "data").string()), FolderLock::Result::Taken);
}

// No lock can be taken: said so, and never a wait (a FIFO at the lock's place would block an
// open for reading until a writer came).
TEST_F(FolderLockTest, APlaceWithoutALockIsUnlockableNotHeld) {
    struct Case {
        const char* what;
        std::function<fs::path()> place;  // the data folder to lock
    };
    const Case cases[] = {
        {"a folder that cannot be made", [] { return fs::path("/proc/rc-no-such-folder"); }},
        {"a file where the folder should be",
         [this] {
             fs::create_directories(dir);
             std::ofstream(dir / "file") << "x";
             return dir / "file";
         }},
        {"a FIFO where the lock file should be",
         [this] {
             fs::create_directories(dir / "fifo");
             EXPECT_EQ(mkfifo((dir / "fifo" / FolderLock::kFileName).c_str(), 0644), 0);
             return dir / "fifo";
         }},
        {"a folder where the lock file should be",
         [this] {
             fs::create_directories(dir / "folder" / FolderLock::kFileName);
             return dir / "folder";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FolderLock lock;
        EXPECT_EQ(lock.Take(c.place().string()), FolderLock::Result::Unlockable);
        EXPECT_FALSE(lock.Problem().empty());
    }
}
