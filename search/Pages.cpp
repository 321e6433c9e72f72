#include "search/Pages.h"

#include <algorithm>
#include <cstring>

namespace tessaro {

std::int32_t runSearchPage(const Lexicon& lexicon, std::int32_t searchType, std::int32_t sortType, int smallCaps,
                           const char* text, std::int32_t page, ResultList& list, std::int32_t& pageStart,
                           const SearchConditions& conditions, const char* board)
{
    page = std::clamp(page, 0, MaxPages - 1);
    // The list keeps every word up to the page's end, in the order's own
    // way (the first in graph order, the first by length or probability
    // otherwise); the words before the page are then let go.
    list.limit = (page + 1) * MaxWords;
    std::int32_t added = runSearch(lexicon, searchType, sortType, smallCaps, text, list, conditions, board);
    pageStart = std::min(page * MaxWords, list.count);
    if (added == SearchRefused || pageStart == 0)
        return added;
    std::memmove(list.words, list.words + pageStart, std::size_t(list.count - pageStart) * sizeof(const char*));
    list.count -= pageStart;
    list.refused += pageStart;
    list.limit = MaxWords;
    return added;
}

} // namespace tessaro
