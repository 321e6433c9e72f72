#pragma once
// How a list's count reads in the window and the web app: the words shown
// and, when the list was cut, how many were found.
#include "results/ResultList.h"

#include <cstdint>
#include <string>

namespace tessaro {

// "15,848": thousands set apart, as a reader expects of a large number.
std::string groupedNumber(std::int64_t number);
// "Number of words: 12"; for a cut list "Number of words: 4000 of 15,848", or,
// when the search stopped counting, "Number of words: more than 4000".
std::string wordCountText(const ResultList& list);

} // namespace tessaro
