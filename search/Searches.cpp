#include "search/Searches.h"

#include "results/TileProbability.h"
#include "search/SearchWork.h"

#include <cstring>

namespace tessaro {

const char* searchInputFault(std::int32_t searchType, const char* text, const char* board)
{
    switch (searchType) {
    case AnagramSearch:
        return nullptr;
    case BuildSearch:
        return std::strchr(text, '*') != nullptr ? MsgBuildStar : nullptr;
    case FitSearch:
        return fitPatternFault(board);
    default:
        return patternFault(text);
    }
}

std::int32_t runSearch(const Lexicon& lexicon, std::int32_t searchType, std::int32_t sortType, int smallCaps,
                       const char* text, ResultList& list, const SearchConditions& conditions,
                       const char* board)
{
    // Longest first keeps the longest words, probability order the most
    // probable: past its limit the list holds on to what comes first in its
    // order rather than in the graph's.
    if (sortType == SortByLength)
        list.keepFirst = compareWords;
    else if (sortType == SortByProbability)
        list.keepFirst = compareProbability;
    // The probability order weighs each word once and keeps its odds beside
    // it; a list that already holds words has no odds to keep them by.
    if (list.count == 0)
        list.keyed = sortType == SortByProbability ? &ProbabilityOrder : nullptr;
    const std::int32_t countBefore = list.count;
    const std::int32_t refusedBefore = list.refused;
    std::int32_t added = 0;
    switch (searchType) {
    case AnagramSearch:
        added = searchAnagram(lexicon, text, list, smallCaps, conditions);
        break;
    case BuildSearch:
        added = searchBuild(lexicon, text, list, smallCaps, conditions);
        break;
    case FitSearch:
        added = searchFit(lexicon, text, board, list, smallCaps, conditions);
        break;
    default: // an unknown stored type searches patterns
        added = searchPattern(lexicon, text, list, conditions);
        break;
    }
    if (added == SearchRefused || (sortType != SortByLength && sortType != SortByProbability))
        return added;
    // The sort is part of the search's work: a search whose sort would take
    // it past its budget is refused, as one whose walk would.
    const std::uint64_t orderWork = list.orderWork;
    if (sortType == SortByLength)
        sortByLength(list);
    else
        sortByProbability(list);
    if (list.orderWork != orderWork && !spendWork(list.orderWork - orderWork)) {
        dropWordsFrom(list, countBefore, refusedBefore);
        return SearchRefused;
    }
    return added;
}

} // namespace tessaro
