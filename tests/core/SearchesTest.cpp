#include "Fixtures.h"

#include "lexicon/WordGraph.h"
#include "search/AnagramSearch.h"
#include "search/FitSearch.h"
#include "search/PatternMatcher.h"
#include "search/SearchInput.h"
#include "search/SearchWork.h"
#include "search/Searches.h"

#include <cctype>

using namespace tessaro;
using namespace tessaro::test;
using Words = std::vector<std::string>;

namespace {

const Words FixtureWords = {"A",    "AA",   "AB",   "ABA",  "ABAB", "AD",   "AT",   "ATE",  "B",    "BA",
                            "BAA",  "BAD",  "CAT",  "CATS", "CATT", "CAVE", "COT",  "CUT",  "CT",   "DOG",
                            "EAT",  "ETA",  "KING", "RING", "SING", "TEA",  "TING", "ZZZ"};

const Lexicon& fixture()
{
    static LoadedLexicon loaded(FixtureWords);
    return loaded.lexicon;
}

Words pattern(const char* text)
{
    ResultList list;
    std::int32_t added = searchPattern(fixture(), text, list);
    EXPECT_EQ(added, resultCount(list)) << text;
    return collect(list);
}

Words anagram(const char* text, bool smallCaps = false)
{
    ResultList list;
    std::int32_t added = searchAnagram(fixture(), text, list, smallCaps);
    EXPECT_EQ(added, resultCount(list)) << text;
    return collect(list);
}

Words build(const char* text, bool smallCaps = false)
{
    ResultList list;
    std::int32_t added = searchBuild(fixture(), text, list, smallCaps);
    EXPECT_EQ(added, resultCount(list)) << text;
    return collect(list);
}

Words graphOrder(Words words)
{
    std::sort(words.begin(), words.end());
    return words;
}

} // namespace

