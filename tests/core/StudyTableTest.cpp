// Probability ranks and anagram numbers of every word, and the study
// conditions built on them, against plain scans of a fixture.
#include "Fixtures.h"

#include "lexicon/WordGraph.h"
#include "results/TileProbability.h"
#include "search/Searches.h"
#include "study/AnagramCount.h"
#include "study/StudyTable.h"

#include <algorithm>
#include <map>

using namespace tessaro;
using namespace tessaro::test;
using Words = std::vector<std::string>;

namespace {

const Words Fixture = {"AA", "AE", "QI", "ZA", "XU", "EA", "TEA", "EAT", "ETA", "ATE", "ZZZ", "CAT", "ACT", "TAC",
                       "QUA", "JAB", "RETAINS", "NASTIER", "STAINER", "AEINRST", "JUKEBOX", "ZYZZYVA"};

// Whether the rack's tiles (no blanks) spell the word.
bool buildable(const std::string& word, std::string rack)
{
    for (char c : word) {
        std::size_t at = rack.find(c);
        if (at == std::string::npos)
            return false;
        rack.erase(at, 1);
    }
    return true;
}

Words allWords(const Lexicon& lexicon)
{
    Words words;
    forEachWord(lexicon, [&](const char* w) { words.emplace_back(w); });
    return words;
}

} // namespace

// Of the two-letter words AE and EA lead (an A and an E: the likeliest pair
// of the fixture's), equally probable and so in byte order; ZZZ, one Z and
// both blanks, is the least probable three.
TEST(StudyTable, RanksAreUniqueAndRunOneToNPerLength)
{
    LoadedLexicon loaded(Fixture);
    std::map<std::size_t, Words> byLength;
    for (const std::string& w : allWords(loaded.lexicon))
        byLength[w.size()].push_back(w);
    for (auto& [length, words] : byLength) {
        // The plain order: every pair compared by the probability order.
        std::sort(words.begin(), words.end(),
                  [](const std::string& a, const std::string& b) { return moreProbable(a.c_str(), b.c_str()); });
        for (std::size_t i = 0; i < words.size(); ++i)
            EXPECT_EQ(probabilityRank(loaded.lexicon, words[i].c_str()), std::int32_t(i + 1))
                << words[i] << " of length " << length;
    }
    EXPECT_EQ(probabilityRank(loaded.lexicon, "AE"), 1);
    EXPECT_EQ(probabilityRank(loaded.lexicon, "EA"), 2) << "equally probable: byte order";
    EXPECT_EQ(probabilityRank(loaded.lexicon, "ea"), 2) << "small caps are the same letters";
    EXPECT_EQ(probabilityRank(loaded.lexicon, "ZZZ"), 10) << "the least probable of the ten threes";
    EXPECT_EQ(probabilityRank(loaded.lexicon, "DOG"), 0) << "not a word";
}

TEST(StudyTable, AnagramNumbersAreTheAnagramCounts)
{
    LoadedLexicon loaded(Fixture);
    const StudyTable& table = studyTable(loaded.lexicon);
    for (const std::string& w : allWords(loaded.lexicon)) {
        std::int32_t number = wordNumber(table, w.c_str());
        ASSERT_GE(number, 0) << w;
        EXPECT_EQ(table.anagrams[std::size_t(number)], anagramCount(loaded.lexicon, w.c_str())) << w;
    }
}

// Each study condition against a plain scan of every word.
TEST(StudyTable, StudyConditionsKeepExactlyTheWordsAPlainScanKeeps)
{
    LoadedLexicon loaded(Fixture);
    struct Case {
        const char* name;
        StudyConditions study;
        int minLength;
        int maxLength;
    } cases[] = {
        {"top two of each length", {0, 2, 0, 0}, 0, 0},
        {"ranks 2 to 3 of the threes", {2, 3, 0, 0}, 3, 3},
        {"two anagrams or more", {0, 0, 2, 0}, 0, 0},
        {"words alone", {0, 0, 0, 1}, 0, 0},
        {"sevens ranked 1 to 2 with at least 3 anagrams", {1, 2, 3, 0}, 7, 7},
    };
    for (const Case& c : cases) {
        StudyWordTest test(loaded.lexicon, c.study);
        SearchConditions conditions;
        conditions.minLength = c.minLength;
        conditions.maxLength = c.maxLength;
        conditions.wordTest = &test;
        for (const char* input : {"*", "???", "???????"}) {
            ResultList list;
            searchPattern(loaded.lexicon, input, list, conditions);
            Words expected;
            for (const std::string& w : allWords(loaded.lexicon)) {
                int length = int(w.size());
                bool shape = std::string(input) == "*" || std::size_t(length) == std::strlen(input);
                std::int32_t rank = probabilityRank(loaded.lexicon, w.c_str());
                std::int32_t anagrams = anagramCount(loaded.lexicon, w.c_str());
                if (shape && length >= c.minLength && (c.maxLength == 0 || length <= c.maxLength)
                    && rank >= c.study.minRank && (c.study.maxRank == 0 || rank <= c.study.maxRank)
                    && anagrams >= c.study.minAnagrams && (c.study.maxAnagrams == 0 || anagrams <= c.study.maxAnagrams))
                    expected.push_back(w);
            }
            EXPECT_EQ(collect(list), expected) << c.name << ", " << input;
            EXPECT_EQ(wordsOffered(list), std::int64_t(expected.size())) << c.name << ", " << input;
        }
        // A build of the rack meets the same test where each word ends.
        ResultList built;
        searchBuild(loaded.lexicon, "RETAINSC", built, 0, conditions);
        Words expected;
        ResultList every;
        searchPattern(loaded.lexicon, "*", every, conditions);
        for (const std::string& w : collect(every))
            if (buildable(w, "RETAINSC"))
                expected.push_back(w);
        Words got = collect(built);
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, expected) << c.name << ", build";
    }
}
