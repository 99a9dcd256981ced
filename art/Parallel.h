#pragma once
// Drawing pictures on several threads: each picture is one task, drawn and saved by itself, so
// the files are the same whatever the order.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace Art {
// Runs DRAW(i) for every i in [0, N) on up to 8 threads; true if every call returned true.
template <class Draw>
bool ForEachPicture(size_t n, Draw&& draw) {
    std::atomic<size_t> next{0};
    std::atomic<bool> ok{true};
    auto work = [&] {
        for (size_t i; (i = next.fetch_add(1)) < n;)
            if (!draw(i)) ok = false;
    };
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads && t < n; t++) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
    return ok;
}
}  // namespace Art
