/*
 * Builds the status texts that show how many words a result list holds and how many it was
 * offered, adding "at least" when the search stopped counting.
 */
#include "results/WordCount.h"

namespace tessaro {

std::string groupedNumber(std::int64_t number)
{
    std::string digits = std::to_string(number < 0 ? -number : number);
    std::string grouped;
    for (std::size_t k = 0; k < digits.size(); ++k) {
        // A comma goes before each digit followed by a multiple of three digits: 1234567 becomes
        // "1,234,567".
        if (k > 0 && (digits.size() - k) % 3 == 0)
            grouped += ',';
        grouped += digits[k];
    }
    return number < 0 ? "-" + grouped : grouped;
}

std::string wordsFoundText(const ResultList& list)
{
    std::string counted = groupedNumber(wordsOffered(list));
    return list.foundAll ? counted : "at least " + counted;
}

std::string wordCountText(const ResultList& list)
{
    std::string shown = std::to_string(resultCount(list));
    if (listCut(list))
        return "Number of words: " + shown + " of " + wordsFoundText(list);
    return "Number of words: " + shown;
}

std::string pageCountText(const ResultList& list, std::int32_t pageStart)
{
    std::int64_t first = std::int64_t(pageStart) + 1;
    // The last position is pageStart plus the words held: pageStart 2000 with 500 words gives
    // "Words 2001 to 2500".
    std::int64_t last = std::int64_t(pageStart) + resultCount(list);
    return "Words " + std::to_string(first) + " to " + std::to_string(last) + " of " + wordsFoundText(list);
}

std::string cutListSentence(const ResultList& list, const char* kept)
{
    return std::string("Only the ") + kept + " " + std::to_string(resultCount(list)) + " of " + wordsFoundText(list)
           + " words are shown.";
}

} // namespace tessaro
