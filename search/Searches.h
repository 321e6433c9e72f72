#pragma once
// The four searches over the loaded word graph. Each offers what it finds to
// the list in graph order and answers how many words the list took. A walk
// goes on past a full list, so that the list knows how many words there were
// (and, keeping the longest, finds them); a search that would cost more than
// its work budget (SearchWork.h) answers SearchRefused and leaves the list as
// it found it, unless only the counting past a full list in graph order was
// left (the list then says its count is short).
#include "lexicon/LexiconFile.h"
#include "results/ResultList.h"
#include "search/FitSearch.h"
#include "search/SearchConditions.h"

#include <cstdint>
#include <memory>

namespace tessaro {

// What a search answers in place of a count when finishing it would cost more
// work than anyone should wait for. The list is then left empty: a search that
// gave up must never look like one that found nothing, or found only these.
constexpr std::int32_t SearchRefused = -1;
inline constexpr const char* MsgTooComplex = "This input is too complex to search.";

enum SearchType : std::int32_t { PatternSearch = 0, AnagramSearch = 1, BuildSearch = 2, FitSearch = 3 };
// The stored sort orders: the graph's (alphabetical), longest first, most probable first.
enum SortType : std::int32_t { SortByGraph = 0, SortByLength = 1, SortByProbability = 2 };

// Each takes the conditions (SearchConditions.h) that every word it finds must meet.
std::int32_t searchPattern(const Lexicon& lexicon, const char* text, ResultList& list,
                           const SearchConditions& conditions = {});
std::int32_t searchAnagram(const Lexicon& lexicon, const char* text, ResultList& list, int smallCaps,
                           const SearchConditions& conditions = {});
std::int32_t searchBuild(const Lexicon& lexicon, const char* text, ResultList& list, int smallCaps,
                         const SearchConditions& conditions = {});

// The pattern search's translation of its general shape into an anchored expression.
std::unique_ptr<char[]> patternToExpression(const char* text);

// The matcher's own fault text for a pattern it cannot compile ("Missing ]"),
// so that every face names the fault rather than showing no words; nullptr for
// a pattern that compiles. Letters and wildcards alone never reach the matcher.
const char* patternFault(const char* text);

// Build spells words from some of a rack's tiles; a "*" is no tile, and no
// run of letters either, so a rack that holds one is refused, not searched
// as if it were not there.
inline constexpr const char* MsgBuildStar = "a rack to build from holds letters and ? for a blank, not *";

// What keeps an input from being searched at all, in the words every face
// shows: the matcher's fault for a pattern, a board pattern Fit cannot read
// or refuses, a "*" in a rack to build from; nullptr when it can be searched.
// text and board as the searches take them (normaliseSearchInput).
const char* searchInputFault(std::int32_t searchType, const char* text, const char* board = "");

// Runs the search of the given type, as the main window does: 1 anagram,
// 2 build, 3 fit (text the rack, board the board pattern), any other value
// pattern. With SortByLength the list keeps the longest words it is offered and
// is then sorted by length; with SortByProbability likewise the most probable.
// Any other sortType leaves the graph's order.
std::int32_t runSearch(const Lexicon& lexicon, std::int32_t searchType, std::int32_t sortType, int smallCaps,
                       const char* text, ResultList& list, const SearchConditions& conditions = {},
                       const char* board = "");

} // namespace tessaro
