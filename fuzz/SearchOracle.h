#pragma once
// What each search must give over a known word list, worked out word by word
// from the searches' rules rather than by walking the graph, and the checks
// every result list must pass whatever the lexicon.
#include "lexicon/EightBitText.h"
#include "lexicon/LexiconFile.h"
#include "results/ResultList.h"
#include "search/Searches.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tessaro::fuzz {

// The words, as shown, that a search of the type over `words` (the lexicon's
// words in graph order) adds to an empty list of unlimited size. The pattern
// search's general shape is decided by running the compiled expression, so
// the matcher's program is replaced.
std::vector<std::string> expectedResults(SearchType type, const std::string& text, bool smallCaps,
                                         const std::vector<std::string>& words);

// The same, or nothing when the matcher, given a small budget a word, could
// not decide some word (the search's own matcher may skip what it cannot).
std::optional<std::vector<std::string>> decidedResults(SearchType type, const std::string& text, bool smallCaps,
                                                       const std::vector<std::string>& words);

// The Fit search's words, upper-cased, over `words`: those the board pattern
// matches whose letters less the board's letters (the letters outside sets)
// the rack's letters and blanks supply, at least one of them. Nothing when the
// board holds more than letters, "?", "*" and sets, or the matcher could not
// decide some word.
std::optional<std::vector<std::string>> expectedFit(const std::string& rack, const std::string& board,
                                                    const std::vector<std::string>& words);

// The words that meet the conditions, each tested letter by letter.
std::vector<std::string> meetingConditions(const std::vector<std::string>& words,
                                           const SearchConditions& conditions);

// The list's words from position `from` on.
std::vector<std::string> listWords(const ResultList& list, std::int32_t from = 0);


// Every word 1 to MaxWordLength letters; upper case only, or also lower case
// where small caps may show them; and, upper-cased, a word of the lexicon.
void checkShownWords(const Lexicon& lexicon, const ResultList& list, std::int32_t from, bool lowerAllowed,
                     const std::string& what);

// The list holds at most MaxWords words and is ordered by compareWords.
void checkLengthOrder(const ResultList& list, const std::string& what);

// A search over a list that already holds `before` words added exactly the
// expected words that fit, turned away the next one if there was one, and
// returned what it added; or it was refused after spending its whole work
// budget, leaving the list as it was.
void checkAdded(const ResultList& list, std::int32_t before, std::int32_t returned, std::int32_t refusedBefore,
                const std::vector<std::string>& expected, const std::string& what);

const char* searchName(SearchType type);

// The first words of a list, for a finding's message.
std::string joined(const std::vector<std::string>& words, std::size_t limit = 12);

} // namespace tessaro::fuzz
