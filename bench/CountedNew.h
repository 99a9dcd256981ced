#pragma once
// Counts every heap allocation of the program that includes this (in exactly one of its files):
// the replaced global operator new. For the allocation bench and tests.
#include <atomic>
#include <cstdlib>
#include <new>

inline std::atomic<size_t> allocations{0};

void* operator new(std::size_t n) {
    allocations++;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
