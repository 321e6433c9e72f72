// Every search ends within its work budget: inputs built to make the searches
// work hard either give exactly the words a plain check of each word gives, or
// are refused whole, with the list left as it was.
#include "Fixtures.h"

#include "lexicon/WordGraph.h"
#include "search/AnagramSearch.h"
#include "search/PatternMatcher.h"
#include "search/SearchInput.h"
#include "search/SearchWork.h"
#include "search/Searches.h"

#include <functional>

using namespace tessaro;
using namespace tessaro::test;
using Words = std::vector<std::string>;

namespace {

std::string repeated(const std::string& piece, int times)
{
    std::string out;
    for (int k = 0; k < times; ++k)
        out += piece;
    return out;
}

std::string tags(int count, const std::string& inside)
{
    std::string out;
    for (int k = 0; k < count; ++k)
        out += "\\(" + inside + "\\)";
    return out;
}

std::string references(int count, bool backwards)
{
    std::string out;
    for (int k = 1; k <= count; ++k)
        out += "\\" + std::to_string(backwards ? count + 1 - k : k);
    return out;
}

std::string nested(int depth)
{
    return repeated("\\(", depth) + "*" + repeated("\\)*", depth - 1) + "\\)\\1";
}

// Short words with repeated halves, and long words of one letter, on which a
// back-reference pattern has the most ways to split a word.
const Words BoundFixtureWords = {
    "A", "AA", "AAA", "AAAA", "ABAB", "ABCABC", "BERIBERI", "CAT", "CATCAT", "MURMUR", "TARTAR", "TOMTOM",
    "AAAAAAAAAAAAAAAAAAAA", "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA",
    "ABABABABABABABABABABABABABABABABABABABABABABABABABABABABABABABA",
};

const Lexicon& boundFixture()
{
    static LoadedLexicon loaded(BoundFixtureWords);
    return loaded.lexicon;
}

// The pattern search's answer worked out word by word with the matcher alone.
// Empty with `decided` false when the matcher gave up on some word.
Words matchEachWord(const Lexicon& lexicon, const std::string& text, bool& decided)
{
    Words found;
    decided = true;
    std::unique_ptr<char[]> expression = patternToExpression(text.c_str());
    if (compilePattern(expression.get()) != nullptr)
        return found;
    std::string leading = text.substr(0, text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    forEachWord(lexicon, [&](const char* w) {
        if (std::string(w).rfind(leading, 0) != 0)
            return;
        if (matchPattern(w) != 0)
            found.emplace_back(w);
        decided = decided && !matchAbandoned();
    });
    return found;
}

} // namespace

TEST(SearchBound, HardPatternsFinishExactlyOrAreRefusedWhole)
{
    const std::string nine = tags(9, "*");
    struct Case {
        std::string text;
        bool mayBeRefused; // the plain check itself cannot finish these
    } cases[] = {
        {tags(3, "*") + references(3, false), false},
        {tags(4, "*") + references(4, false), false},
        {tags(5, "*") + references(5, false), true},
        {tags(6, "*") + references(6, false), true},
        {nine + references(9, false), true},
        {tags(9, "?*") + references(9, true), true},
        {nested(9), true},
        {"\\(*\\)*\\1*\\1*\\1", true},
        {"\\(??\\)\\1", false},
        {"\\(?*\\)\\1", false},
        {"\\(A*\\)B\\1", false},
        {repeated("*", 63) + "Q", false},
        {repeated("?*", 40) + "Q", false},
        {repeated("A+", 40) + "B", false},
        {repeated("[AB]*", 25) + "C", false},
        {"\\(?\\)" + repeated("?*", 20) + "\\1Q", false},
        {tags(2, "*") + repeated("*", 40) + "\\2\\1Q", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_LE(c.text.size(), std::size_t(MaxInputLength));
        bool decided = false;
        Words expected = matchEachWord(boundFixture(), c.text, decided);

        ResultList list;
        addWord(list, "BEFORE");
        std::int32_t answer = searchPattern(boundFixture(), c.text.c_str(), list);
        EXPECT_FALSE(searchWork.inSearch);
        if (answer == SearchRefused) {
            EXPECT_TRUE(c.mayBeRefused) << "refused after " << searchWork.spent << " units";
            EXPECT_GT(searchWork.spent, searchWork.limit);
            EXPECT_EQ(collect(list), Words{"BEFORE"}) << "a refused search leaves the list as it was";
            EXPECT_EQ(list.refused, 0);
            continue;
        }
        EXPECT_LE(searchWork.spent, searchWork.limit);
        EXPECT_EQ(answer, resultCount(list) - 1);
        Words found = collect(list);
        found.erase(found.begin());
        if (decided) {
            EXPECT_EQ(found, expected);
        }
    }
}

// Spellings of one set of words, the first far costlier to match as written
// than the second: the search matches the cheaper spelling in place of the
// first, so both find the same words, at the same cost, and the words are
// those the first finds matched word by word as written.
TEST(SearchBound, CostlySpellingsCostWhatTheirCheapSpellingsCost)
{
    struct Case {
        std::string costly;
        std::string cheap;
    } cases[] = {
        {"*\\(?*\\)\\(?*\\)\\1\\2*", "*\\(??*\\)\\1*"},
        {"*\\(?*\\)*\\1*\\1*", "*\\(?\\)*\\1*\\1*"},
        {"*\\(*?\\)*\\1*", "*\\(?\\)*\\1*"},
        {"\\(?*\\)*\\1*B", "\\(?\\)*\\1*B"},
        {tags(5, "*") + references(5, false), "\\(*\\)\\1"},
        {tags(9, "*") + references(9, false), "\\(*\\)\\1"},
        {nested(9), "\\(*\\)\\1"},
        {"\\(*\\)\\(A\\)\\(*\\)*\\1\\3*\\2", "\\(*\\)\\(A\\)*\\1*\\2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.costly);
        ResultList cheapList;
        std::int32_t cheapAnswer = searchPattern(boundFixture(), c.cheap.c_str(), cheapList);
        std::uint64_t cheapWork = searchWork.spent;
        ASSERT_NE(cheapAnswer, SearchRefused);

        ResultList costlyList;
        std::int32_t costlyAnswer = searchPattern(boundFixture(), c.costly.c_str(), costlyList);
        ASSERT_NE(costlyAnswer, SearchRefused) << "refused after " << searchWork.spent << " units";
        EXPECT_EQ(searchWork.spent, cheapWork);
        EXPECT_EQ(collect(costlyList), collect(cheapList));

        bool decided = false;
        Words expected = matchEachWord(boundFixture(), c.costly, decided);
        if (decided) {
            EXPECT_EQ(collect(costlyList), expected);
        }
    }
}

TEST(SearchBound, EverySearchTypeIsRefusedOnceItsBudgetIsSpent)
{
    const std::string blanks(MaxInputLength, '?');
    struct Case {
        const char* name;
        std::function<std::int32_t(ResultList&)> run;
    } cases[] = {
        {"fixed", [](ResultList& l) { return searchPattern(boundFixture(), "??????", l); }},
        {"prefix", [](ResultList& l) { return searchPattern(boundFixture(), "A*", l); }},
        {"expression", [](ResultList& l) { return searchPattern(boundFixture(), "*A", l); }},
        {"matcher", [](ResultList& l) { return searchPattern(boundFixture(), "\\(*\\)\\1", l); }},
        {"rack", [](ResultList& l) { return searchAnagram(boundFixture(), "??????", l, 1); }},
        {"open anagram", [](ResultList& l) { return searchAnagram(boundFixture(), "A*", l, 0); }},
        {"build", [&](ResultList& l) { return searchBuild(boundFixture(), blanks.c_str(), l, 1); }},
        {"run", [](ResultList& l) { return runSearch(boundFixture(), BuildSearch, 1, 0, "AB??", l); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResultList whole;
        ASSERT_GT(c.run(whole), 0);
        std::uint64_t needed = searchWork.spent;
        ASSERT_LE(needed, SearchWorkLimit);

        // Exactly enough work finishes the same; one unit less is refused.
        struct Limit {
            std::uint64_t saved = searchWorkLimit;
            explicit Limit(std::uint64_t units) { searchWorkLimit = units; }
            ~Limit() { searchWorkLimit = saved; }
        };
        {
            Limit enough(needed);
            ResultList list;
            EXPECT_EQ(c.run(list), resultCount(whole));
            EXPECT_EQ(collect(list), collect(whole));
        }
        {
            Limit tooLittle(needed - 1);
            ResultList list;
            EXPECT_EQ(c.run(list), SearchRefused);
            EXPECT_EQ(resultCount(list), 0);
            EXPECT_GT(searchWork.spent, searchWork.limit);
        }
    }
}

TEST(SearchBound, LongestRacksFinishWithTheirWords)
{
    const std::string blanks(MaxInputLength, '?');
    ResultList rack;
    EXPECT_EQ(searchAnagram(boundFixture(), blanks.c_str(), rack, 0), 0) << "no word has 127 letters";
    ResultList build;
    EXPECT_EQ(searchBuild(boundFixture(), blanks.c_str(), build, 0), std::int32_t(BoundFixtureWords.size()));
    EXPECT_LE(searchWork.spent, SearchWorkLimit);
    ResultList open;
    EXPECT_EQ(searchAnagram(boundFixture(), (std::string(60, '?') + "*").c_str(), open, 0), 2);
    EXPECT_LE(searchWork.spent, SearchWorkLimit);
}
