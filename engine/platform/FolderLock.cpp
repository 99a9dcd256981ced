/*
 * Claims a folder through an exclusive flock on a file inside it, with the open descriptor as the
 * claim: Release closes it, and so gives the folder back. Take drops an earlier claim first, and
 * keeps a descriptor only when it returns Taken.
 */
#include "platform/FolderLock.h"

#include <filesystem>
#include <system_error>

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

FolderLock::Result FolderLock::Take(const std::string& dir) {
    Release();
    problem.clear();
#ifdef __EMSCRIPTEN__
    // A page's folder is its own: there is nothing another process could share.
    (void)dir;
    return Result::Taken;
#else
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::string file = (std::filesystem::path(dir) / kFileName).string();
    // Non-blocking, so that a FIFO put at its place cannot hold up the start.
    const int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    fd = open(file.c_str(), O_RDWR | O_CREAT | flags, 0644);
    // flock needs an open descriptor but no write access, so a file that may only be read can
    // still be locked.
    if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = open(file.c_str(), O_RDONLY | flags);
    if (fd < 0) {
        problem = file + ": " + std::strerror(errno);
        return Result::Unlockable;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        problem = file + " is no regular file";
        Release();
        return Result::Unlockable;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return Result::Taken;
    // Saved before Release, whose close may overwrite errno.
    const int err = errno;
    Release();
    if (err == EWOULDBLOCK) return Result::Held;
    problem = file + ": " + std::strerror(err);
    return Result::Unlockable;
#endif
}

void FolderLock::Release() {
#ifndef __EMSCRIPTEN__
    if (fd >= 0) close(fd);
#endif
    fd = -1;
}
