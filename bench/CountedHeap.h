#pragma once
// Counts every heap allocation of the program that includes this (in exactly one of its files),
// wherever it is made: on the C heap, so operator new, the standard library and every library the
// game links (SQLite, SDL, the C library itself) are counted alike. For the allocation bench and
// tests.
//
// A plain build replaces the C library's malloc family in the executable itself; the dynamic
// linker binds every library to these, and each passes on to glibc's own (__libc_*). Under
// AddressSanitizer, whose allocator must keep every block, its allocation hook counts instead.
// realloc counts as an allocation whenever it is given a size, even where the block stays put.
#include <atomic>
#include <cstddef>

inline std::atomic<size_t> allocations{0};
// While set, each allocation counted writes its call stack to stderr (a plain build; names come
// with the executable linked -rdynamic): to find where the allocations of a stretch come from.
inline std::atomic<bool> traceAllocations{false};

#if defined(__SANITIZE_ADDRESS__)
// (Declared here: GCC ships the sanitizer runtime with this entry but not its header.)
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                                         void (*free_hook)(const volatile void*));

namespace counted_heap {
inline void Counted(const volatile void*, size_t) { allocations.fetch_add(1, std::memory_order_relaxed); }
inline void Freed(const volatile void*) {}
inline const int installed = __sanitizer_install_malloc_and_free_hooks(&Counted, &Freed);
}  // namespace counted_heap

#else
#include <execinfo.h>
#include <unistd.h>

#include <cerrno>

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void* __libc_valloc(size_t);
void* __libc_pvalloc(size_t);
void __libc_free(void*);

namespace {
inline void Count() {
    allocations.fetch_add(1, std::memory_order_relaxed);
    static thread_local bool tracing = false;
    if (!traceAllocations.load(std::memory_order_relaxed) || tracing) return;
    tracing = true;  // the stack's own first use allocates
    void* frames[40];
    const int n = backtrace(frames, 40);
    backtrace_symbols_fd(frames, n, 2);
    static const char rule[] = "--\n";
    (void)!write(2, rule, sizeof rule - 1);
    tracing = false;
}
}  // namespace

void* malloc(size_t n) {
    Count();
    return __libc_malloc(n);
}
void* calloc(size_t n, size_t size) {
    Count();
    return __libc_calloc(n, size);
}
void* realloc(void* p, size_t n) {
    if (n || !p) Count();
    return __libc_realloc(p, n);
}
void* reallocarray(void* p, size_t n, size_t size) {
    size_t bytes;
    if (__builtin_mul_overflow(n, size, &bytes)) {
        errno = ENOMEM;
        return nullptr;
    }
    return realloc(p, bytes);
}
void free(void* p) { __libc_free(p); }
void* memalign(size_t align, size_t n) {
    Count();
    return __libc_memalign(align, n);
}
void* aligned_alloc(size_t align, size_t n) {
    Count();
    return __libc_memalign(align, n);
}
int posix_memalign(void** out, size_t align, size_t n) {
    if (align % sizeof(void*) || (align & (align - 1))) return EINVAL;
    Count();
    void* p = __libc_memalign(align, n);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
void* valloc(size_t n) {
    Count();
    return __libc_valloc(n);
}
void* pvalloc(size_t n) {
    Count();
    return __libc_pvalloc(n);
}
}
#endif
