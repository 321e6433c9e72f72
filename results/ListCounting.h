#pragma once
// A full list that keeps the first words in graph order only counts what it
// is offered further. A walk that knows this may count a branch's words at
// once rather than offering each.
#include "results/ResultList.h"

#include <cstdint>

namespace tessaro {

// Whether each further word would only be counted: the list is full, keeps
// the first words in graph order and hands none on.
inline bool onlyCounting(const ResultList& list)
{
    return list.count >= list.limit && list.sink == nullptr && list.keepFirst == nullptr;
}

// Counts words that a list that is only counting turns away, as offering
// each would; more than the count can hold says only that there were more.
inline void countPastLimit(ResultList& list, std::uint64_t words)
{
    std::uint64_t room = std::uint64_t(NoWordLimit - list.refused);
    if (words > room) {
        list.refused = NoWordLimit;
        list.foundAll = false;
        return;
    }
    list.refused += std::int32_t(words);
}

} // namespace tessaro
