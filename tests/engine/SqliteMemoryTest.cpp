// The store's allocator for SQLite: sizes SQLite is told, contents kept across a realloc, freed
// blocks reused, and large blocks past the classes.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <cstring>

#include "prefs/SqliteMemory.h"

namespace {
const sqlite3_mem_methods& M() { return SqliteMemory::Methods(); }

// Byte i gets seed + i cut to eight bits, so the pattern repeats every 256 bytes; Holds recomputes
// it from the same seed.
void Fill(void* p, int n, unsigned char seed) {
    auto* bytes = static_cast<unsigned char*>(p);
    for (int i = 0; i < n; i++) bytes[i] = static_cast<unsigned char>(seed + i);
}
bool Holds(const void* p, int n, unsigned char seed) {
    const auto* bytes = static_cast<const unsigned char*>(p);
    for (int i = 0; i < n; i++)
        if (bytes[i] != static_cast<unsigned char>(seed + i)) return false;
    return true;
}
}  // namespace

TEST(SqliteMemory, BlocksHoldWhatWasAskedAndSayTheirSize) {
    // The pairs 16/17, 4096/4097 and 131072/131073 sit one byte apart, to catch a size rounded the
    // wrong way at a boundary.
    const int sizes[] = {1, 8, 16, 17, 100, 4096, 4097, 131072, 131073, 400000};
    for (int n : sizes) {
        void* p = M().xMalloc(n);
        ASSERT_NE(p, nullptr) << n;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 8, 0u) << n;
        EXPECT_GE(M().xSize(p), n) << n;
        EXPECT_EQ(M().xSize(p), M().xRoundup(n)) << n;
        // The whole reported size is written, not just n bytes, so the rounding slack must be
        // usable and must survive the growing realloc too.
        const int filled = M().xSize(p);
        Fill(p, filled, static_cast<unsigned char>(n));
        void* bigger = M().xRealloc(p, n * 3);
        ASSERT_NE(bigger, nullptr) << n;
        EXPECT_GE(M().xSize(bigger), n * 3) << n;
        EXPECT_TRUE(Holds(bigger, filled, static_cast<unsigned char>(n))) << n;
        // n / 2 + 1 is never 0 and never above n: 1 gives 1, 17 gives 9. Every byte compared
        // afterwards was therefore filled.
        void* smaller = M().xRealloc(bigger, n / 2 + 1);
        ASSERT_NE(smaller, nullptr) << n;
        EXPECT_TRUE(Holds(smaller, n / 2 + 1, static_cast<unsigned char>(n))) << n;
        M().xFree(smaller);
    }
    M().xFree(nullptr);
    EXPECT_EQ(M().xMalloc(0), nullptr);
}

TEST(SqliteMemory, AFreedBlockIsTheNextOfItsClassAndTheHeapIsLeftAlone) {
    void* warm[3];
    // The loop below holds at most two blocks at once, so three freed ones cover it without a heap
    // call. The snapshot must come after this warm-up.
    for (auto*& p : warm) p = M().xMalloc(600);
    for (auto* p : warm) M().xFree(p);
    const SqliteMemory::Stats before = SqliteMemory::Current();
    for (int round = 0; round < 100; round++) {
        void* a = M().xMalloc(600);
        void* b = M().xMalloc(1000);  // the same class as 600
        // Since c is a itself, only c is freed; freeing both would release one block twice.
        void* c = M().xRealloc(a, 700);
        EXPECT_EQ(c, a) << "a block of the class asked for stays";
        M().xFree(b);
        M().xFree(c);
    }
    const SqliteMemory::Stats after = SqliteMemory::Current();
    EXPECT_EQ(after.heapCalls, before.heapCalls);
    EXPECT_EQ(after.inUse, before.inUse);
    void* large = M().xMalloc(static_cast<int>(SqliteMemory::kLargest) + 1);
    EXPECT_EQ(SqliteMemory::Current().heapCalls, after.heapCalls + 1);
    M().xFree(large);
    EXPECT_EQ(SqliteMemory::Current().inUse, before.inUse);
}

// Under AddressSanitizer the pool keeps SQLite's mistakes visible: a freed block and the header
// past a block's end are poisoned.
TEST(SqliteMemoryDeathTest, UnderTheSanitizerAFreedBlockAndTheNextHeaderAreOffLimits) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The body runs in a child process, whose stderr must match the pattern. The volatile pointer
    // keeps the compiler from dropping the unused read.
    EXPECT_DEATH(
        {
            auto* p = static_cast<volatile char*>(M().xMalloc(100));
            M().xFree(const_cast<char*>(p));
            (void)p[10];
        },
        "use-after-poison");
    // Indexing by xSize rather than 128 reads the first byte past the block, even if the request
    // was rounded up.
    EXPECT_DEATH(
        {
            auto* p = static_cast<volatile char*>(M().xMalloc(128));
            (void)p[M().xSize(const_cast<char*>(p))];
        },
        "use-after-poison");
#else
    GTEST_SKIP() << "an AddressSanitizer build only";
#endif
}
