#pragma once
// Counts every heap allocation of the program that includes this (in exactly one of its files):
// the replaced global operator new. For the allocation bench and tests.
#include <atomic>
#include <cstdlib>
#include <new>

inline std::atomic<size_t> allocations{0};

// None of them inlined: g++ would see malloc's pointer freed by operator delete (or operator new's
// by free) and warn of a mismatch that is none.
[[gnu::noinline]] void* operator new(std::size_t n) {
    allocations++;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
