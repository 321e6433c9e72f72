#pragma once
// What the page's study lists add to a search (StudyLists.cpp): a rank band
// and a number of anagrams read from the page's conditions, and the place of
// the page of the answer on show.
#include "results/ResultList.h"
#include "search/SearchConditions.h"

#include <emscripten/val.h>

#include <cstdint>

namespace tessaro::web {

// The study conditions the page sends among its conditions ({ minRank,
// maxRank, minAnagrams, maxAnagrams }, each as typed, empty for none), made
// the search's word test; nullptr, or the fault that keeps the search from
// running. The test is kept until the next call: the worker runs one search
// at a time.
const char* readStudyConditions(const emscripten::val& typed, SearchConditions& conditions);

// What is wrong with one rank or number of anagrams as typed, or nullptr.
const char* studyNumberFault(const std::string& typed);

// Adds to a search's answer where its page stands in the whole answer:
// pageStart, wordsFound, more (a later page holds words), and for a page
// past the first its own count ("Words 4001 to 8000 of 15,848").
void describePage(emscripten::val& answer, const ResultList& list, std::int32_t pageStart);

} // namespace tessaro::web
