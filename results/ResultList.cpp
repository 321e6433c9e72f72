#include "results/ResultList.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace tessaro {
namespace {

// Each held text is preceded by one byte with its length, so that ordering the
// list by length reads a byte where it would otherwise measure both words at
// every comparison. Longer texts (no search makes one) say LongText and are
// measured.
constexpr unsigned LongText = 255;

unsigned lengthByte(const char* held) { return static_cast<unsigned char>(held[-1]); }

// compareWords for a text of known length against a held one.
std::int32_t compareToHeld(const char* word, std::size_t length, const char* held)
{
    unsigned heldLength = lengthByte(held);
    if (length >= LongText && heldLength == LongText)
        return compareWords(word, held);
    std::size_t other = heldLength;
    if (length != other)
        return length < other ? 1 : -1;
    return std::memcmp(word, held, length);
}

std::int32_t compareHeld(const char* a, const char* b)
{
    unsigned lengthA = lengthByte(a);
    unsigned lengthB = lengthByte(b);
    if (lengthA != lengthB)
        return static_cast<std::int32_t>(lengthB) - static_cast<std::int32_t>(lengthA);
    if (lengthA == LongText)
        return compareWords(a, b);
    return std::memcmp(a, b, lengthA);
}

// The list's own order, by the length bytes where it is the length order.
std::int32_t compareKept(const ResultList& list, const char* a, const char* b)
{
    return list.keepFirst == compareWords ? compareHeld(a, b) : list.keepFirst(a, b);
}

// Up to the growth step's multiples as the main window's list expects; a
// list without the 4000-word limit doubles instead, so that a long answer
// is not copied over and over.
void growWords(ResultList& list)
{
    std::int32_t step = std::max(list.growthStep, list.capacity);
    std::int32_t grown = list.capacity > NoWordLimit - step ? NoWordLimit : list.capacity + step;
    auto** words = static_cast<const char**>(std::malloc(sizeof(const char*) * std::size_t(grown)));
    if (words == nullptr)
        std::abort(); // no caller has a failure path: end rather than lose words
    if (list.words != nullptr) {
        std::memcpy(words, list.words, sizeof(const char*) * std::size_t(list.capacity));
        std::free(list.words);
    }
    list.words = words;
    list.capacity = grown;
}

bool inOrder(const ResultList& list)
{
    for (std::int32_t i = 0; i + 1 < list.count; ++i)
        if (compareHeld(list.words[i], list.words[i + 1]) > 0)
            return false;
    return true;
}

// A word's place in the length order, as far as one number can tell it: the
// length (inverted, so that longer comes first) and the first seven bytes.
// Equal keys, rare, are settled by the texts; all texts of LongText or more
// share one key.
struct SortKey {
    std::uint64_t key;
    const char* word;
};

SortKey sortKey(const char* word)
{
    unsigned length = lengthByte(word);
    if (length == LongText)
        return {0, word};
    std::uint64_t key = std::uint64_t(LongText - length) << 56;
    for (unsigned k = 0; k < 7 && k < length; ++k)
        key |= std::uint64_t(static_cast<unsigned char>(word[k])) << (48 - 8 * k);
    return {key, word};
}

// Sorting the keys beside the addresses reads no text for nearly every
// comparison, where comparing the texts would follow two addresses each time.
void sortByKeys(const char** words, std::int32_t count)
{
    auto* keys = static_cast<SortKey*>(std::malloc(sizeof(SortKey) * std::size_t(count)));
    if (keys == nullptr)
        std::abort(); // no caller has a failure path
    for (std::int32_t i = 0; i < count; ++i)
        keys[i] = sortKey(words[i]);
    std::sort(keys, keys + count, [](const SortKey& a, const SortKey& b) {
        return a.key != b.key ? a.key < b.key : compareHeld(a.word, b.word) < 0;
    });
    for (std::int32_t i = 0; i < count; ++i)
        words[i] = keys[i].word;
    std::free(keys);
}

// How many words a list with keepFirst holds before it lets the worst go.
std::int32_t heldBeforeLettingGo(const ResultList& list)
{
    return list.limit > NoWordLimit / 2 ? NoWordLimit : 2 * list.limit;
}

// Copies the kept words into a fresh pool, so that the texts of the words let
// go do not pile up over a long walk.
void movePool(ResultList& list)
{
    StringPool fresh(list.pool.chunkSize);
    for (std::int32_t i = 0; i < list.count; ++i) {
        std::size_t length = std::strlen(list.words[i]);
        unsigned char* copy = allocate(fresh, static_cast<std::uint32_t>(length + 2));
        std::memcpy(copy, list.words[i] - 1, length + 2);
        list.words[i] = reinterpret_cast<const char*>(copy + 1);
    }
    swapPools(list.pool, fresh);
}

// Keeps the `limit` words that come first and lets the others go; the last
// kept is the one a newcomer must beat.
void letWorstGo(ResultList& list)
{
    if (list.count > list.limit) {
        auto comesFirst = [&list](const char* a, const char* b) { return compareKept(list, a, b) < 0; };
        std::nth_element(list.words, list.words + (list.limit - 1), list.words + list.count, comesFirst);
        list.refused += list.count - list.limit;
        list.count = list.limit;
        movePool(list);
    }
    auto comesFirst = [&list](const char* a, const char* b) { return compareKept(list, a, b) < 0; };
    list.worstKept = list.count == list.limit && list.count > 0
                         ? *std::max_element(list.words, list.words + list.count, comesFirst)
                         : nullptr;
}

// Whether a word offered to a full list must give way to the worst it keeps.
bool noBetterThanWorst(const ResultList& list, const char* word)
{
    if (list.keepFirst == compareWords)
        return compareToHeld(word, std::strlen(word), list.worstKept) >= 0;
    return list.keepFirst(word, list.worstKept) >= 0;
}

std::int32_t addKeepingFirst(ResultList& list, const char* word)
{
    if (list.worstKept == nullptr)
        letWorstGo(list);
    if (list.worstKept == nullptr || noBetterThanWorst(list, word)) {
        ++list.refused;
        return -1;
    }
    std::int32_t position = storeWord(list, word);
    if (list.count >= heldBeforeLettingGo(list))
        letWorstGo(list);
    return position;
}

} // namespace

