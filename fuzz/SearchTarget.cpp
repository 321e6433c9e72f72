// The three searches over any typed input of up to MaxInputLength bytes, on the
// fixture lexicon: each search type, with and without small caps and the length
// sort, into an empty list and into one that is nearly full.
#include "FixtureLexicon.h"
#include "FuzzCheck.h"
#include "SearchOracle.h"
#include "lexicon/WordGraph.h"
#include "search/SearchInput.h"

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

std::string describe(std::int32_t type, int smallCaps, std::int32_t sort, const std::string& text)
{
    return std::string(searchName(SearchType(type))) + " (type " + std::to_string(type) + ", small caps "
           + std::to_string(smallCaps) + ", sort " + std::to_string(sort) + ") of " + printable(text);
}

void checkSearch(const FixtureLexicon& fixture, std::int32_t type, int smallCaps, const std::string& text)
{
    const auto kind = type == AnagramSearch || type == BuildSearch ? SearchType(type) : PatternSearch;
    bool lowerAllowed = smallCaps != 0 && kind != PatternSearch;

    ResultList unsorted;
    std::string what = describe(type, smallCaps, 0, text);
    std::int32_t returned = runSearch(fixture.lexicon, type, 0, smallCaps, text.c_str(), unsorted);
    // Worked out after the search: the pattern oracle recompiles the matcher.
    std::vector<std::string> expected = expectedResults(kind, text, smallCaps != 0, fixture.words);
    checkShownWords(fixture.lexicon, unsorted, 0, lowerAllowed, what);
    checkAdded(unsorted, 0, returned, 0, expected, what);

    ResultList sorted;
    what = describe(type, smallCaps, SortByLength, text);
    returned = runSearch(fixture.lexicon, type, SortByLength, smallCaps, text.c_str(), sorted);
    FUZZ_CHECK(returned == resultCount(sorted), what + ": returned count differs from the list's");
    checkLengthOrder(sorted, what);
    std::vector<std::string> before = listWords(unsorted);
    std::vector<std::string> after = listWords(sorted);
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    FUZZ_CHECK(before == after, what + ": the sort changed which words the list holds");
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
    std::vector<std::string> expected = expectedResults(kind, text, smallCaps != 0, fixture.words);
    checkShownWords(fixture.lexicon, list, before, smallCaps != 0 && kind != PatternSearch, what);
    checkAdded(list, before, returned, 0, expected, what);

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const FixtureLexicon& fixture = fixtureLexicon();
    // The searches take a C string of at most MaxInputLength characters.
    std::string text(reinterpret_cast<const char*>(data), std::min(size, std::size_t(MaxInputLength)));
    text.resize(std::min(text.size(), text.find('\0')));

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

    FUZZ_CHECK(lookupWord(fixture.lexicon, text.c_str()) == fixture.holds(text),
               "lookupWord of " + printable(text) + " disagrees with the word list");
    return 0;
}
