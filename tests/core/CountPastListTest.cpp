// A full list in graph order keeps the first words and counts the rest; the
// walks may count a whole branch at once rather than offering each word. The
// count must be exactly the number of words an unlimited list takes, for
// every way a walk counts: a branch every word of which matches, a run
// remembered in an automaton state, a fixed length, a rack used up, the ways
// down to where a pattern's fixed ending starts, and graphs laid out so that
// the branch counts are unknown.
#include "Fixtures.h"

#include "lexicon/WordGraph.h"
#include "search/SearchWork.h"
#include "search/Searches.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

using namespace tessaro;
using namespace tessaro::test;

namespace {

const std::vector<std::string> CountFixtureWords = {
    "AT", "ATE", "ATES", "BAT", "BATE", "BATING", "BATS", "BEATING", "BIT", "BITING", "CAT", "CATE", "CATER",
    "CATERING", "CATS", "COT", "CUT", "CUTE", "CUTER", "CUTS", "DATING", "EATING", "GATE", "GATES", "IRATE",
    "RATE", "RATES", "RATING", "RETAIN", "RETAINS", "RETINA", "RETINAS", "SATE", "SATING", "STAIR", "STARE",
    "TEA", "TEAS", "TRAIN", "TRAINING", "TRAINS", "ZA",
};

const Lexicon& countFixture()
{
    static LoadedLexicon fixture(CountFixtureWords);
    return fixture.lexicon;
}

struct CountCase {
    SearchType type;
    const char* text;
    const char* board;
};

// Patterns of each walk, open and exact anagrams, builds and fits.
const CountCase CountCases[] = {
    {PatternSearch, "*", ""},        {PatternSearch, "*ING", ""},    {PatternSearch, "*AT*", ""},
    {PatternSearch, "C*", ""},       {PatternSearch, "???", ""},     {PatternSearch, "?AT?", ""},
    {PatternSearch, "[BC]*", ""},    {PatternSearch, "*S", ""},      {PatternSearch, "*ATE", ""},
    {PatternSearch, "*AT", ""},      {PatternSearch, "*TING", ""},   {PatternSearch, "*A", ""},
    {PatternSearch, "????", ""},     {PatternSearch, "??T?", ""},    {PatternSearch, "C???", ""},
    {PatternSearch, "?????", ""},    {PatternSearch, "???E", ""},
    {AnagramSearch, "AT*", ""},
    {AnagramSearch, "T*", ""},       {AnagramSearch, "AET?", ""},    {AnagramSearch, "AT??", ""},
    {BuildSearch, "RETAINS?", ""},   {FitSearch, "RETAIN?", "*"},    {FitSearch, "ING??", "*ING"},
};

std::vector<std::string> unlimited(const Lexicon& lexicon, const CountCase& c)
{
    ResultList list;
    list.limit = NoWordLimit;
    EXPECT_NE(runSearch(lexicon, c.type, SortByGraph, 0, c.text, list, {}, c.board), SearchRefused);
    return collect(list);
}

TEST(CountPastList, EveryLimitKeepsTheFirstWordsAndCountsThemAll)
{
    for (const CountCase& c : CountCases) {
        std::vector<std::string> whole = unlimited(countFixture(), c);
        ASSERT_FALSE(whole.empty()) << c.text;
        for (std::int32_t limit : {0, 1, 2, 3, 5, 8, 13}) {
            ResultList list;
            list.limit = limit;
            std::int32_t kept = runSearch(countFixture(), c.type, SortByGraph, 0, c.text, list, {}, c.board);
            std::size_t expectedKept = std::min(whole.size(), std::size_t(limit));
            SCOPED_TRACE(std::string(c.text) + " " + c.board + " limit " + std::to_string(limit));
            EXPECT_EQ(kept, std::int32_t(expectedKept));
            EXPECT_EQ(collect(list), std::vector<std::string>(whole.begin(), whole.begin() + std::ptrdiff_t(expectedKept)));
            EXPECT_EQ(wordsOffered(list), std::int64_t(whole.size()));
            EXPECT_TRUE(list.foundAll);
        }
    }
}

// The anagrams of a rack with blanks, as a plain scan of the word list finds
// them: the walk that passes over branches by their letters and height must
// find the same.
TEST(CountPastList, RacksWithBlanksFindWhatAScanFinds)
{
    for (const char* rack : {"AET?", "AT??", "AEINRS??", "T???", "????", "Z?", "Q??"}) {
        std::array<int, 26> tiles{};
        int blanks = 0, length = 0;
        for (const char* c = rack; *c != '\0'; ++c, ++length)
            *c == '?' ? ++blanks : ++tiles[std::size_t(*c - 'A')];
        std::vector<std::string> scanned;
        for (const std::string& w : sortedWords(CountFixtureWords)) {
            std::array<int, 26> left = tiles;
            int short_ = 0;
            for (char c : w)
                short_ += --left[std::size_t(c - 'A')] < 0 ? 1 : 0;
            if (int(w.size()) == length && short_ <= blanks)
                scanned.push_back(w);
        }
        ResultList list;
        list.limit = NoWordLimit;
        runSearch(countFixture(), AnagramSearch, SortByGraph, 0, rack, list);
        EXPECT_EQ(collect(list), scanned) << rack;
    }
}

// A fixed-length count that runs out of budget leaves the list's first words
// and says its count is short; what it had noted for the positions still to
// read must not leak into the next search's count.
TEST(CountPastList, AFixedLengthCountCutShortLeavesTheNextCountWhole)
{
    for (const char* pattern : {"????", "?????", "??T?"}) {
        SCOPED_TRACE(pattern);
        std::vector<std::string> whole = unlimited(countFixture(), {PatternSearch, pattern, ""});
        ResultList full;
        full.limit = 1;
        runSearch(countFixture(), PatternSearch, SortByGraph, 0, pattern, full);
        const std::uint64_t needed = searchWork.spent;
        // Every budget that runs out while counting, from the last node read
        // back to where the list itself would not fill.
        int cuts = 0;
        for (std::uint64_t units = needed - 1; units > 0; --units) {
            searchWorkLimit = units;
            ResultList cut;
            cut.limit = 1;
            std::int32_t kept = runSearch(countFixture(), PatternSearch, SortByGraph, 0, pattern, cut);
            searchWorkLimit = SearchWorkLimit;
            if (kept == SearchRefused)
                break;
            ++cuts;
            EXPECT_EQ(collect(cut), std::vector<std::string>(whole.begin(), whole.begin() + 1));
            EXPECT_FALSE(cut.foundAll);
            EXPECT_LE(wordsOffered(cut), std::int64_t(whole.size()));
            ResultList again;
            again.limit = 1;
            runSearch(countFixture(), PatternSearch, SortByGraph, 0, pattern, again);
            EXPECT_EQ(wordsOffered(again), std::int64_t(whole.size())) << "after a cut at " << units;
            EXPECT_TRUE(again.foundAll);
        }
        EXPECT_GT(cuts, 2);
    }
}

// A node array loaded as it stands, for layouts the compiler never makes.
void loadNodes(const std::vector<std::uint32_t>& nodes, const TempFolder& folder, Lexicon& lexicon)
{
    std::string path = folder.file("nodes.wgd");
    writeBytes(path, rawLexicon(nodes, std::uint32_t(nodes.size())));
    Message message;
    ASSERT_TRUE(readLexiconFile(lexicon, path, message)) << message.text;
}

// A list of one word counts every word an unlimited list takes; answers how many.
std::size_t expectEveryWordCounted(const Lexicon& lexicon, const char* pattern)
{
    std::vector<std::string> whole = unlimited(lexicon, {PatternSearch, pattern, ""});
    ResultList list;
    list.limit = 1;
    runSearch(lexicon, PatternSearch, SortByGraph, 0, pattern, list);
    EXPECT_EQ(wordsOffered(list), std::int64_t(whole.size()));
    EXPECT_TRUE(list.foundAll);
    return whole.size();
}

// A child run laid out before the node that names it leaves the branch
// counts unknown there: the walk then reads the words to count them.
TEST(CountPastList, ChildRunsBeforeTheirParentsAreCountedByReading)
{
    // A (ends a word), its child run AB and B; then the top-level run A, B.
    std::vector<std::uint32_t> nodes{
        0,
        Node::make(0, 4, false, false).word,
        Node::make('A', 0, true, false).word,
        Node::make('B', 0, true, true).word,
        Node::make('A', 2, true, false).word,
        Node::make('B', 2, true, true).word,
    };
    TempFolder folder;
    Lexicon lexicon;
    ASSERT_NO_FATAL_FAILURE(loadNodes(nodes, folder, lexicon));
    for (const char* pattern : {"*", "A*", "*B", "??"}) {
        SCOPED_TRACE(pattern);
        expectEveryWordCounted(lexicon, pattern);
    }
}

// Each child run laid out before the node that names it: the ways down to
// each node are settled a pass per run, and past a few passes the walk counts
// by reading instead. Either way the count is every word.
TEST(CountPastList, ChainsOfRunsLaidOutBackwardsAreCountedInFull)
{
    for (std::uint32_t levels : {2u, 3u, 6u, 9u}) {
        // Index 2 holds the deepest run and each next index the run above
        // it, down to the top-level run: the words A, AA, ... as many as the
        // levels.
        std::vector<std::uint32_t> nodes{0, Node::make(0, levels + 1, false, false).word};
        for (std::uint32_t level = 0; level < levels; ++level)
            nodes.push_back(Node::make('A', level == 0 ? 0 : level + 1, true, true).word);
        TempFolder folder;
        Lexicon lexicon;
        ASSERT_NO_FATAL_FAILURE(loadNodes(nodes, folder, lexicon));
        for (const char* pattern : {"*A", "*AA", "*"}) {
            SCOPED_TRACE(std::string(pattern) + ", levels " + std::to_string(levels));
            std::size_t words = expectEveryWordCounted(lexicon, pattern);
            EXPECT_EQ(words, std::size_t(std::string(pattern) == "*AA" ? levels - 1 : levels));
        }
    }
}

} // namespace
