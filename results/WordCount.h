#pragma once
// How a list's count reads in every face: the words shown and, when the list
// was cut, how many were found.
#include "results/ResultList.h"

#include <cstdint>
#include <string>

namespace tessaro {

// "15,848": thousands set apart, as a reader expects of a large number.
std::string groupedNumber(std::int64_t number);
// How many words a search found: "15,848", or, when it stopped counting past
// a full list, "at least 10,512", the words it had counted by then. Only that
// much is sure: the count may have stopped before one more word was found.
std::string wordsFoundText(const ResultList& list);
// "Number of words: 12"; for a cut list "Number of words: 4000 of 15,848" or
// "Number of words: 4000 of at least 10,512".
std::string wordCountText(const ResultList& list);
// A later page's count, its words placed in the whole answer: "Words 4001 to
// 8000 of 15,848", the page's first word at pageStart of the answer.
std::string pageCountText(const ResultList& list, std::int32_t pageStart);
// The sentence that says how much of a cut list is shown, kept naming which
// words the list kept ("first", "longest", "longest, most probable"): "Only the first
// 4000 of 15,848 words are shown."
std::string cutListSentence(const ResultList& list, const char* kept);

} // namespace tessaro
