// The four searches over any typed input of up to MaxInputLength bytes, on the
// fixture lexicon: each search type, with and without small caps and the length
// sort, into an empty list and into one that is nearly full. Then each type on
// a lexicon of realistic shape, where no search may need more than the work
// limit: an input that does is one whose cost grows too fast with the lexicon,
// and on the largest lexicon it would be refused.
#include "FixtureLexicon.h"
#include "FuzzCheck.h"
#include "SearchOracle.h"
#include "lexicon/WordGraph.h"
#include "search/SearchInput.h"
#include "search/SearchWork.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>

using namespace tessaro;
using namespace tessaro::fuzz;

namespace {

// What the main window passes for a search type it does not know.
constexpr std::int32_t UnknownSearchType = 7;
constexpr std::int32_t SortByLength = 1;
// On the small fixture: plenty for any search of its few hundred words, and
// low enough that inputs which are refused are refused quickly.
constexpr std::uint64_t FixtureWorkLimit = 2'000'000;

std::string describe(std::int32_t type, int smallCaps, std::int32_t sort, const std::string& text)
{
    return std::string(searchName(SearchType(type))) + " (type " + std::to_string(type) + ", small caps "
           + std::to_string(smallCaps) + ", sort " + std::to_string(sort) + ") of " + printable(text);
}

// Worked out after the search, since the pattern oracle recompiles the
// matcher; and only for a search that finished.
void checkAgainstOracle(const FixtureLexicon& fixture, SearchType kind, const std::string& text, bool smallCaps,
                        const ResultList& list, std::int32_t before, std::int32_t returned, const std::string& what)
{
    if (returned == SearchRefused) {
        checkAdded(list, before, returned, 0, {}, what);
        return;
    }
    std::optional<std::vector<std::string>> expected = decidedResults(kind, text, smallCaps, fixture.words);
    if (expected)
        checkAdded(list, before, returned, 0, *expected, what);
    else
        FUZZ_CHECK(returned == resultCount(list) - before, what + ": returned count differs from what it added");
}

void checkSearch(const FixtureLexicon& fixture, std::int32_t type, int smallCaps, const std::string& text)
{
    const auto kind = type == AnagramSearch || type == BuildSearch ? SearchType(type) : PatternSearch;
    bool lowerAllowed = smallCaps != 0 && kind != PatternSearch;

    ResultList unsorted;
    std::string what = describe(type, smallCaps, 0, text);
    std::int32_t returned = runSearch(fixture.lexicon, type, 0, smallCaps, text.c_str(), unsorted);
    checkShownWords(fixture.lexicon, unsorted, 0, lowerAllowed, what);
    checkAgainstOracle(fixture, kind, text, smallCaps != 0, unsorted, 0, returned, what);

    ResultList sorted;
    what = describe(type, smallCaps, SortByLength, text);
    returned = runSearch(fixture.lexicon, type, SortByLength, smallCaps, text.c_str(), sorted);
    FUZZ_CHECK(returned == (returned == SearchRefused ? SearchRefused : resultCount(sorted))
                   && (returned != SearchRefused || resultCount(sorted) == 0),
               what + ": returned count differs from the list's");
    checkLengthOrder(sorted, what);
    std::vector<std::string> before = listWords(unsorted);
    std::vector<std::string> after = listWords(sorted);
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    FUZZ_CHECK(before == after, what + ": the sort changed which words the list holds");
}

// In graph order a list with a limit keeps the first words of the whole
// answer, and counts every word of it.
void checkFirstCounted(const Lexicon& lexicon, std::int32_t type, int smallCaps, const std::string& text,
                       const std::string& board, const SearchConditions& conditions, std::int32_t limit,
                       const std::vector<std::string>& whole)
{
    std::string what = describe(type, smallCaps, 0, text) + (board.empty() ? "" : " on board " + printable(board))
                       + " with a limit of " + std::to_string(limit);
    ResultList first;
    first.limit = limit;
    std::int32_t returned =
        runSearch(lexicon, type, 0, smallCaps, text.c_str(), first, conditions, board.c_str());
    if (returned == SearchRefused) {
        FUZZ_CHECK(resultCount(first) == 0 && searchWork.spent > searchWork.limit, what + ": refused with words");
        return;
    }
    std::size_t kept = std::min(whole.size(), std::size_t(limit));
    std::vector<std::string> found;
    for (const std::string& w : listWords(first))
        found.push_back(type == FitSearch ? upperCased(w) : w);
    FUZZ_CHECK(found == std::vector<std::string>(whole.begin(), whole.begin() + std::ptrdiff_t(kept)),
               what + ": found [" + joined(found) + "], not the first of [" + joined(whole) + "]");
    FUZZ_CHECK(returned == std::int32_t(kept) && wordsOffered(first) == std::int64_t(whole.size()) && first.foundAll,
               what + ": counted " + std::to_string(wordsOffered(first)) + " of " + std::to_string(whole.size()));
}

// Longest first with a limit keeps what the whole answer, sorted, starts with,
// and counts the rest; in graph order it keeps what the answer starts with and
// counts the rest, which the walks may count a branch at a time; without a
// limit the list, or the words handed on as they are found, are the whole answer. The fixture is far smaller than the
// window's 4000 words, so a small limit stands in for it.
void checkLimits(const FixtureLexicon& fixture, std::int32_t type, int smallCaps, const std::string& text,
                 std::int32_t limit)
{
    const auto kind = type == AnagramSearch || type == BuildSearch ? SearchType(type) : PatternSearch;
    std::string what = describe(type, smallCaps, SortByLength, text) + " with a limit of " + std::to_string(limit);
    ResultList longest;
    longest.limit = limit;
    std::int32_t returned = runSearch(fixture.lexicon, type, SortByLength, smallCaps, text.c_str(), longest);
    if (returned == SearchRefused) {
        FUZZ_CHECK(resultCount(longest) == 0 && searchWork.spent > searchWork.limit, what + ": refused with words");
        return;
    }
    std::optional<std::vector<std::string>> expected = decidedResults(kind, text, smallCaps != 0, fixture.words);
    if (!expected)
        return;
    std::vector<std::string> whole = *expected;
    std::sort(whole.begin(), whole.end(),
              [](const std::string& a, const std::string& b) { return compareWords(a.c_str(), b.c_str()) < 0; });
    std::size_t kept = std::min(whole.size(), std::size_t(limit));
    FUZZ_CHECK(listWords(longest) == std::vector<std::string>(whole.begin(), whole.begin() + std::ptrdiff_t(kept)),
               what + ": found [" + joined(listWords(longest)) + "], not the longest of [" + joined(whole) + "]");
    FUZZ_CHECK(returned == std::int32_t(kept) && wordsOffered(longest) == std::int64_t(whole.size()) && longest.foundAll,
               what + ": counted " + std::to_string(wordsOffered(longest)) + " of " + std::to_string(whole.size()));

    checkFirstCounted(fixture.lexicon, type, smallCaps, text, "", {}, limit, *expected);

    ResultList uncapped;
    uncapped.limit = NoWordLimit;
    runSearch(fixture.lexicon, type, SortByLength, smallCaps, text.c_str(), uncapped);
    FUZZ_CHECK(listWords(uncapped) == whole, what + ": without a limit the list is not the whole answer");

    std::vector<std::string> handed;
    ResultList streamed;
    streamed.limit = NoWordLimit;
    streamed.sink = [](void* context, const char* word) {
        static_cast<std::vector<std::string>*>(context)->push_back(word);
    };
    streamed.sinkContext = &handed;
    returned = runSearch(fixture.lexicon, type, 0, smallCaps, text.c_str(), streamed);
    FUZZ_CHECK(handed == *expected && returned == std::int32_t(handed.size()) && resultCount(streamed) == 0,
               describe(type, smallCaps, 0, text) + ": the words handed on as found are not the whole answer");
}

// A list that has room for only a few more words, filled with fixture words
// in a scrambled order, so that the search meets the limit and the sort works
// on a full list with many equal words.
void checkNearlyFull(const FixtureLexicon& fixture, std::int32_t type, int smallCaps, const std::string& text,
                     std::size_t seed)
{
    const auto kind = type == AnagramSearch || type == BuildSearch ? SearchType(type) : PatternSearch;
    const std::int32_t room = std::int32_t((seed >> 2) % 7);
    ResultList list;
    for (std::int32_t k = 0; k < MaxWords - room; ++k)
        addWord(list, fixture.words[(std::size_t(k) * 7919 + seed) % fixture.words.size()].c_str());
    std::int32_t before = resultCount(list);
    std::string what = describe(type, smallCaps, 0, text) + " into a list with room for " + std::to_string(room);
    std::int32_t returned = runSearch(fixture.lexicon, type, 0, smallCaps, text.c_str(), list);
    checkShownWords(fixture.lexicon, list, before, smallCaps != 0 && kind != PatternSearch, what);
    checkAgainstOracle(fixture, kind, text, smallCaps != 0, list, before, returned, what);

    // Sorting a full list dominates the run time, so only every fourth input does.
    if (seed % 4 != 0)
        return;
    // The sort only moves the words the list holds: the same texts at the same addresses.
    std::vector<const char*> held(list.words, list.words + resultCount(list));
    sortByLength(list);
    checkLengthOrder(list, what + ", sorted");
    std::vector<const char*> after(list.words, list.words + resultCount(list));
    std::sort(held.begin(), held.end());
    std::sort(after.begin(), after.end());
    FUZZ_CHECK(held == after, what + ": the sort changed which words the full list holds");
}

void checkWithinLimit(std::int32_t type, const std::string& text)
{
    const FixtureLexicon& realistic = realisticLexicon();
    searchWorkLimit = SearchWorkLimit;
    ResultList list;
    std::string what = describe(type, 0, 0, text) + " on " + std::to_string(realistic.words.size()) + " words";
    std::int32_t returned = runSearch(realistic.lexicon, type, 0, 0, text.c_str(), list);
    FUZZ_CHECK(returned != SearchRefused && searchWork.spent <= SearchWorkLimit,
               what + ": needed more than the work limit of " + std::to_string(SearchWorkLimit) + " units");
    FUZZ_CHECK(returned == resultCount(list), what + ": returned count differs from the list's");
    checkShownWords(realistic.lexicon, list, 0, false, what);
}

// The input as a rack, a space and a board pattern: the Fit search against
// the oracle, small caps read as capitals, into an unlimited list and into
// one with a limit.
void checkFit(const FixtureLexicon& fixture, const std::string& typed, int smallCaps, std::int32_t limit)
{
    std::size_t gap = typed.find(' ');
    std::string rack = normaliseSearchInput(typed.substr(0, gap));
    std::string board = gap == std::string::npos ? "*" : normaliseSearchInput(typed.substr(gap + 1));
    std::string what = "fit of rack " + printable(rack) + " and board " + printable(board);
    ResultList list;
    list.limit = NoWordLimit;
    std::int32_t returned = runSearch(fixture.lexicon, FitSearch, 0, smallCaps, rack.c_str(), list, {}, board.c_str());
    checkShownWords(fixture.lexicon, list, 0, smallCaps != 0, what);
    if (returned == SearchRefused) {
        FUZZ_CHECK(resultCount(list) == 0, what + ": refused with words");
        return;
    }
    std::vector<std::string> found;
    for (const std::string& w : listWords(list))
        found.push_back(upperCased(w));
    bool refusedBoard = fitPatternFault(board.c_str()) != nullptr;
    std::optional<std::vector<std::string>> expected =
        refusedBoard ? std::vector<std::string>() : expectedFit(rack, board, fixture.words);
    if (expected)
        FUZZ_CHECK(found == *expected, what + ": found [" + joined(found) + "], expected [" + joined(*expected) + "]");
    FUZZ_CHECK(returned == resultCount(list), what + ": returned count differs from the list's");
    if (expected)
        checkFirstCounted(fixture.lexicon, FitSearch, smallCaps, rack, board, {}, limit, *expected);
}

// What the plain per-word oracle gives for the search, as the search shows
// it; nothing where it cannot decide every word.
std::optional<std::vector<std::string>> oracleFor(const FixtureLexicon& fixture, std::int32_t type,
                                                  const std::string& text, const std::string& board)
{
    if (type != FitSearch)
        return decidedResults(SearchType(type), text, true, fixture.words);
    if (fitPatternFault(board.c_str()) != nullptr)
        return std::vector<std::string>();
    return expectedFit(text, board, fixture.words);
}

// Conditions drawn from the input's hash: each search under them finds the
// words of the per-word oracle that meet them, each tested letter by letter,
// in graph order, and counts them all in a list with a limit.
void checkConditions(const FixtureLexicon& fixture, const std::string& typed, std::size_t seed)
{
    SearchConditions conditions;
    conditions.minLength = int(seed % 6);
    conditions.maxLength = int((seed >> 3) % 9);
    conditions.include = (seed >> 7) % 3 == 0 ? std::uint32_t(1) << ((seed >> 9) % 26) : 0;
    conditions.exclude = std::uint32_t(seed >> 14) & ((std::uint32_t(1) << 26) - 1) & std::uint32_t(seed >> 40);
    std::size_t gap = typed.find('*');
    // The fit takes the input's head as the rack and the rest as the board.
    std::string rack = typed.substr(0, gap);
    std::string board = gap == std::string::npos ? "*" : typed.substr(gap);
    for (std::int32_t type : {std::int32_t(PatternSearch), std::int32_t(AnagramSearch), std::int32_t(BuildSearch),
                              std::int32_t(FitSearch)}) {
        const std::string& text = type == FitSearch ? rack : typed;
        const std::string& onBoard = type == FitSearch ? board : std::string();
        std::string what = describe(type, 1, 0, text) + (onBoard.empty() ? "" : " on board " + printable(onBoard))
                           + " under conditions";
        ResultList narrowed;
        narrowed.limit = NoWordLimit;
        std::int32_t some = runSearch(fixture.lexicon, type, 0, 1, text.c_str(), narrowed, conditions, onBoard.c_str());
        std::optional<std::vector<std::string>> whole = oracleFor(fixture, type, text, onBoard);
        if (some == SearchRefused || !whole)
            continue;
        std::vector<std::string> expected = meetingConditions(*whole, conditions);
        std::vector<std::string> found;
        for (const std::string& w : listWords(narrowed))
            found.push_back(type == FitSearch ? upperCased(w) : w);
        FUZZ_CHECK(found == expected,
                   what + ": found [" + joined(found) + "], expected [" + joined(expected) + "]");
        checkFirstCounted(fixture.lexicon, type, 1, text, onBoard, conditions, std::int32_t(1 + (seed >> 20) % 9),
                          expected);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const FixtureLexicon& fixture = fixtureLexicon();
    // The searches take a C string of at most MaxInputLength characters.
    std::string text(reinterpret_cast<const char*>(data), std::min(size, std::size_t(MaxInputLength)));
    text.resize(std::min(text.size(), text.find('\0')));
    searchWorkLimit = FixtureWorkLimit;

    for (std::int32_t type : {std::int32_t(PatternSearch), std::int32_t(AnagramSearch), std::int32_t(BuildSearch),
                              UnknownSearchType})
        for (int smallCaps : {0, 1})
            checkSearch(fixture, type, smallCaps, text);

    // The input as the main window hands it over: upper case, spaces removed.
    std::string typed = normaliseSearchInput(text);
    FUZZ_CHECK(typed.size() <= text.size() && typed.find(' ') == std::string::npos
                   && std::none_of(typed.begin(), typed.end(), [](char c) { return c >= 'a' && c <= 'z'; }),
               "normalised " + printable(text) + " to " + printable(typed));
    std::size_t seed = std::hash<std::string>{}(text);
    checkNearlyFull(fixture, std::int32_t(seed % 3), int((seed >> 2) & 1), typed, seed >> 3);
    checkLimits(fixture, std::int32_t((seed >> 5) % 3), int((seed >> 7) & 1), typed, std::int32_t(1 + (seed >> 8) % 40));

    FUZZ_CHECK(lookupWord(fixture.lexicon, text.c_str()) == fixture.holds(text),
               "lookupWord of " + printable(text) + " disagrees with the word list");

    for (int smallCaps : {0, 1})
        checkFit(fixture, text, smallCaps, std::int32_t(1 + (seed >> 16) % 30));
    checkConditions(fixture, typed, seed);

    for (std::int32_t type : {std::int32_t(PatternSearch), std::int32_t(AnagramSearch), std::int32_t(BuildSearch)})
        checkWithinLimit(type, typed);
    return 0;
}
