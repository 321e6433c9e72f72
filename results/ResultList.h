#pragma once
// The words one search found, at most MaxWords, in the order they were added.
#include "results/StringPool.h"

#include <cstdint>

namespace tessaro {

constexpr std::int32_t MaxWords = 4000;
// What the main window gives every list.
constexpr std::int32_t ResultGrowthStep = 2000;
constexpr std::uint32_t ResultChunkSize = 4096;

struct ResultList {
    std::int32_t growthStep;
    std::int32_t count = 0;
    const char** words = nullptr;
    std::int32_t capacity = 0;
    StringPool pool;
    std::int32_t refused = 0; // words turned away because the list was full

    explicit ResultList(std::int32_t growthStep = ResultGrowthStep, std::uint32_t chunkSize = ResultChunkSize);
    ~ResultList();
    ResultList(const ResultList&) = delete;
    ResultList& operator=(const ResultList&) = delete;
};

// Negative when a comes first: longer words first, equal lengths in byte order.
std::int32_t compareWords(const char* a, const char* b);
std::int32_t storeWord(ResultList& list, const char* word);

// The word's position, or -1 when the list is full. Inline: once the list is
// full a walk still offers it every word it meets.
inline std::int32_t addWord(ResultList& list, const char* word)
{
    if (list.count == MaxWords) {
        ++list.refused;
        return -1;
    }
    return storeWord(list, word);
}
void sortByLength(ResultList& list);
// Forgets the words from position on and sets the count of turned-away words,
// so that a search that gave up leaves the list as it was before it. Their
// texts stay in the pool until the list is destroyed.
void dropWordsFrom(ResultList& list, std::int32_t position, std::int32_t refused);
inline std::int32_t resultCount(const ResultList& list) { return list.count; }
inline const char* wordAt(const ResultList& list, std::int32_t position) { return list.words[position]; }

} // namespace tessaro
