/*
 * Hands out storage from fixed-size chunks taken with malloc, moving a pointer through the current
 * chunk, and records every chunk and oversized block in a growing pointer array so that releaseAll
 * can free them together. Any failed malloc ends the program, so callers never see a null block.
 * The destructor runs releaseAll, and swapPools exchanges all of this state between two pools.
 */
#include "results/StringPool.h"

#include <cstdlib>
#include <cstring>
#include <utility>

namespace tessaro {
namespace {

// Exhausted memory has no failure path in the callers: end the program
// rather than hand out a null address.
void* obtain(std::size_t bytes)
{
    void* block = std::malloc(bytes);
    if (block == nullptr)
        std::abort();
    return block;
}

void appendChunk(StringPool::ChunkList& list, unsigned char* chunk)
{
    ++list.count;
    // count is raised first, so growth happens when the new chunk would not fit: with growthStep
    // 1024, the 1025th chunk grows the array from 1024 to 2048 entries.
    if (list.count > list.capacity) {
        std::int32_t grown = list.capacity + list.growthStep;
        auto** entries = static_cast<unsigned char**>(obtain(sizeof(unsigned char*) * std::size_t(grown)));
        if (list.entries != nullptr) {
            std::memcpy(entries, list.entries, sizeof(unsigned char*) * std::size_t(list.capacity));
            std::free(list.entries);
        }
        list.entries = entries;
        list.capacity = grown;
    }
    list.entries[list.count - 1] = chunk;
}

} // namespace

StringPool::StringPool(std::uint32_t chunkSize) : chunkSize(chunkSize) {}

StringPool::~StringPool() { releaseAll(*this); }

unsigned char* allocate(StringPool& pool, std::uint32_t size)
{
    if (size > pool.chunkSize) {
        // Too big for any chunk: a block of its own, released with the chunks.
        // The current chunk stays current.
        auto* block = static_cast<unsigned char*>(obtain(size));
        appendChunk(pool.chunks, block);
        return block;
    }
    // The bytes left in the old chunk are abandoned: with 4096-byte chunks, 10 bytes left and a
    // 20-byte request, a new chunk is started. A request of exactly chunkSize fills a fresh chunk.
    if (size > pool.bytesLeft) {
        auto* chunk = static_cast<unsigned char*>(obtain(pool.chunkSize));
        pool.nextFree = chunk;
        pool.bytesLeft = pool.chunkSize;
        appendChunk(pool.chunks, chunk);
    }
    unsigned char* result = pool.nextFree;
    pool.nextFree += size;
    pool.bytesLeft -= size;
    return result;
}

void releaseAll(StringPool& pool)
{
    for (std::int32_t i = 0; i < pool.chunks.count; ++i)
        std::free(pool.chunks.entries[i]);
    std::free(pool.chunks.entries);
    // Resetting the fields lets the pool be used again and keeps the destructor from freeing these
    // chunks a second time.
    pool.chunks.entries = nullptr;
    pool.chunks.capacity = 0;
    pool.chunks.count = 0;
    pool.nextFree = nullptr;
    pool.bytesLeft = 0;
}

void swapPools(StringPool& a, StringPool& b)
{
    std::swap(a.chunkSize, b.chunkSize);
    std::swap(a.nextFree, b.nextFree);
    std::swap(a.bytesLeft, b.bytesLeft);
    std::swap(a.chunks, b.chunks);
}

} // namespace tessaro
