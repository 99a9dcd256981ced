#pragma once
// One game per data folder: an advisory lock (flock) on a file in the folder, held while the
// object lives. The kernel lets go of it when the process ends in any way, so a killed game
// never leaves its folder locked; programs the game starts do not inherit it.
#include <string>

class FolderLock {
public:
    static constexpr const char* kFileName = "runchase.lock";
    enum class Result {
        Taken,       // this process has the folder now
        Held,        // another process has it
        Unlockable,  // no lock can be taken there (Problem() says why); nothing else is wrong
    };

    FolderLock() = default;
    ~FolderLock() { Release(); }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Makes DIR if it is not there and takes its lock without waiting.
    Result Take(const std::string& dir);
    void Release();
    const std::string& Problem() const { return problem; }

private:
    int fd = -1;
    std::string problem;
};
