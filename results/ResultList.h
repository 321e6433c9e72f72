#pragma once
// The words one search found, at most `limit` of them (MaxWords unless the
// command line lifts it), and how many it found in all.
#include "results/StringPool.h"

#include <cstdint>
#include <limits>

namespace tessaro {

constexpr std::int32_t MaxWords = 4000;
// A list with this limit keeps every word it is given.
constexpr std::int32_t NoWordLimit = std::numeric_limits<std::int32_t>::max();
// What the main window gives every list.
constexpr std::int32_t ResultGrowthStep = 2000;
constexpr std::uint32_t ResultChunkSize = 4096;

// Where a list hands each word instead of keeping it, for output that must
// show words as they are found, with no list to hold them.
using WordSink = void (*)(void* context, const char* word);

// An order of words: negative when a comes first, 0 for the same word.
using WordOrder = std::int32_t (*)(const char* a, const char* b);

std::int32_t compareWords(const char* a, const char* b);

constexpr std::uint32_t MaxKeySize = 32;

// An order that weighs each word once, when the list takes or is offered it:
// the list keeps the word's key in front of its text and compares keys, where
// keepFirst would weigh both words again at every comparison. It must order
// words as the list's keepFirst does.
struct KeyedOrder {
    std::uint32_t keySize; // bytes, at most MaxKeySize
    void (*weigh)(const char* word, unsigned char* key);
    // Negative when a comes first, as keepFirst(a, b).
    std::int32_t (*compare)(const unsigned char* keyA, const char* a, const unsigned char* keyB, const char* b);
    // What weighing one word costs in the searches' work units, of which
    // reading a node of the graph or comparing two words costs one.
    std::uint32_t weighWork;
};

struct ResultList {
    std::int32_t growthStep;
    std::int32_t count = 0;
    const char** words = nullptr;
    std::int32_t capacity = 0;
    StringPool pool;
    std::int32_t refused = 0; // words turned away, or let go, because the list was full
    std::int32_t limit = MaxWords;
    // Full, a list with an order keeps the words that come first by it (by
    // compareWords: the longest) rather than the first it was given: words
    // past the limit are held until twice the limit and then the worst let go.
    WordOrder keepFirst = nullptr;
    // False when the search stopped counting the words past a full list
    // (counting them all would have cost too much): the list holds the right
    // words, but found() is then only a lower bound.
    bool foundAll = true;
    WordSink sink = nullptr;
    void* sinkContext = nullptr;
    std::int32_t handedOn = 0; // words given to the sink
    const char* worstKept = nullptr; // with keepFirst: the word a newcomer must beat
    // With keepFirst, the same order with a key kept beside each word; set
    // only while the list holds no word.
    const KeyedOrder* keyed = nullptr;
    // What keeping the order has cost: one unit a comparison of two words,
    // the keyed order's weighWork a word weighed. A search adds it to its
    // work (search/SearchWork.h), so that the order is inside its budget.
    std::uint64_t orderWork = 0;

    explicit ResultList(std::int32_t growthStep = ResultGrowthStep, std::uint32_t chunkSize = ResultChunkSize);
    ~ResultList();
    ResultList(const ResultList&) = delete;
    ResultList& operator=(const ResultList&) = delete;
};

// compareWords: negative when a comes first, longer words first, equal
// lengths in byte order.
std::int32_t storeWord(ResultList& list, const char* word);
std::int32_t addPastLimit(ResultList& list, const char* word);

// The word's position, or -1 when the list is full and turned it away.
// Inline: a walk offers a full list every further word it meets, to count it.
inline std::int32_t addWord(ResultList& list, const char* word)
{
    if (list.count < list.limit && list.sink == nullptr) [[likely]]
        return storeWord(list, word);
    return addPastLimit(list, word);
}
// A list with keepFirst lets go of the words past its limit, keeping those
// that come first by it; any other list is left alone.
void keepWithinLimit(ResultList& list);
// Longest first, equal lengths in byte order, after keepWithinLimit.
void sortByLength(ResultList& list);
// Forgets the words from position on and sets the count of turned-away words,
// so that a search that gave up leaves the list as it was before it. Their
// texts stay in the pool until the list is destroyed.
void dropWordsFrom(ResultList& list, std::int32_t position, std::int32_t refused);
// The key kept in front of a held word's text, in a list with a keyed order.
inline const unsigned char* keyOf(const ResultList& list, const char* held)
{
    return reinterpret_cast<const unsigned char*>(held) - 1 - list.keyed->keySize;
}
inline std::int32_t resultCount(const ResultList& list) { return list.count; }
inline const char* wordAt(const ResultList& list, std::int32_t position) { return list.words[position]; }
// Every word the list was given: kept, turned away or handed on.
inline std::int64_t wordsOffered(const ResultList& list)
{
    return std::int64_t(list.count) + list.refused + list.handedOn;
}
// Whether the list holds fewer words than were found.
inline bool listCut(const ResultList& list) { return list.refused > 0 || !list.foundAll; }

} // namespace tessaro
