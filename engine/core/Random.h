#pragma once
// The one seedable random source of the game. Range(float a, float b) includes both ends;
// Range(int a, int b) includes a and excludes b (a when b <= a).
#include <cstdint>
#include <cstddef>
#include <deque>
#include <vector>

class Random {
public:
    static Random& GetInstance();

    void Seed(uint64_t seed);
    float Range(float a, float b);
    int Range(int a, int b);
    // A raw 32-bit draw, for code that needs bits rather than a range.
    uint32_t NextU32();

    // Tests can script the next draws: each queued value answers one Range call as it stands
    // (clamped into that call's range).
    void ScriptFloats(const std::deque<float>& values) {
        scriptedFloats.assign(values.begin(), values.end());
        nextFloat = 0;
    }
    void ScriptInts(const std::deque<int>& values) {
        scriptedInts.assign(values.begin(), values.end());
        nextInt = 0;
    }

private:
    uint64_t state = 0x853c49e6748fea9bULL;
    uint64_t inc = 0xda3e39cb94b95bdbULL;
    // Vectors, not queues: an unscripted source (one per delivery) then allocates nothing.
    std::vector<float> scriptedFloats;
    std::vector<int> scriptedInts;
    size_t nextFloat = 0, nextInt = 0;
};
