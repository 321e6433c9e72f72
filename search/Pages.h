#pragma once
// An answer shown a page of MaxWords words at a time, in any order: the first
// page is what a search shows; each later page is the next MaxWords words of
// the same order, so that the pages together are the whole answer.
#include "search/Searches.h"

namespace tessaro {

// Runs the search as runSearch does and leaves in list only the page'th
// MaxWords words of its answer (page 0 the first). The list's count still
// tells the whole answer: wordsOffered(list) is every word found, and
// pageStart the place of the page's first word in it. A page past the
// answer's end is empty.
std::int32_t runSearchPage(const Lexicon& lexicon, std::int32_t searchType, std::int32_t sortType, int smallCaps,
                           const char* text, std::int32_t page, ResultList& list, std::int32_t& pageStart,
                           const SearchConditions& conditions = {}, const char* board = "");

// The most pages an answer is read in: past it a list would hold more words
// than any lexicon has.
constexpr std::int32_t MaxPages = 1000;

} // namespace tessaro
