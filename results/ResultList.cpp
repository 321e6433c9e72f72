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

// The list's own order, by the length bytes where it is the length order and
// by the kept keys where it has them.
std::int32_t compareKept(const ResultList& list, const char* a, const char* b)
{
    if (list.keyed != nullptr)
        return list.keyed->compare(keyOf(list, a), a, keyOf(list, b), b);
    return list.keepFirst == compareWords ? compareHeld(a, b) : list.keepFirst(a, b);
}

// Weighs a word for a list with a keyed order, counting the work.
void weigh(ResultList& list, const char* word, unsigned char* key)
{
    list.keyed->weigh(word, key);
    list.orderWork += list.keyed->weighWork;
}

// Copies a word with the key it was weighed at, as storeWord does.
std::int32_t storeWeighed(ResultList& list, const char* word, const unsigned char* key);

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

bool inOrder(ResultList& list)
{
    for (std::int32_t i = 0; i + 1 < list.count; ++i) {
        ++list.orderWork;
        if (compareHeld(list.words[i], list.words[i + 1]) > 0)
            return false;
    }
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
// Answers how many comparisons it made.
std::uint64_t sortByKeys(const char** words, std::int32_t count)
{
    auto* keys = static_cast<SortKey*>(std::malloc(sizeof(SortKey) * std::size_t(count)));
    if (keys == nullptr)
        std::abort(); // no caller has a failure path
    for (std::int32_t i = 0; i < count; ++i)
        keys[i] = sortKey(words[i]);
    std::uint64_t comparisons = 0;
    std::sort(keys, keys + count, [&comparisons](const SortKey& a, const SortKey& b) {
        ++comparisons;
        return a.key != b.key ? a.key < b.key : compareHeld(a.word, b.word) < 0;
    });
    for (std::int32_t i = 0; i < count; ++i)
        words[i] = keys[i].word;
    std::free(keys);
    return comparisons;
}

// How many words a list with keepFirst holds before it lets the worst go.
std::int32_t heldBeforeLettingGo(const ResultList& list)
{
    return list.limit > NoWordLimit / 2 ? NoWordLimit : 2 * list.limit;
}

// Copies the kept words, with their keys, into a fresh pool, so that the
// texts of the words let go do not pile up over a long walk.
void movePool(ResultList& list)
{
    StringPool fresh(list.pool.chunkSize);
    std::size_t before = 1 + (list.keyed != nullptr ? list.keyed->keySize : 0);
    for (std::int32_t i = 0; i < list.count; ++i) {
        std::size_t length = std::strlen(list.words[i]);
        unsigned char* copy = allocate(fresh, static_cast<std::uint32_t>(before + length + 1));
        std::memcpy(copy, list.words[i] - before, before + length + 1);
        list.words[i] = reinterpret_cast<const char*>(copy + before);
    }
    swapPools(list.pool, fresh);
}

// Keeps the `limit` words that come first and lets the others go; the last
// kept is the one a newcomer must beat.
void letWorstGo(ResultList& list)
{
    auto comesFirst = [&list](const char* a, const char* b) {
        ++list.orderWork;
        return compareKept(list, a, b) < 0;
    };
    if (list.count > list.limit) {
        std::nth_element(list.words, list.words + (list.limit - 1), list.words + list.count, comesFirst);
        list.refused += list.count - list.limit;
        list.count = list.limit;
        movePool(list);
    }
    list.worstKept = list.count == list.limit && list.count > 0
                         ? *std::max_element(list.words, list.words + list.count, comesFirst)
                         : nullptr;
}

// Whether a word offered to a full list must give way to the worst it keeps;
// key is the word's, in a list with a keyed order.
bool noBetterThanWorst(ResultList& list, const char* word, const unsigned char* key)
{
    ++list.orderWork;
    if (list.keyed != nullptr)
        return list.keyed->compare(key, word, keyOf(list, list.worstKept), list.worstKept) >= 0;
    if (list.keepFirst == compareWords)
        return compareToHeld(word, std::strlen(word), list.worstKept) >= 0;
    return list.keepFirst(word, list.worstKept) >= 0;
}

std::int32_t addKeepingFirst(ResultList& list, const char* word)
{
    if (list.worstKept == nullptr)
        letWorstGo(list);
    if (list.worstKept == nullptr) {
        ++list.refused;
        return -1;
    }
    // Weighed once: the same key decides whether it stays and is kept with it.
    unsigned char key[MaxKeySize];
    if (list.keyed != nullptr)
        weigh(list, word, key);
    if (noBetterThanWorst(list, word, key)) {
        ++list.refused;
        return -1;
    }
    std::int32_t position = list.keyed != nullptr ? storeWeighed(list, word, key) : storeWord(list, word);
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

namespace {

std::int32_t storeWeighed(ResultList& list, const char* word, const unsigned char* key)
{
    std::size_t length = std::strlen(word);
    std::uint32_t keySize = list.keyed->keySize;
    unsigned char* copy = allocate(list.pool, static_cast<std::uint32_t>(keySize + length + 2));
    std::memcpy(copy, key, keySize);
    copy[keySize] = static_cast<unsigned char>(std::min<std::size_t>(length, LongText));
    std::memcpy(copy + keySize + 1, word, length + 1);
    ++list.count;
    if (list.count > list.capacity)
        growWords(list);
    list.words[list.count - 1] = reinterpret_cast<const char*>(copy + keySize + 1);
    return list.count - 1;
}

} // namespace

// Copies a word, after its key (in a list with a keyed order) and its length
// byte, into a list that has room for it.
std::int32_t storeWord(ResultList& list, const char* word)
{
    if (list.keyed != nullptr) {
        unsigned char key[MaxKeySize];
        weigh(list, word, key);
        return storeWeighed(list, word, key);
    }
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
    list.orderWork += sortByKeys(list.words, list.count);
}

void dropWordsFrom(ResultList& list, std::int32_t position, std::int32_t refused)
{
    if (position >= 0 && position < list.count)
        list.count = position;
    list.refused = refused;
    list.worstKept = nullptr;
}

} // namespace tessaro
