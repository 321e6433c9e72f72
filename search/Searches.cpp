#include "search/Searches.h"

namespace tessaro {

std::int32_t runSearch(const Lexicon& lexicon, std::int32_t searchType, std::int32_t sortType, int smallCaps,
                       const char* text, ResultList& list, const SearchConditions& conditions,
                       const char* board)
{
    // Longest first keeps the longest words: past its limit the list holds on
    // to what comes first by length rather than by the graph.
    if (sortType == 1)
        list.keepLongest = true;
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
    if (sortType == 1 && added != SearchRefused)
        sortByLength(list);
    return added;
}

} // namespace tessaro