TEST(PatternSearch, ShapesFindTheirWords)
{
    const Words all = graphOrder(FixtureWords);
    struct Case {
        const char* text;
        Words words;
    } cases[] = {
        {"", {}},
        {"?", {"A", "B"}},
        {"???", {"ABA", "ATE", "BAA", "BAD", "CAT", "COT", "CUT", "DOG", "EAT", "ETA", "TEA", "ZZZ"}},
        {"C?T", {"CAT", "COT", "CUT"}},
        {"A*", {"A", "AA", "AB", "ABA", "ABAB", "AD", "AT", "ATE"}},
        {"A**", {"A", "AA", "AB", "ABA", "ABAB", "AD", "AT", "ATE"}},
        {"A*+", {"A", "AA", "AB", "ABA", "ABAB", "AD", "AT", "ATE"}},
        {"QZX*", {}},
        {"CATS*", {"CATS"}},
        {"*", all},
        {"**", all},
        {"*ING", {"KING", "RING", "SING", "TING"}},
        {"A*B", {"AB", "ABAB"}},
        {"?*", all},
        {"CAT+", {"CAT", "CATT"}},
        {"C[AOU]T", {"CAT", "COT", "CUT"}},
        {"C[AOU]T*", {"CAT", "CATS", "CATT", "COT", "CUT"}},
        {"C[^A]T", {"COT", "CUT"}},
        {"\\(??\\)\\1", {"ABAB"}},
        {"A.B", {}},
        {"A\\?B", {}},
        {"+A", {}},
        {"[A", {}},
        {"\\)", {}},
        {"\\(A", {}},
        {"A]", {}},
        {"^A", {}},
        {"A$", {}},
        {"\\<CAT\\>", {"CAT"}},
        {"ZZZZ", {}},
        {"C*", {"CAT", "CATS", "CATT", "CAVE", "COT", "CT", "CUT"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pattern(c.text), c.words) << c.text;
}

TEST(PatternSearch, TranslationFillsItsStorageExactly)
{
    struct Case {
        const char* text;
        const char* expression;
    } cases[] = {
        {"C?T", "^C.T$"}, {"*ING", "^.*ING$"}, {"A.B", "^A\\.B$"}, {"[*?]", "^[.*.]$"}, {"", "^$"},
        // A run of "*" is one repeat; in a set or after "\\" each "*" stays.
        {"***", "^.*$"},
        {"\\(***\\)\\1", "^\\(.*\\)\\1$"},
        {"****\\(B*\\)\\1", "^.*\\(B.*\\)\\1$"},
        {"*?*", "^.*..*$"},
        {"[**]**", "^[.*.*].*$"},
        {"[]**]", "^[].*.*]$"},
        {"\\**", "^\\.*.*$"},
        {"\\\\**", "^\\\\.*$"},
        {"[**", "^[.*.*$"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(patternToExpression(c.text).get(), c.expression) << c.text;

    std::string stops(MaxInputLength, '.');
    std::unique_ptr<char[]> expression = patternToExpression(stops.c_str());
    std::string expected = "^";
    for (int i = 0; i < MaxInputLength; ++i)
        expected += "\\.";
    expected += "$";
    EXPECT_EQ(expected.size(), 256u);
    EXPECT_EQ(expression.get(), expected);
}

TEST(PatternSearch, LongestInputsFindNothingAndStayInBounds)
{
    std::string groups;
    for (int i = 0; i < 31; ++i)
        groups += "[A]+";
    groups += "[B]";
    EXPECT_EQ(groups.size(), 127u);
    EXPECT_EQ(pattern(groups.c_str()), Words{});
    EXPECT_EQ(pattern(std::string(127, '?').c_str()), Words{});
    EXPECT_EQ(pattern((std::string(126, 'A') + "*").c_str()), Words{});
    EXPECT_EQ(pattern(std::string(127, '*').c_str()), graphOrder(FixtureWords));
}

// The word edges are documented syntax, so an empty pair of them is a
// pattern like any other: no word starts and ends at one position (an empty
// word never exists), so it finds nothing, is no fault for a face to show,
// and is no refusal either. Inside a set the same characters are members.
TEST(PatternSearch, AnEmptyPairOfWordEdgesFindsNoWordAndIsNoFault)
{
    for (const char* text : {"**T\\<\\>*", "\\<\\>", "\\<\\>\\<\\>", "C\\<\\>AT", "CAT\\<\\>", "\\<\\>CAT",
                             "*\\<\\>", "\\(?\\<\\>\\)\\1", "\\(?\\)\\<\\>\\1", "[\\<\\>]*"}) {
        EXPECT_EQ(patternFault(text), nullptr) << text;
        for (SortType order : {SortByGraph, SortByLength, SortByProbability}) {
            ResultList list;
            EXPECT_EQ(runSearch(fixture(), PatternSearch, order, 0, text, list), 0) << text << " order " << order;
            EXPECT_EQ(collect(list), Words{}) << text;
        }
    }
    // A board pattern refuses the pair as it refuses either edge alone.
    EXPECT_STREQ(fitPatternFault("*\\<\\>"), MsgFitUnsupported);
}

TEST(AnagramSearch, RacksUseEveryTile)
{
    struct Case {
        const char* text;
        bool smallCaps;
        Words words;
    } cases[] = {
        {"", false, {}},
        {"??", false, {"AA", "AB", "AD", "AT", "BA", "CT"}},
        {"??", true, {"aa", "ab", "ad", "at", "ba", "ct"}},
        {"A?", true, {"Aa", "Ab", "Ad", "At", "bA"}},
        {"AB?", false, {"ABA", "BAA", "BAD"}},
        {"AB?", true, {"ABa", "BAa", "BAd"}},
        {"TEA", false, {"ATE", "EAT", "ETA", "TEA"}},
        {"TAC", false, {"CAT"}},
        {"A1", false, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(anagram(c.text, c.smallCaps), c.words) << c.text << " " << c.smallCaps;
}

TEST(AnagramSearch, OpenPatterns)
{
    struct Case {
        const char* text;
        bool smallCaps;
        Words words;
    } cases[] = {
        {"A?*", false, {"AA", "AB", "ABA", "ABAB", "AD", "AT", "ATE", "BA", "BAA", "BAD", "CAT", "CATS", "CATT", "CAVE", "EAT", "ETA", "TEA"}},
        {"A?*", true, {"Aa", "Ab", "Aba", "Abab", "Ad", "At", "Ate", "bA", "bAa", "bAd", "cAt", "cAts", "cAtt", "cAve", "eAt", "etA", "teA"}},
        {"A*B", false, {"AB", "ABA", "ABAB", "BA", "BAA", "BAD"}},
        {"AB*", false, {"AB", "ABA", "ABAB", "BA", "BAA", "BAD"}},
        {"A1*", false, {}},
        {"ING*", true, {"kING", "rING", "sING", "tING"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(anagram(c.text, c.smallCaps), c.words) << c.text << " " << c.smallCaps;

    Words star = anagram("*", true);
    ASSERT_EQ(star.size(), FixtureWords.size());
    for (const std::string& w : star)
        for (char ch : w)
            EXPECT_TRUE(ch >= 'a' && ch <= 'z') << w;
}

// With small caps only the rack's own tiles are capitals, each letter's at its
// first places in the word; what a blank stands for is small, in an open rack
// as in a closed one, as what the "*" adds is. Every walk marks them so: the
// closed rack's, the open one's and the one a condition sends an open rack to.
TEST(AnagramSearch, SmallCapsShowOnlyTheRacksOwnTiles)
{
    struct Case {
        const char* text;
        Words words;
    } cases[] = {
        {"A?", {"Aa", "Ab", "Ad", "At", "bA"}},
        {"AA?", {"AbA", "bAA"}},
        {"Z?*", {"Zzz"}},
        {"AA?*", {"AbA", "AbAb", "bAA"}},
        {"T?*", {"aT", "aTe", "caT", "caTs", "caTt", "coT", "cT", "cuT", "eaT", "eTa", "Tea", "Ting"}},
        {"TT?*", {"caTT"}},
        {"A??*", {"Aba", "Abab", "Ate", "bAa", "bAd", "cAt", "cAts", "cAtt", "cAve", "eAt", "etA", "teA"}},
    };
    // Met by every word, it takes an open rack off its own walk.
    SearchConditions everyWord;
    everyWord.minLength = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(anagram(c.text, true), c.words);
        ResultList list;
        searchAnagram(fixture(), c.text, list, 1, everyWord);
        EXPECT_EQ(collect(list), c.words);
        AnagramPattern pattern(c.text);
        for (const std::string& word : c.words) {
            std::string upper = word;
            for (char& ch : upper)
                ch = char(std::toupper(static_cast<unsigned char>(ch)));
            char shown[WordBufferSize];
            EXPECT_EQ(acceptsWord(pattern, upper.c_str(), true, shown), 1) << upper;
            EXPECT_EQ(shown, word);
        }
    }
}

TEST(AnagramSearch, PatternFieldsAndWordTest)
{
    AnagramPattern p("A?*B?");
    EXPECT_STREQ(p.characters.get(), "AB??");
    EXPECT_EQ(p.exact, 0);
    EXPECT_EQ(p.requiredLength, 4);

    AnagramPattern open("A?*");
    char shown[WordBufferSize];
    EXPECT_EQ(acceptsWord(open, "A", true, shown), 0);
    EXPECT_EQ(acceptsWord(open, "BAA", true, shown), 1);
    EXPECT_STREQ(shown, "bAa");
    EXPECT_EQ(acceptsWord(open, "BAA", false, shown), 1);
    EXPECT_STREQ(shown, "BAA");
}

TEST(BuildSearch, SomeOfTheTiles)
{
    struct Case {
        const char* text;
        bool smallCaps;
        Words words;
    } cases[] = {
        {"", false, {}},
        {"?", true, {"a", "b"}},
        {"??", false, {"A", "AA", "AB", "AD", "AT", "B", "BA", "CT"}},
        {"A", false, {"A"}},
        {"A*", false, {"A"}},
        {"A?", true, {"A", "Aa", "Ab", "Ad", "At", "b", "bA"}},
        {"AT?", false, {"A", "AA", "AB", "AD", "AT", "ATE", "B", "BA", "CAT", "CT", "EAT", "ETA", "TEA"}},
        {"\xC9?", false, {"A", "B"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(build(c.text, c.smallCaps), c.words) << c.text;
}

TEST(Searches, NothingFromAnEmptyOrUnloadedLexicon)
{
    Lexicon unloaded;
    TempFolder folder;
    writeBytes(folder.file("root.wgd"), rawLexicon({0, 0}, 2));
    Lexicon empty;
    Message message;
    ASSERT_TRUE(readLexiconFile(empty, folder.file("root.wgd"), message));
    for (const Lexicon* lexicon : {&unloaded, &empty}) {
        ResultList list;
        EXPECT_EQ(searchPattern(*lexicon, "*", list), 0);
        EXPECT_EQ(searchPattern(*lexicon, "?", list), 0);
        EXPECT_EQ(searchAnagram(*lexicon, "??", list, 1), 0);
        EXPECT_EQ(searchAnagram(*lexicon, "*", list, 1), 0);
        EXPECT_EQ(searchBuild(*lexicon, "??", list, 1), 0);
        EXPECT_EQ(resultCount(list), 0);
    }
}

TEST(Searches, FullListKeepsTheFirstOrTheLongestAndCountsTheRest)
{
    // 26 × 26 × 26 three-letter words, far more than a list holds, and a few
    // longer words that the graph reaches only after the first 4000.
    Words many;
    for (char a = 'A'; a <= 'Z'; ++a)
        for (char b = 'A'; b <= 'Z'; ++b)
            for (char c = 'A'; c <= 'Z'; ++c)
                many.push_back({a, b, c});
    for (const char* longer : {"MMMMMMM", "QQQQ", "XXXXX", "ZZZZZZ"})
        many.emplace_back(longer);
    many = graphOrder(many);
    LoadedLexicon big(many);
    auto anyLength = [](const std::string&) { return true; };
    auto threeLetters = [](const std::string& w) { return w.size() == 3; };
    struct Case {
        std::int32_t type;
        const char* input;
        std::function<bool(const std::string&)> finds;
    } cases[] = {
        {PatternSearch, "*", anyLength},
        {PatternSearch, "???", threeLetters},
        {AnagramSearch, "???", threeLetters},
        {BuildSearch, "???????", anyLength},
        // Walks that mark the nodes of a run before they take them one by one.
        {AnagramSearch, "*", anyLength},
        {AnagramSearch, "?*", anyLength},
        {PatternSearch, "??*", anyLength},
    };
    for (const Case& c : cases) {
        Words found;
        std::copy_if(many.begin(), many.end(), std::back_inserter(found), c.finds);
        Words longestFirst = found;
        std::stable_sort(longestFirst.begin(), longestFirst.end(),
                         [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
        for (std::int32_t sort : {0, 1}) {
            const Words& order = sort == 1 ? longestFirst : found;
            ResultList list;
            std::string what = std::string(c.input) + " type " + std::to_string(c.type) + " sort " + std::to_string(sort);
            EXPECT_EQ(runSearch(big.lexicon, c.type, sort, 0, c.input, list), MaxWords) << what;
            EXPECT_EQ(collect(list), Words(order.begin(), order.begin() + MaxWords)) << what;
            // Every word past the limit is counted, so the list can say how many it leaves out.
            EXPECT_EQ(wordsOffered(list), std::int64_t(found.size())) << what;
            EXPECT_TRUE(list.foundAll) << what;
        }
    }
}

TEST(Searches, CountingPastAFullListStopsWithinTheBudget)
{
    Words many;
    for (char a = 'A'; a <= 'Z'; ++a)
        for (char b = 'A'; b <= 'Z'; ++b)
            for (char c = 'A'; c <= 'Z'; ++c)
                many.push_back({a, b, c});
    LoadedLexicon big(many);
    // Enough to fill the list, not to read the rest of the graph.
    searchWorkLimit = 6000;
    // The graph shares its runs, so the words past the list are counted a
    // run at a time, in far less than reading them would cost.
    ResultList counted;
    EXPECT_EQ(runSearch(big.lexicon, PatternSearch, 0, 0, "???", counted), MaxWords);
    EXPECT_EQ(collect(counted), Words(many.begin(), many.begin() + MaxWords));
    EXPECT_TRUE(counted.foundAll);
    EXPECT_EQ(wordsOffered(counted), std::int64_t(many.size()));
    // A condition is tested word by word, so counting reads each word, and
    // the budget runs out: the first words stay, the count is a lower bound.
    SearchConditions shortWords;
    shortWords.maxLength = 3;
    ResultList first;
    EXPECT_EQ(runSearch(big.lexicon, PatternSearch, 0, 0, "???", first, shortWords), MaxWords);
    EXPECT_EQ(collect(first), Words(many.begin(), many.begin() + MaxWords));
    EXPECT_FALSE(first.foundAll);
    EXPECT_TRUE(listCut(first));
    // The longest may lie in the part not read: the search is refused whole.
    ResultList longest;
    EXPECT_EQ(runSearch(big.lexicon, PatternSearch, 1, 0, "???", longest), SearchRefused);
    EXPECT_EQ(resultCount(longest), 0);
    searchWorkLimit = SearchWorkLimit;
}

TEST(Searches, RunSearchChoosesAndSorts)
{
    ResultList list;
    EXPECT_EQ(runSearch(fixture(), 7, 1, 1, "C?T", list), 3); // unknown type: pattern, no small caps
    EXPECT_EQ(collect(list), (Words{"CAT", "COT", "CUT"}));
    ResultList sorted;
    runSearch(fixture(), BuildSearch, 1, 0, "AT?", sorted);
    EXPECT_EQ(collect(sorted), (Words{"ATE", "CAT", "EAT", "ETA", "TEA", "AA", "AB", "AD", "AT", "BA", "CT", "A", "B"}));
}

TEST(AnagramSearch, WalkAgreesWithTheWordTest)
{
    // The walk takes tiles as it goes down; acceptsWord refills a rack per word.
    // Both must report the same words with the same marking.
    for (const char* text : {"A?*", "*", "AB*", "?*?", "T*E", "A1", "A1*", "ZZ*", "???", "\xC9*", "E?A", "AET*", "TE*",
                             "?AT*", "EE*"}) {
        for (bool smallCaps : {false, true}) {
            AnagramPattern p(text);
            Words expected;
            forEachWord(fixture(), [&](const char* w) {
                char shown[WordBufferSize];
                if (acceptsWord(p, w, smallCaps, shown))
                    expected.emplace_back(shown);
            });
            if (std::string(text).find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ?") != std::string::npos) {
                EXPECT_EQ(anagram(text, smallCaps), expected) << text << " " << smallCaps;
            }
        }
    }
}

TEST(PatternSearch, GraphWalkAgreesWithTestingEachWord)
{
    // The general shape follows the graph with the compiled program's live
    // positions; it must add exactly the words that matching each word adds.
    const char* patterns[] = {"*", "*ING", "A*B", "C[AOU]T*", "?*", "*T*", "[^C]*", "CAT+", "*A+*", "[AB]*[AB]",
                              "\\<*\\>", "\\<\\>", "\\<A*", "*T\\>", "\\(C\\)*", "A\\(?\\)*", "\\(??\\)\\1",
                              "*$", "^*", "[A-C]?[S-T]*", "?[*]", "T[^A-Z]", "**A**", "B?*A", "\\>A",
                              // Back-references, where the matcher skips the splits whose lengths cannot add up.
                              "\\(*\\)\\1", "\\(*\\)\\(*\\)\\2\\1", "\\(*\\)\\(?\\)\\1\\2", "\\(?*\\)*\\1",
                              "\\(A*\\)B\\1", "\\(*\\)?\\1?", "*\\(??\\)*\\1*", "\\(*\\)\\(*\\)\\1*\\2",
                              // Edges and sets no word can pass once a letter is read, beside
                              // edges that every word passes at its start or end.
                              "*\\<\\>*", "*\\>A*", "A*\\<*", "?*[^A-Z]", "*[0-9]?", "*\\>*", "*\\<*", "*T\\>*"};
    for (const char* text : patterns) {
        std::unique_ptr<char[]> expression = patternToExpression(text);
        Words expected;
        std::string leading;
        for (const char* c = text; *c >= 'A' && *c <= 'Z'; ++c)
            leading += *c;
        if (compilePattern(expression.get()) == nullptr) {
            forEachWord(fixture(), [&](const char* w) {
                if (std::string(w).rfind(leading, 0) == 0 && matchPattern(w) != 0)
                    expected.emplace_back(w);
            });
        }
        EXPECT_EQ(pattern(text), expected) << text;
    }
}
