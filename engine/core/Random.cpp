/*
 * Each draw steps one 64-bit state through NextU32 and is scaled into the asked range; a queued
 * scripted value answers instead and leaves the state alone.
 */
#include "core/Random.h"

#include <algorithm>

#include "core/Registry.h"

Random& Random::GetInstance() { return Registry::Get<Random>(); }

void Random::Seed(uint64_t seed) {
    // PCG32 seeding; the same seed gives the same stream on every platform.
    state = 0;
    inc = (0xda3e39cb94b95bdbULL << 1u) | 1u;
    NextU32();
    state += seed;
    NextU32();
    // Scripts queued before seeding are lost.
    scriptedFloats.clear();
    scriptedInts.clear();
    nextFloat = nextInt = 0;
}

uint32_t Random::NextU32() {
    uint64_t old = state;
    state = old * 6364136223846793005ULL + inc;
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    // Masked so that rot 0 shifts by 0, not by an undefined 32.
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31));
}

float Random::Range(float a, float b) {
    if (nextFloat < scriptedFloats.size()) {
        float v = scriptedFloats[nextFloat++];
        return std::clamp(v, std::min(a, b), std::max(a, b));
    }
    // 24 bits over [0, 1] inclusive, so both ends can come up.
    float u = static_cast<float>(NextU32() >> 8) / static_cast<float>((1u << 24) - 1);
    return a + (b - a) * u;
}

int Random::Range(int a, int b) {
    if (b <= a) return a;
    if (nextInt < scriptedInts.size()) {
        int v = scriptedInts[nextInt++];
        return std::clamp(v, a, b - 1);
    }
    // Widened so that INT_MIN to INT_MAX fits. From 10 to 16 the span is 6, and a draw of
    // 0x80000000 gives 10 + 3 = 13.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    return static_cast<int>(a + static_cast<int64_t>((static_cast<uint64_t>(NextU32()) * span) >> 32));
}
