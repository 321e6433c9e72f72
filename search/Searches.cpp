#include "search/Searches.h"

#include "results/TileProbability.h"

namespace tessaro {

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
    if (added != SearchRefused && sortType == SortByLength)
        sortByLength(list);
    else if (added != SearchRefused && sortType == SortByProbability)
        sortByProbability(list);
    return added;
}

} // namespace tessaro
