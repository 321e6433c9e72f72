// Alphagram rows: each row's words are exactly the anagrams of its letters
// among the list's words, and the rows follow the list's order.
#include "Fixtures.h"

#include "search/Searches.h"
#include "study/Alphagrams.h"

#include <algorithm>
#include <set>

using namespace tessaro;
using namespace tessaro::test;
using Words = std::vector<std::string>;

namespace {

const Words Fixture = {"ACT", "AE", "AEINRST", "ANESTRI", "CAT", "EA", "NASTIER", "RATINES", "RETAINS", "STAINER",
                       "TA", "TAC", "TEA", "EAT", "ETA", "AT"};

Words rowWords(const AlphagramRow& row) { return Words(row.words.begin(), row.words.end()); }

} // namespace

TEST(Alphagrams, LettersInOrderAsCapitals)
{
    struct Case {
        const char* word;
        const char* alphagram;
    } cases[] = {{"RETAINS", "AEINRST"}, {"cAt", "ACT"}, {"A", "A"}, {"", ""}, {"ZZA", "AZZ"}};
    for (const Case& c : cases)
        EXPECT_EQ(alphagramOf(c.word), c.alphagram) << c.word;
}

// Each row of a build's answer holds exactly what an anagram search of the
// row's letters finds: every word of those letters, no other.
TEST(Alphagrams, RowsAreTheAnagramAnswers)
{
    LoadedLexicon loaded(Fixture);
    for (int sort : {0, 1, 2}) {
        ResultList built;
        runSearch(loaded.lexicon, 2, sort, 0, "RETAINSC", built);
        std::vector<AlphagramRow> rows = alphagramRows(built);
        std::set<std::string> seen;
        std::size_t words = 0;
        for (const AlphagramRow& row : rows) {
            EXPECT_TRUE(seen.insert(row.alphagram).second) << row.alphagram << " has two rows";
            ResultList anagrams;
            searchAnagram(loaded.lexicon, row.alphagram.c_str(), anagrams, 0);
            Words expected = collect(anagrams);
            Words got = rowWords(row);
            std::sort(expected.begin(), expected.end());
            std::sort(got.begin(), got.end());
            EXPECT_EQ(got, expected) << row.alphagram << " sort " << sort;
            words += row.words.size();
        }
        EXPECT_EQ(words, std::size_t(resultCount(built))) << "every word in one row, sort " << sort;
    }
}

// The rows come in the order of their first words, so a list's order (here
// longest first) is the rows' order, and within a row the list's order holds.
TEST(Alphagrams, RowsFollowTheListOrder)
{
    LoadedLexicon loaded(Fixture);
    ResultList list;
    runSearch(loaded.lexicon, 2, 1, 0, "RETAINSC", list);
    std::vector<AlphagramRow> rows = alphagramRows(list);
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows[0].alphagram, "AEINRST");
    EXPECT_EQ(rowWords(rows[0]), (Words{"AEINRST", "ANESTRI", "NASTIER", "RATINES", "RETAINS", "STAINER"}));
    std::size_t previousLength = 100;
    for (const AlphagramRow& row : rows) {
        EXPECT_LE(row.alphagram.size(), previousLength) << row.alphagram;
        previousLength = row.alphagram.size();
    }
}
