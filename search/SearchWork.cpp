#include "search/SearchWork.h"

#include "results/ListCounting.h"
#include "search/Searches.h"

namespace tessaro {

SearchMark beginSearchWork(const ResultList& list)
{
    searchWork = SearchWork{0, searchWorkLimit, true};
    return {resultCount(list), list.refused, list.handedOn, list.orderWork};
}

std::int32_t endSearchWork(ResultList& list, SearchMark mark)
{
    searchWork.inSearch = false;
    keepWithinLimit(list);
    searchWork.spent += list.orderWork - mark.orderWork;
    std::int32_t taken = resultCount(list) - mark.count + list.handedOn - mark.handedOn;
    if (!workExhausted())
        return taken;
    // A list full in graph order holds the first words for good, even when
    // the count past it stopped before it found one more.
    if ((list.keepFirst == nullptr && list.refused != mark.refused) || onlyCounting(list)) {
        list.foundAll = false;
        return taken;
    }
    dropWordsFrom(list, mark.count, mark.refused);
    return SearchRefused;
}

} // namespace tessaro