ResultList::ResultList(std::int32_t growthStep, std::uint32_t chunkSize)
    : growthStep(growthStep < 1 ? 1 : growthStep), pool(chunkSize)
{
}

ResultList::~ResultList()
{
    std::free(words);
    words = nullptr;
    capacity = 0;
    releaseAll(pool);
    count = 0;
}

std::int32_t compareWords(const char* a, const char* b)
{
    std::size_t lengthA = std::strlen(a);
    std::size_t lengthB = std::strlen(b);
    if (lengthA != lengthB)
        return lengthA < lengthB ? 1 : -1;
    return std::memcmp(a, b, lengthA); // memcmp compares as unsigned bytes
}

// Copies a word, after its length byte, into a list that has room for it.
std::int32_t storeWord(ResultList& list, const char* word)
{
    std::size_t length = std::strlen(word);
    unsigned char* copy = allocate(list.pool, static_cast<std::uint32_t>(length + 2));
    copy[0] = static_cast<unsigned char>(std::min<std::size_t>(length, LongText));
    std::memcpy(copy + 1, word, length + 1);
    ++list.count;
    if (list.count > list.capacity)
        growWords(list);
    list.words[list.count - 1] = reinterpret_cast<const char*>(copy + 1);
    return list.count - 1;
}

std::int32_t addPastLimit(ResultList& list, const char* word)
{
    if (list.sink != nullptr) {
        list.sink(list.sinkContext, word);
        return list.handedOn++;
    }
    if (list.keepFirst != nullptr && list.limit > 0)
        return addKeepingFirst(list, word);
    ++list.refused;
    return -1;
}

void keepWithinLimit(ResultList& list)
{
    if (list.keepFirst != nullptr && list.count > list.limit)
        letWorstGo(list);
}

void sortByLength(ResultList& list)
{
    keepWithinLimit(list);
    if (list.count == 0 || inOrder(list))
        return;
    sortByKeys(list.words, list.count);
}

void dropWordsFrom(ResultList& list, std::int32_t position, std::int32_t refused)
{
    if (position >= 0 && position < list.count)
        list.count = position;
    list.refused = refused;
    list.worstKept = nullptr;
}

} // namespace tessaro
