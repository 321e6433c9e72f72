// The probability order weighs words exactly, however long, and a list that
// keeps the most probable words weighs each once and stays within the search's
// budget, its sorting included.
#include "Fixtures.h"

#include "results/TileProbability.h"
#include "search/SearchWork.h"
#include "search/Searches.h"

#include <algorithm>
#include <array>
#include <cstring>

using namespace tessaro;
using namespace tessaro::test;
using Words = std::vector<std::string>;

namespace {

// C(100, n), worked out here on its own.
DrawCount allDraws(int tiles)
{
    std::array<DrawCount, BagSize + 1> row{};
    row[0] = 1;
    for (int n = 1; n <= BagSize; ++n)
        for (int k = n; k > 0; --k)
            row[std::size_t(k)] += row[std::size_t(k - 1)];
    return row[std::size_t(tiles)];
}

int sign(std::int32_t value) { return (value > 0) - (value < 0); }

// Words of two to five letters from a few common and a few rare ones, in an
// order that is neither alphabetical nor probable: thousands of them, with
// many equally probable (every anagram of a word is).
Words scrambledWords()
{
    const char letters[] = "AEQZST";
    Words words;
    for (int length = 2; length <= 5; ++length) {
        int combinations = 1;
        for (int k = 0; k < length; ++k)
            combinations *= 6;
        for (int n = 0; n < combinations; ++n) {
            std::string word;
            for (int k = 0, rest = (n * 7919) % combinations; k < length; ++k, rest /= 6)
                word += letters[rest % 6];
            words.push_back(word);
        }
    }
    return words;
}

Words mostProbableFirst(Words words)
{
    std::sort(words.begin(), words.end(),
              [](const std::string& a, const std::string& b) { return moreProbable(a.c_str(), b.c_str()); });
    return words;
}

} // namespace

// Words of different lengths can be exactly as probable: their fractions of
// all draws are compared whole, never rounded. The order players study with
// still puts the longer word first, and weighs only words of one length.
TEST(ProbabilityOrder, OddsAreWeighedWholeAndTheOrderGroupsByLength)
{
    struct Case {
        const char* a;
        const char* b;
        int odds;  // the sign of compareOdds(a, b)
        int order; // the sign of compareProbability(a, b)
    } cases[] = {
        // Both 20736 / 2,116,232,886,845.
        {"UNDISCUSSIBLE", "THOROUGHNESSES", 0, 1},
        // Both 432 / 5,579,159,428,955.
        {"FRIENDLESSNESSES", "CONCUPISCENCES", 0, -1},
        {"THOROUGHNESSES", "CONCUPISCENCES", -1, -1},
        {"CONCUPISCENCES", "UNDISCUSSIBLE", 1, -1},
        // 30 / 4,950 against 293 / 161,700: QI is the more probable, CAT the
        // longer.
        {"QI", "CAT", -1, 1},
        // Anagrams tie, and go in byte order.
        {"CAT", "TAC", 0, -1},
        {"ACT", "CAT", 0, -1},
        // Never drawn: fewer than any drawn word, and the last of its length.
        {"ZZZZ", "QI", 1, -1},
        {"ZZZZ", "QUIZ", 1, 1},
        {"ZZZZ", "C?T", 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " " + c.b);
        EXPECT_EQ(sign(compareOdds(drawOdds(c.a), drawOdds(c.b))), c.odds);
        EXPECT_EQ(sign(compareOdds(drawOdds(c.b), drawOdds(c.a))), -c.odds);
        EXPECT_EQ(sign(compareProbability(c.a, c.b)), c.order);
        EXPECT_EQ(sign(compareProbability(c.b, c.a)), -c.order);
        EXPECT_EQ(moreProbable(c.a, c.b), c.order < 0);
    }

    LoadedLexicon tied({"UNDISCUSSIBLE", "THOROUGHNESSES", "FRIENDLESSNESSES", "CONCUPISCENCES", "QI"});
    const Words order = {"FRIENDLESSNESSES", "THOROUGHNESSES", "CONCUPISCENCES", "UNDISCUSSIBLE", "QI"};
    for (std::int32_t limit : {1, 2, 3, 4, 5, NoWordLimit}) {
        ResultList list;
        list.limit = limit;
        ASSERT_NE(runSearch(tied.lexicon, PatternSearch, SortByProbability, 0, "*", list), SearchRefused);
        std::size_t kept = std::min(order.size(), std::size_t(limit));
        EXPECT_EQ(collect(list), Words(order.begin(), order.begin() + std::ptrdiff_t(kept))) << limit;
    }
}

