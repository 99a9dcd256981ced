#pragma once
// SQLite's memory, given up front, so that a save once warm takes nothing from the C heap.
// Debian's SQLite is built without lookaside and without its own fixed heap, and every save
// parses, runs and frees statements, cursors and record buffers: left on the C heap that is some
// fifty to a hundred mallocs a save. Instead SQLite gets an allocator of its own: blocks in
// power-of-two size classes, freed blocks kept on their class's free list for the next save,
// carved from chunks reserved in one piece (the first when it is installed). Only a block larger
// than the biggest class goes to the C heap each time.
#include <cstddef>

struct sqlite3_mem_methods;

namespace SqliteMemory {
// The smallest and largest block sizes that are kept, and the size of a reserved chunk.
constexpr size_t kSmallest = 16;
constexpr size_t kLargest = 128 * 1024;
constexpr size_t kChunk = 256 * 1024;

// Hands SQLite this allocator (the first call does; later ones say how that went): true when
// SQLite uses it. It must come before SQLite's first use in the process: later, SQLite keeps the C
// heap, and one debug line says so.
bool Configure();

// The allocator itself (for its tests): SQLite's xMalloc, xFree, xRealloc, xSize and xRoundup.
const sqlite3_mem_methods& Methods();

struct Stats {
    size_t heapCalls = 0;  // chunks reserved and large blocks, all told
    size_t reserved = 0;   // bytes of chunks reserved
    size_t inUse = 0;      // blocks handed out and not yet freed
};
Stats Current();
}  // namespace SqliteMemory
