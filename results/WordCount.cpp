#include "results/WordCount.h"

namespace tessaro {

std::string groupedNumber(std::int64_t number)
{
    std::string digits = std::to_string(number < 0 ? -number : number);
    std::string grouped;
    for (std::size_t k = 0; k < digits.size(); ++k) {
        if (k > 0 && (digits.size() - k) % 3 == 0)
            grouped += ',';
        grouped += digits[k];
    }
    return number < 0 ? "-" + grouped : grouped;
}

std::string wordCountText(const ResultList& list)
{
    std::string shown = std::to_string(resultCount(list));
    if (!list.foundAll)
        return "Number of words: more than " + shown;
    if (list.refused > 0)
        return "Number of words: " + shown + " of " + groupedNumber(wordsOffered(list));
    return "Number of words: " + shown;
}

} // namespace tessaro
