// LD_PRELOAD shim: every fsync and fdatasync takes 15 ms longer, as on a phone's flash, so that
// kills land inside the game's saves as often as they would there.
#include <dlfcn.h>
#include <time.h>

namespace {
void Slow() {
    timespec t{0, 15'000'000};
    while (nanosleep(&t, &t) != 0) {
    }
}
template <class F>
F Real(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}
}  // namespace

extern "C" int fsync(int fd) {
    static auto real = Real<int (*)(int)>("fsync");
    Slow();
    return real(fd);
}

extern "C" int fdatasync(int fd) {
    static auto real = Real<int (*)(int)>("fdatasync");
    Slow();
    return real(fd);
}
