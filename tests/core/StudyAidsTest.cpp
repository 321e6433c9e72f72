// Hooks, anagram counts and tile probability against plain scans of a fixture.
#include "Fixtures.h"

#include "lexicon/WordGraph.h"
#include "study/AnagramCount.h"
#include "study/Hooks.h"
#include "search/Searches.h"
#include "results/TileProbability.h"

#include <algorithm>
#include <set>

namespace tessaro::test {
namespace {

const std::vector<std::string> Words = {"AA", "AB", "ABA", "ACT", "ACTS", "AT", "BA", "BAA", "CARE", "CARED",
                                        "CARER", "CARES", "CAST", "CAT", "CATE", "CATS", "QI", "SCARE",
                                        "SCAT", "TA", "TACT", "ZA", "ZZZ"};

// The plain scan: which letters X make X+word (or word+X) one of the words.
LetterSet scanHooks(const std::set<std::string>& words, const std::string& word, bool front)
{
    LetterSet set = 0;
    for (char x = 'A'; x <= 'Z'; ++x)
        if (words.count(front ? std::string(1, x) + word : word + std::string(1, x)))
            set |= LetterSet(1) << (x - 'A');
    return set;
}

std::int32_t scanAnagrams(const std::set<std::string>& words, std::string word)
{
    std::sort(word.begin(), word.end());
    return std::int32_t(std::count_if(words.begin(), words.end(), [&](std::string w) {
        std::sort(w.begin(), w.end());
        return w == word;
    }));
}

TEST(StudyAids, HooksAndAnagramsMatchAPlainScan)
{
    LoadedLexicon fixture(Words);
    std::set<std::string> words(Words.begin(), Words.end());
    // Every word, plus strings that are no words, prefixes and over-long ones.
    std::vector<std::string> probes(Words.begin(), Words.end());
    for (std::string extra : {"A", "C", "CA", "CAR", "ARE", "Q", "XYZ", "TAC", "CARESS", "ZZ"})
        probes.push_back(extra);
    for (const std::string& word : probes) {
        SCOPED_TRACE(word);
        EXPECT_EQ(frontHooks(fixture.lexicon, word.c_str()), scanHooks(words, word, true));
        EXPECT_EQ(backHooks(fixture.lexicon, word.c_str()), scanHooks(words, word, false));
        EXPECT_EQ(anagramCount(fixture.lexicon, word.c_str()), scanAnagrams(words, word));
    }
}

TEST(StudyAids, HookedLineNotation)
{
    LoadedLexicon fixture(Words);
    const std::pair<const char*, const char*> cases[] = {
        {"CARE", "s CARE drs"}, {"QI", "- QI -"}, {"CAT", "s CAT es"}, {"A", "abtz A abt"},
        {"CaRE", "s CaRE drs"}, // a word shown with small caps keeps its face
        {"aa", "b aa -"},       // all of blanks: no capital, still the middle field
    };
    for (const auto& [word, line] : cases)
        EXPECT_EQ(hookedLine(fixture.lexicon, word), line);
}

TEST(StudyAids, AnagramsComeInGraphOrder)
{
    LoadedLexicon fixture(Words);
    std::vector<std::string> seen;
    EXPECT_EQ(forEachAnagram(fixture.lexicon, "tacs", [&](const char* w) { seen.emplace_back(w); }), 4);
    EXPECT_EQ(seen, (std::vector<std::string>{"ACTS", "CAST", "CATS", "SCAT"}));
    EXPECT_EQ(anagramCount(fixture.lexicon, "CA?S"), 0);
    EXPECT_EQ(anagramCount(fixture.lexicon, ""), 0);
}

TEST(StudyAids, EmptyLexiconHasNoHooksOrAnagrams)
{
    Lexicon empty;
    EXPECT_EQ(hooksOf(empty, "CAT").front, 0u);
    EXPECT_EQ(hooksOf(empty, "CAT").back, 0u);
    EXPECT_EQ(anagramCount(empty, "CAT"), 0);
}

// Worked by hand from the bag's counts: a letter needed n times with c tiles
// in the bag is drawn C(c, k) ways with k real tiles, the other n - k from
// the 2 blanks, over C(100, length) draws in all.
TEST(TileProbability, HandWorkedDraws)
{
    struct Case {
        const char* word;
        double draws;
        double allDraws;
    };
    const Case cases[] = {
        // Q(1) I(9): QI 1*9, Q and a blank 1*2, I and a blank 9*2, both blanks 1.
        {"QI", 9 + 2 + 18 + 1, 4950},
        // E(12) twice: EE C(12,2)=66, E? 12*2=24, ?? 1.
        {"EE", 66 + 24 + 1, 4950},
        // Z(1) three times: Z?? 1 (one Z, both blanks); ZZZ needs more blanks than there are.
        {"ZZ", 0 + 1 * 2 + 1, 4950},
        {"ZZZ", 1, 161700},
        {"ZZZZ", 0, 3921225},
        // C(2) A(9) T(6): CAT 2*9*6; a blank for C 9*6*2, for A 2*6*2, for T
        // 2*9*2; two blanks with T, A or C alone 6, 9, 2.
        {"CAT", 108 + 108 + 24 + 36 + 6 + 9 + 2, 161700},
        {"cat", 293, 161700},
        {"C?T", 0, 161700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(drawCount(c.word), c.draws);
        EXPECT_DOUBLE_EQ(drawProbability(c.word), c.draws / c.allDraws);
    }
}

TEST(TileProbability, ProbabilityOrder)
{
    std::vector<const char*> words = {"ZZZ", "QI", "CAT", "EE", "AE", "TAC"};
    std::sort(words.begin(), words.end(), moreProbable);
    // The threes first: CAT and TAC tie (byte order); ZZZ 1 of 161,700. Then
    // the twos: AE 9*12 + 9*2 + 12*2 + 1 = 151 of 4950; EE 91; QI 30.
    EXPECT_EQ(std::vector<std::string>(words.begin(), words.end()),
              (std::vector<std::string>{"CAT", "TAC", "ZZZ", "AE", "EE", "QI"}));
    EXPECT_GT(probabilityKey("AE"), probabilityKey("EE"));
}

// A list cut by its limit keeps the most probable of all the words found, not
// the first the walk met, and shows them most probable first.
TEST(TileProbability, CutListKeepsTheMostProbable)
{
    LoadedLexicon fixture(Words);
    std::vector<const char*> whole;
    for (const std::string& word : Words)
        whole.push_back(word.c_str());
    std::sort(whole.begin(), whole.end(), moreProbable);
    for (std::int32_t limit : {1, 5, 12, 100}) {
        ResultList list;
        list.limit = limit;
        ASSERT_NE(runSearch(fixture.lexicon, PatternSearch, SortByProbability, 0, "*", list), SearchRefused);
        std::size_t kept = std::min(whole.size(), std::size_t(limit));
        std::vector<std::string> expected(whole.begin(), whole.begin() + std::ptrdiff_t(kept));
        std::vector<std::string> shown;
        for (std::int32_t i = 0; i < resultCount(list); ++i)
            shown.emplace_back(wordAt(list, i));
        EXPECT_EQ(shown, expected) << limit;
        EXPECT_EQ(wordsOffered(list), std::int64_t(Words.size())) << limit;
    }
}

} // namespace
} // namespace tessaro::test
