#pragma once
// SQLite's own small blocks from a pool kept by the fuzz program, for the targets that run many
// statements per input. The engine allocates a block for nearly every token, expression and
// opcode of every statement it prepares (this build of it has no lookaside), and under
// AddressSanitizer each of those allocations unwinds the stack twice: it was most of the time of
// a target whose reader creates and drops a few tables per file. The pool hands blocks out
// without the unwinding; a block given back is poisoned, so instrumented code that reads
// memory the engine has let go of (a column's text after its row moved on) still faults.
//
// Only in the fuzz programs, which hand SQLite the pool before it starts (fuzz_support.cpp): the
// replay test keeps the system allocator.
#include <sqlite3.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/asan_interface.h>
#define KAVEL_POOL_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define KAVEL_POOL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#endif
#endif
#ifndef KAVEL_POOL_POISON
#define KAVEL_POOL_POISON(p, n) ((void)(p), (void)(n))
#define KAVEL_POOL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace kavelfuzz
{

namespace sqlitepool
{

// A block: a 16-byte header (its class, or -1 and its size for a large block; the next free
// block while it is free), then the engine's bytes.
constexpr size_t Header = 16;
constexpr int Classes = 13; // blocks of 32 bytes .. 128 KiB, header included
constexpr size_t Largest = size_t(32) << (Classes - 1);

struct BlockHeader {
    int32_t cls;
    uint32_t unused;
    union {
        BlockHeader *next;
        uint64_t size;
    };
};
static_assert(sizeof(BlockHeader) == Header);

struct Pool {
    std::mutex lock;
    BlockHeader *free[Classes] = {};
};

inline Pool &pool()
{
    static Pool *p = new Pool; // lives as long as the engine may give blocks back
    return *p;
}

inline size_t blockSize(int cls)
{
    return size_t(32) << cls;
}

inline int classOf(size_t bytes)
{
    const size_t total = bytes + Header;
    int cls = 0;
    while (cls < Classes && blockSize(cls) < total)
        ++cls;
    return cls < Classes ? cls : -1;
}

inline void *allocate(int bytes)
{
    if (bytes <= 0)
        return nullptr;
    const int cls = classOf(size_t(bytes));
    if (cls < 0) {
        auto *h = static_cast<BlockHeader *>(std::malloc(Header + size_t(bytes)));
        if (!h)
            return nullptr;
        h->cls = -1;
        h->size = uint64_t(bytes);
        return reinterpret_cast<char *>(h) + Header;
    }
    Pool &p = pool();
    std::lock_guard<std::mutex> guard(p.lock);
    if (!p.free[cls]) {
        // A chunk of at least 64 KiB cut into blocks of the class.
        const size_t size = blockSize(cls);
        const size_t count = size >= 65536 ? 2 : 65536 / size;
        char *chunk = static_cast<char *>(std::malloc(size * count));
        if (!chunk)
            return nullptr;
        for (size_t i = 0; i < count; ++i) {
            auto *h = reinterpret_cast<BlockHeader *>(chunk + i * size);
            h->cls = cls;
            h->next = p.free[cls];
            p.free[cls] = h;
            KAVEL_POOL_POISON(chunk + i * size + Header, size - Header);
        }
    }
    BlockHeader *h = p.free[cls];
    p.free[cls] = h->next;
    char *payload = reinterpret_cast<char *>(h) + Header;
    KAVEL_POOL_UNPOISON(payload, blockSize(cls) - Header);
    return payload;
}

inline BlockHeader *headerOf(void *payload)
{
    return reinterpret_cast<BlockHeader *>(static_cast<char *>(payload) - Header);
}

inline int usable(void *payload)
{
    const BlockHeader *h = headerOf(payload);
    return h->cls < 0 ? int(h->size) : int(blockSize(h->cls) - Header);
}

inline void release(void *payload)
{
    if (!payload)
        return;
    BlockHeader *h = headerOf(payload);
    if (h->cls < 0) {
        std::free(h);
        return;
    }
    KAVEL_POOL_POISON(payload, blockSize(h->cls) - Header);
    Pool &p = pool();
    std::lock_guard<std::mutex> guard(p.lock);
    h->next = p.free[h->cls];
    p.free[h->cls] = h;
}

inline void *reallocate(void *payload, int bytes)
{
    if (!payload)
        return allocate(bytes);
    const int old = usable(payload);
    if (headerOf(payload)->cls >= 0 && bytes <= old)
        return payload;
    void *moved = allocate(bytes);
    if (!moved)
        return nullptr;
    std::memcpy(moved, payload, size_t(old < bytes ? old : bytes));
    release(payload);
    return moved;
}

inline int roundUp(int bytes)
{
    const int cls = classOf(size_t(bytes));
    return cls < 0 ? (bytes + 7) & ~7 : int(blockSize(cls) - Header);
}

} // namespace sqlitepool

} // namespace kavelfuzz
