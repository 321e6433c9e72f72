#include "search/SearchWork.h"

#include "search/Searches.h"

namespace tessaro {

SearchMark beginSearchWork(const ResultList& list)
{
    searchWork = SearchWork{0, searchWorkLimit, true};
    return {resultCount(list), list.refused};
}

std::int32_t endSearchWork(ResultList& list, SearchMark mark)
{
    searchWork.inSearch = false;
    if (!workExhausted())
        return resultCount(list) - mark.count;
    dropWordsFrom(list, mark.count, mark.refused);
    return SearchRefused;
}

} // namespace tessaro
