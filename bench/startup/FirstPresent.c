// Preloaded into a program: on its PRESENTS-th SDL_RenderPresent (the first unless the variable
// says otherwise), prints the milliseconds since START_NS (the wall clock in nanoseconds, taken
// just before the exec) and ends the program.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>
static double Since(void) {
    const char* e = getenv("START_NS");
    struct timespec ts; clock_gettime(CLOCK_REALTIME, &ts);
    return ((double)ts.tv_sec * 1e9 + ts.tv_nsec - (e ? strtod(e, 0) : 0)) / 1e6;
}
void SDL_RenderPresent(void* r) {
    static int seen;
    const char* n = getenv("PRESENTS");
    void (*real)(void*) = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    real(r);
    if (++seen < (n ? atoi(n) : 1)) return;
    fprintf(stderr, "FIRST_PRESENT %.1f\n", Since());
    _exit(0);
}