// The order against a plain one worked out from the draw counts alone:
// longest first, then most draws (words of one length share their number of
// all draws), then bytes; and a capped list keeps the start of that order, so
// that a long word is never cut for a more probable short one.
TEST(ProbabilityOrder, MatchesAPlainOrderByLengthThenDraws)
{
    Words words = scrambledWords();
    for (const char* longer : {"SEAQUAKES", "ZEST", "QATS", "ETAS", "TEAS", "SATE"})
        words.push_back(longer);
    Words plain = words;
    std::sort(plain.begin(), plain.end(), [](const std::string& a, const std::string& b) {
        if (a.size() != b.size())
            return a.size() > b.size();
        DrawCount drawsA = exactDrawCount(a.c_str()), drawsB = exactDrawCount(b.c_str());
        if (drawsA != drawsB)
            return drawsA > drawsB;
        return a < b;
    });
    plain.erase(std::unique(plain.begin(), plain.end()), plain.end());
    ASSERT_EQ(plain.front(), "SEAQUAKES");

    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    LoadedLexicon loaded(words);
    for (std::int32_t limit : {1, 2, 50, MaxWords, NoWordLimit}) {
        SCOPED_TRACE(limit);
        ResultList list;
        list.limit = limit;
        ASSERT_NE(runSearch(loaded.lexicon, PatternSearch, SortByProbability, 0, "*", list), SearchRefused);
        std::size_t kept = std::min(plain.size(), std::size_t(limit));
        EXPECT_EQ(collect(list), Words(plain.begin(), plain.begin() + std::ptrdiff_t(kept)));
    }
}

// Words of 18 letters or more have counts, and all draws of their length,
// past 64 bits: the cross-multiplication there must carry exactly.
TEST(ProbabilityOrder, LongWordsAreWeighedExactly)
{
    // 12 E and 6 A: none, one or two of them left to the blanks.
    EXPECT_EQ(exactDrawCount("AAAAAAEEEEEEEEEEEE"), DrawCount(84 + 2 * (12 * 84 + 126) + (66 * 84 + 12 * 126 + 126)));
    EXPECT_EQ(drawCount("AAAAAAEEEEEEEEEEEE"), 9534.0);

    struct Case {
        DrawOdds a;
        DrawOdds b;
        int order;
    } cases[] = {
        // Every draw of either length: both certain.
        {{allDraws(50), 50}, {allDraws(20), 20}, 0},
        {{allDraws(50), 50}, {allDraws(80), 80}, 0},
        // One draw short of every draw, against certainty and against one
        // short of the fewer draws of 49 tiles.
        {{allDraws(50) - 1, 50}, {allDraws(20), 20}, 1},
        {{allDraws(50) - 1, 50}, {allDraws(49) - 1, 49}, -1},
        {{allDraws(50) / 2, 50}, {allDraws(30) / 2, 30}, 0},
        {{allDraws(50) / 2 + 1, 50}, {allDraws(30) / 2, 30}, -1},
        // A count of more than 64 bits against a short one's.
        {{allDraws(40) / 3, 40}, {allDraws(2) / 3, 2}, 0},
        {{allDraws(40) / 3 - 1, 40}, {allDraws(2) / 3, 2}, 1},
        // One draw of the most there are, of 50 tiles.
        {{1, 50}, {1, 51}, 1},
        {{1, 50}, {1, 20}, 1},
        {{1, 18}, {1, 17}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a.tiles) + " " + std::to_string(c.b.tiles));
        EXPECT_EQ(sign(compareOdds(c.a, c.b)), c.order);
        EXPECT_EQ(sign(compareOdds(c.b, c.a)), -c.order);
    }
}

