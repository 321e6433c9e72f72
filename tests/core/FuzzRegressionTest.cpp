// Faults the fuzz targets in fuzz/ found, each reduced to its smallest form so
// that it stays fixed. A fault that hangs fails its own test by the time limit
// CTest sets each test, instead of stopping the whole run.
#include "Fixtures.h"

#include "lexicon/WordGraph.h"
#include "search/PatternMatcher.h"
#include "search/SearchInput.h"
#include "search/Searches.h"

using namespace tessaro;
using namespace tessaro::test;
using Words = std::vector<std::string>;

namespace {

std::uint32_t node(char letter, std::uint32_t child, bool ends, bool last)
{
    return Node::make(static_cast<unsigned char>(letter), child, ends, last).word;
}
const std::uint32_t Root2 = Node::make(0, 2, false, false).word;

Words pattern(const Lexicon& lexicon, const std::string& text)
{
    ResultList list;
    searchPattern(lexicon, text.c_str(), list);
    return collect(list);
}

std::string repeated(const std::string& piece, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

} // namespace

// A run that holds one letter twice loaded, and lookupWord, which follows only
// the first, refused the words below the second that the dump listed.
TEST(FuzzRegression, EveryWordTheDumpListsIsFoundByLookupAndBySearch)
{
    struct Case {
        const char* name;
        std::vector<std::uint32_t> nodes;
        const char* prefixSearch; // leading letters and "*": must list the dump's words that start so
    } cases[] = {
        {"the top-level run holds A twice, only the second ends a word",
         {0, Root2, node('A', 4, false, false), node('A', 0, true, true), node('B', 0, true, true)}, "A*"},
        {"a lower run holds A twice, with different runs below",
         {0, Root2, node('C', 3, false, true), node('A', 5, false, false), node('A', 6, false, true),
          node('T', 0, true, true), node('B', 0, true, true)},
         "CA*"},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        writeBytes(folder.file("twice.wgd"), rawLexicon(c.nodes, std::uint32_t(c.nodes.size())));
        Lexicon lexicon;
        Message message;
        if (!readLexiconFile(lexicon, folder.file("twice.wgd"), message))
            continue; // refusing such a file keeps the store consistent too
        Words dumped;
        forEachWord(lexicon, [&](const char* w) { dumped.emplace_back(w); });
        Words prefixed;
        std::string letters(c.prefixSearch, std::strlen(c.prefixSearch) - 1);
        for (const std::string& w : dumped) {
            EXPECT_TRUE(lookupWord(lexicon, w.c_str())) << c.name << ": " << w;
            if (w.compare(0, letters.size(), letters) == 0)
                prefixed.push_back(w);
        }
        EXPECT_EQ(pattern(lexicon, c.prefixSearch), prefixed) << c.name;
    }
}

// Runs of two letters, each pointing both nodes at the next level: a file of a
// few hundred bytes whose walk visits 2^levels nodes. It loaded, and every
// listing search over it (and its dump) never came back.
TEST(FuzzRegression, AGraphThatLoadsCanBeWalkedToItsEnd)
{
    struct Case {
        int levels;
        bool mustLoad; // a list of this many words compiles to this graph
    } cases[] = {{12, true}, {40, false}};
    for (const Case& c : cases) {
        TempFolder folder;
        std::vector<std::uint32_t> nodes = doublingGraph(c.levels);
        writeBytes(folder.file("doubling.wgd"), rawLexicon(nodes, std::uint32_t(nodes.size())));
        Lexicon lexicon;
        Message message;
        bool loaded = readLexiconFile(lexicon, folder.file("doubling.wgd"), message);
        if (c.mustLoad) {
            EXPECT_TRUE(loaded) << c.levels << " levels: " << message.text;
        }
        if (!loaded)
            continue;
        std::uint64_t words = (std::uint64_t(1) << (c.levels + 1)) - 2;
        std::uint64_t dumped = 0;
        forEachWord(lexicon, [&](const char*) { ++dumped; });
        ResultList list;
        std::int32_t added = searchPattern(lexicon, "*", list);
        // The walk goes on past the full list and counts every word.
        EXPECT_EQ(dumped, words) << c.levels << " levels";
        EXPECT_EQ(added, MaxWords) << c.levels << " levels";
        EXPECT_EQ(std::uint64_t(wordsOffered(list)), words) << c.levels << " levels";
    }
}

// The matcher tries the ways a repeat can give characters back one by one, so
// a pattern with many repeats that fails near the end of a long subject takes
// time exponential in the number of repeats.
TEST(FuzzRegression, MatchingTakesTimeBoundedByPatternAndSubject)
{
    const std::string longA(MaxWordLength, 'A');
    const std::string longQ = std::string(MaxWordLength - 1, 'A') + "Q";
    struct Case {
        std::string pattern;
        std::string subject;
        int expected;
    } cases[] = {
        {"^" + repeated(".*", 40) + "Q$", longA, 0},
        {"^" + repeated(".*", 40) + "Q$", longQ, 1},
        {"^" + repeated("[A]+", 20) + ".*Q$", longA, 0},
        {"^\\(A\\)" + repeated(".*", 20) + "\\1Q$", longA, 0},
        {repeated(".*", 6) + "X", std::string(1000, 'a'), 0},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(compilePattern(c.pattern.c_str()), nullptr) << c.pattern;
        EXPECT_EQ(matchPattern(c.subject.c_str()), c.expected)
            << c.pattern << " against " << c.subject.size() << " characters";
    }
}

// The same through the pattern search, with inputs a player can type: too
// many items for the search's automaton, or a back-reference, send every word
// to the matcher, and a long word then never came back.
TEST(FuzzRegression, PatternSearchesFinishOverLongWords)
{
    const std::string longA(MaxWordLength, 'A');
    const std::string longQ = std::string(MaxWordLength - 1, 'A') + "Q";
    LoadedLexicon fixture({longA, longQ, "CAT", "QUA"});
    struct Case {
        std::string text;
        Words words;
    } cases[] = {
        {repeated("?*", 33) + "Q", {longQ}},
        {repeated("[A]+", 10) + repeated("?*", 23) + "Q", {longQ}},
        {"\\(?\\)" + repeated("?*", 12) + "\\1Q", {longQ}},
    };
    for (const Case& c : cases) {
        ASSERT_LE(c.text.size(), std::size_t(MaxInputLength));
        EXPECT_EQ(pattern(fixture.lexicon, c.text), c.words) << c.text;
    }
}

// The pattern search's automaton folded a character of 128 or more to the
// code 128 below, as the matcher does only inside a set; so "C\xC1T" found CAT.
TEST(FuzzRegression, PatternSearchComparesHighCharactersAsTheMatcherDoes)
{
    LoadedLexicon fixture({"CAT", "CAR", "CUT", "CT"});
    struct Case {
        const char* text;
        Words words;
    } cases[] = {
        {"C\xC1T", {}},           // 0xC1 is not A
        {"*\xD2", {}},            // nor 0xD2 R
        {"C[\xC1]T", {"CAT"}},    // in a set it stands for A
        {"C[^\xC1]?", {"CUT"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pattern(fixture.lexicon, c.text), c.words) << c.text;
        std::unique_ptr<char[]> expression = patternToExpression(c.text);
        ASSERT_EQ(compilePattern(expression.get()), nullptr) << c.text;
        Words matched;
        for (const char* w : {"CAR", "CAT", "CT", "CUT"})
            if (matchPattern(w) == 1)
                matched.emplace_back(w);
        EXPECT_EQ(matched, c.words) << c.text << ": the matcher";
    }
}
