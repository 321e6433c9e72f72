#pragma once
// Storage for the texts of one result list, handed out from large chunks and
// given back all at once.
#include <cstdint>

namespace tessaro {

struct StringPool {
    static constexpr std::int32_t ChunkListGrowth = 1024;

    std::uint32_t chunkSize;
    unsigned char* nextFree = nullptr;
    std::uint32_t bytesLeft = 0;
    struct ChunkList {
        std::int32_t growthStep = ChunkListGrowth;
        std::int32_t capacity = 0;
        std::int32_t count = 0;
        unsigned char** entries = nullptr;
    } chunks;

    explicit StringPool(std::uint32_t chunkSize);
    ~StringPool();
    StringPool(const StringPool&) = delete;
    StringPool& operator=(const StringPool&) = delete;
};

// size bytes that stay put until releaseAll. A request larger than the chunk
// size is served from a block of its own, kept in the chunk list.
unsigned char* allocate(StringPool& pool, std::uint32_t size);
void releaseAll(StringPool& pool);
// Exchanges what two pools hold, so that a list can move its texts to a fresh pool.
void swapPools(StringPool& a, StringPool& b);

} // namespace tessaro
