#include "results/ResultList.h"

#include <cstdlib>
#include <cstring>
#include <utility>

namespace tessaro {
namespace {

void growWords(ResultList& list)
{
    std::int32_t grown = list.capacity + list.growthStep;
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
        if (compareWords(list.words[i], list.words[i + 1]) > 0)
            return false;
    return true;
}

// Recurses into the lower part and loops over the upper part, so the depth
// stays small on the inputs the searches produce.
void quicksort(const char** words, std::int32_t first, std::int32_t last)
{
    while (first < last) {
        std::int32_t middle = first + (last - first) / 2;
        std::swap(words[first], words[middle]);
        const char* pivot = words[first];
        std::int32_t i = first + 1;
        std::int32_t j = last;
        while (i <= j) {
            while (i <= last && compareWords(words[i], pivot) < 0)
                ++i;
            while (compareWords(pivot, words[j]) < 0)
                --j;
            if (i < j) {
                std::swap(words[i], words[j]);
                --j;
            }
            ++i;
        }
        std::swap(words[first], words[j]);
        if (first < j - 1)
            quicksort(words, first, j - 1);
        first = j + 1;
    }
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
        return static_cast<std::int32_t>(lengthB) - static_cast<std::int32_t>(lengthA);
    return std::memcmp(a, b, lengthA); // memcmp compares as unsigned bytes
}

// Copies a word into a list that has room for it.
std::int32_t storeWord(ResultList& list, const char* word)
{
    std::size_t length = std::strlen(word);
    unsigned char* copy = allocate(list.pool, static_cast<std::uint32_t>(length + 1));
    std::memcpy(copy, word, length + 1);
    ++list.count;
    if (list.count > list.capacity)
        growWords(list);
    list.words[list.count - 1] = reinterpret_cast<const char*>(copy);
    return list.count - 1;
}

void sortByLength(ResultList& list)
{
    if (list.count == 0 || inOrder(list))
        return;
    quicksort(list.words, 0, list.count - 1);
}

void dropWordsFrom(ResultList& list, std::int32_t position, std::int32_t refused)
{
    if (position >= 0 && position < list.count)
        list.count = position;
    list.refused = refused;
}

} // namespace tessaro
