/*
 * Serves SQLite's allocation callbacks from one process-wide pool. Malloc takes a block from its
 * class's free list or carves one from the current chunk, and Free reads the header in front of
 * the block to learn which list it goes back to. One mutex guards the lists, the chunk cursor and
 * the counters: Malloc and Free lock it themselves, while the helpers that are passed the pool
 * expect it to be held already. Configure installs the callbacks once and reserves the first
 * chunk.
 */
#include "prefs/SqliteMemory.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "core/Log.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// Under AddressSanitizer the blocks' headers and every free block are poisoned, so that SQLite
// reading past a block or using one it freed is still caught inside the pool.
#define RC_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define RC_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define RC_POISON(p, n) ((void)(p), (void)(n))
#define RC_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace SqliteMemory {
namespace {
constexpr int kClasses = 14;
static_assert((kSmallest << (kClasses - 1)) == kLargest, "the classes run from the smallest to the largest");
static_assert(kChunk >= kLargest + 8, "a chunk holds a block of the largest class");
// Every block starts with 8 bytes that say what it is: its class, or (a large block) its size
// with the top bit set. SQLite asks for 8-byte alignment; chunks and block sizes keep it.
constexpr size_t kHeader = 8;
constexpr uint64_t kLarge = uint64_t{1} << 63;

// The link sits in the first bytes of the free block's own payload, so the smallest class must
// have room for a pointer.
struct FreeBlock {
    FreeBlock* next;
};

struct Pool {
    std::mutex lock;
    FreeBlock* free[kClasses] = {};
    char* cursor = nullptr;
    size_t left = 0;
    Stats stats;
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}

size_t ClassSize(int c) { return kSmallest << c; }

// Gives the smallest class that fits: 100 bytes land in class 3, since 16 << 3 is 128. N must not
// exceed kLargest, or the result would index past the free lists.
int ClassOf(size_t n) {
    int c = 0;
    while (ClassSize(c) < n) c++;
    return c;
}

uint64_t HeaderOf(void* payload) {
    auto* at = reinterpret_cast<uint64_t*>(static_cast<char*>(payload) - kHeader);
    RC_UNPOISON(at, kHeader);
    const uint64_t header = *at;
    RC_POISON(at, kHeader);
    return header;
}
void SetHeader(void* payload, uint64_t header) {
    auto* at = reinterpret_cast<uint64_t*>(static_cast<char*>(payload) - kHeader);
    RC_UNPOISON(at, kHeader);
    *at = header;
    RC_POISON(at, kHeader);
}

void PushFree(Pool& p, int c, void* payload) {
    auto* block = static_cast<FreeBlock*>(payload);
    block->next = p.free[c];
    p.free[c] = block;
    // Poisoned only after the link is written; PopFree opens the block again before it reads the
    // link.
    RC_POISON(payload, ClassSize(c));
}
void* PopFree(Pool& p, int c) {
    FreeBlock* block = p.free[c];
    if (!block) return nullptr;
    RC_UNPOISON(block, ClassSize(c));
    p.free[c] = block->next;
    return block;
}

// The rest of a used-up chunk goes to the free lists, biggest blocks first.
void Scatter(Pool& p) {
    // With one largest block carved, 131064 bytes of a chunk remain, too few for a second, so they
    // become one 64 KB block, one 32 KB block and so on down. A rest under 24 bytes stays unused.
    for (int c = kClasses - 1; c >= 0; c--)
        while (p.left >= kHeader + ClassSize(c)) {
            char* payload = p.cursor + kHeader;
            SetHeader(payload, static_cast<uint64_t>(c));
            RC_UNPOISON(payload, ClassSize(c));
            PushFree(p, c, payload);
            p.cursor += kHeader + ClassSize(c);
            p.left -= kHeader + ClassSize(c);
        }
}

bool Reserve(Pool& p) {
    Scatter(p);
    void* chunk = std::malloc(kChunk);
    // The old chunk's rest is on the free lists by now and cursor and left still agree, so a later
    // call can simply try again.
    if (!chunk) return false;
    p.stats.heapCalls++;
    p.stats.reserved += kChunk;
    p.cursor = static_cast<char*>(chunk);
    p.left = kChunk;
    RC_POISON(chunk, kChunk);  // each block is opened as it is carved
    return true;
}

void* Malloc(int n) {
    if (n <= 0) return nullptr;
    const size_t size = static_cast<size_t>(n);
    Pool& p = ThePool();
    std::lock_guard<std::mutex> hold(p.lock);
    if (size > kLargest) {
        // For example, 131073 bytes become 131080.
        const size_t rounded = (size + 7) & ~size_t{7};  // what Roundup told SQLite
        char* raw = static_cast<char*>(std::malloc(kHeader + rounded));
        if (!raw) return nullptr;
        p.stats.heapCalls++;
        p.stats.inUse++;
        SetHeader(raw + kHeader, kLarge | rounded);
        return raw + kHeader;
    }
    const int c = ClassOf(size);
    void* payload = PopFree(p, c);
    if (!payload) {
        const size_t whole = kHeader + ClassSize(c);
        // The old chunk had no room for this class, so Scatter cannot have produced a block of it;
        // the carving below uses the new chunk.
        if (p.left < whole && !Reserve(p)) return nullptr;
        payload = p.cursor + kHeader;
        p.cursor += whole;
        p.left -= whole;
        SetHeader(payload, static_cast<uint64_t>(c));
        RC_UNPOISON(payload, ClassSize(c));
    }
    p.stats.inUse++;
    return payload;
}

void Free(void* payload) {
    if (!payload) return;
    Pool& p = ThePool();
    std::lock_guard<std::mutex> hold(p.lock);
    p.stats.inUse--;
    const uint64_t header = HeaderOf(payload);
    if (header & kLarge) {
        RC_UNPOISON(static_cast<char*>(payload) - kHeader, kHeader);
        std::free(static_cast<char*>(payload) - kHeader);
        return;
    }
    PushFree(p, static_cast<int>(header), payload);
}

int Size(void* payload) {
    if (!payload) return 0;
    // Read without the lock: a block's header is written when the block is made and does not
    // change while it is in use.
    const uint64_t header = HeaderOf(payload);
    return static_cast<int>(header & kLarge ? header & ~kLarge : ClassSize(static_cast<int>(header)));
}

int Roundup(int n) {
    if (n <= 0) return 0;
    const size_t size = static_cast<size_t>(n);
    if (size > kLargest) return static_cast<int>((size + 7) & ~size_t{7});
    return static_cast<int>(ClassSize(ClassOf(size)));
}

// Must not hold the lock, because Malloc and Free each take the non-recursive mutex. A 100-byte
// block grown to 120 stays in class 3; shrunk to 60 it moves to class 2. Large blocks move every
// time.
void* Realloc(void* payload, int n) {
    if (!payload) return Malloc(n);
    const uint64_t header = HeaderOf(payload);
    const size_t size = n > 0 ? static_cast<size_t>(n) : 1;
    // Where the block already is of the class asked for, it stays.
    if (!(header & kLarge) && size <= kLargest && ClassOf(size) == static_cast<int>(header)) return payload;
    void* moved = Malloc(static_cast<int>(size));
    // The old block is left untouched and still belongs to the caller.
    if (!moved) return nullptr;
    std::memcpy(moved, payload, std::min(size, static_cast<size_t>(Size(payload))));
    Free(payload);
    return moved;
}

int Init(void*) { return SQLITE_OK; }
void Shutdown(void*) {}

const sqlite3_mem_methods kMethods = {&Malloc, &Free, &Realloc, &Size, &Roundup, &Init, &Shutdown, nullptr};

bool Install() {
    if (sqlite3_config(SQLITE_CONFIG_MALLOC, &kMethods) != SQLITE_OK) {
        Log::Debug("prefs: SQLite was started before its memory could be set up; it allocates from the C heap");
        return false;
    }
    Pool& p = ThePool();
    std::lock_guard<std::mutex> hold(p.lock);
    // A failure here can be ignored: left stays 0, so the first Malloc reserves again.
    Reserve(p);
    return true;
}
}  // namespace

bool Configure() {
    static const bool installed = Install();
    return installed;
}

const sqlite3_mem_methods& Methods() { return kMethods; }

Stats Current() {
    Pool& p = ThePool();
    std::lock_guard<std::mutex> hold(p.lock);
    return p.stats;
}
}  // namespace SqliteMemory