// A list that keeps the most probable words weighs each word it is offered
// once, however often it lets the worst go, and keeps exactly the most
// probable ones.
TEST(ProbabilityOrder, AFullListWeighsEachWordOnce)
{
    static std::int64_t weighed = 0;
    const KeyedOrder counted{ProbabilityOrder.keySize,
                             [](const char* word, unsigned char* key) {
                                 ++weighed;
                                 ProbabilityOrder.weigh(word, key);
                             },
                             ProbabilityOrder.compare, ProbabilityOrder.weighWork};
    const Words offered = scrambledWords();
    const Words whole = mostProbableFirst(offered);
    for (std::int32_t limit : {1, 7, 100, 999, 5000, NoWordLimit}) {
        SCOPED_TRACE(limit);
        weighed = 0;
        ResultList list;
        list.limit = limit;
        list.keepFirst = compareProbability;
        list.keyed = &counted;
        for (const std::string& word : offered)
            addWord(list, word.c_str());
        sortByProbability(list);
        EXPECT_EQ(weighed, std::int64_t(offered.size()));
        std::size_t kept = std::min(whole.size(), std::size_t(limit));
        EXPECT_EQ(collect(list), Words(whole.begin(), whole.begin() + std::ptrdiff_t(kept)));
        EXPECT_EQ(wordsOffered(list), std::int64_t(offered.size()));
    }
}

// The order's work is the search's: a budget that covers the walk alone
// refuses a search whose answer must still be weighed and sorted, and exactly
// the work the whole search needs lets it finish.
TEST(ProbabilityOrder, OrderingSpendsFromTheSearchBudget)
{
    LoadedLexicon loaded(scrambledWords());
    struct Limit {
        std::uint64_t saved = searchWorkLimit;
        explicit Limit(std::uint64_t units) { searchWorkLimit = units; }
        ~Limit() { searchWorkLimit = saved; }
    };
    struct Case {
        SearchType type;
        const char* text;
        std::int32_t limit;
    } cases[] = {
        {PatternSearch, "*", MaxWords},
        {PatternSearch, "*", NoWordLimit},
        {PatternSearch, "?*\\(?\\)*\\1*", 10},
        {BuildSearch, "?????", MaxWords},
        {AnagramSearch, "E*", 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // In graph order a list without a limit offers each word once and
        // counts nothing at once: the walk the probability order makes too.
        ResultList graph;
        graph.limit = NoWordLimit;
        std::int32_t found = runSearch(loaded.lexicon, c.type, SortByGraph, 0, c.text, graph);
        ASSERT_GT(found, c.limit == NoWordLimit ? 0 : c.limit);
        const std::uint64_t walk = searchWork.spent;

        const std::int32_t kept = std::min(found, c.limit);
        ResultList whole;
        whole.limit = c.limit;
        ASSERT_EQ(runSearch(loaded.lexicon, c.type, SortByProbability, 0, c.text, whole), kept);
        ASSERT_EQ(wordsOffered(whole), found);
        const std::uint64_t needed = searchWork.spent;
        EXPECT_GT(needed, walk);
        {
            Limit walkOnly(walk);
            ResultList list;
            list.limit = c.limit;
            EXPECT_EQ(runSearch(loaded.lexicon, c.type, SortByProbability, 0, c.text, list), SearchRefused);
            EXPECT_EQ(resultCount(list), 0);
        }
        {
            Limit tooLittle(needed - 1);
            ResultList list;
            list.limit = c.limit;
            EXPECT_EQ(runSearch(loaded.lexicon, c.type, SortByProbability, 0, c.text, list), SearchRefused);
            EXPECT_EQ(resultCount(list), 0);
        }
        {
            Limit enough(needed);
            ResultList list;
            list.limit = c.limit;
            EXPECT_EQ(runSearch(loaded.lexicon, c.type, SortByProbability, 0, c.text, list), kept);
            EXPECT_EQ(collect(list), collect(whole));
        }
    }
}
