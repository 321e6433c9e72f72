// The shipped lexicons against the game list they are made from: a player's
// judge must accept the words played most and refuse what no game list has.
#include "lexicon/DictionarySource.h"
#include "lexicon/LexiconCatalogue.h"
#include "lexicon/LexiconFile.h"
#include "lexicon/WordGraph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

using namespace tessaro;

namespace {

// A failed read uses EXPECT rather than ASSERT, because gtest's ASSERT only works in functions
// returning void. The set then holds whatever was read, and the suite's comparisons report the
// gap.
std::set<std::string> wordsOf(const std::string& file)
{
    Lexicon lexicon;
    Message message{};
    EXPECT_TRUE(readLexiconFile(lexicon, std::string(TESSARO_LEXICON_FOLDER) + "/" + file, message)) << file;
    std::set<std::string> words;
    forEachWord(lexicon, [&](const char* word) { words.insert(word); });
    return words;
}

// The game list as fetched, upper-cased as the compiler folds it.
std::set<std::string> gameList()
{
    // If the file fails to open, getline fails at once and the set comes back empty. The size
    // check in the first test catches that, where an equality test alone could not.
    std::ifstream in(TESSARO_GAME_LIST);
    std::set<std::string> words;
    std::string line;
    while (std::getline(in, line)) {
        // Strips the carriage return of CRLF lines, so that "CAT\r" matches CAT in the lexicon.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // The cast to unsigned char keeps std::toupper away from negative char values, which it
        // may not take.
        std::transform(line.begin(), line.end(), line.begin(), [](unsigned char c) { return char(std::toupper(c)); });
        if (!line.empty())
            words.insert(line);
    }
    return words;
}

// std::includes needs both ranges sorted the same way; std::set iteration gives that.
bool includes(const std::set<std::string>& whole, const std::set<std::string>& part)
{
    return std::includes(whole.begin(), whole.end(), part.begin(), part.end());
}

class ShippedLexicons : public testing::Test {
protected:
    // Reads the four word sets once for the whole suite and shares them through static pointers,
    // since each lexicon holds hundreds of thousands of words. TearDownTestSuite frees them.
    static void SetUpTestSuite()
    {
        usa = new std::set<std::string>(wordsOf("NA.wgd"));
        uk = new std::set<std::string>(wordsOf("UK.wgd"));
        both = new std::set<std::string>(wordsOf("UKNA.wgd"));
        game = new std::set<std::string>(gameList());
    }
    static void TearDownTestSuite()
    {
        delete usa;
        delete uk;
        delete both;
        delete game;
    }
    static std::set<std::string>* usa;
    static std::set<std::string>* uk;
    static std::set<std::string>* both;
    static std::set<std::string>* game;
};
std::set<std::string>* ShippedLexicons::usa;
std::set<std::string>* ShippedLexicons::uk;
std::set<std::string>* ShippedLexicons::both;
std::set<std::string>* ShippedLexicons::game;

TEST_F(ShippedLexicons, UsaAndUkIsTheWholeGameListAndNothingMore)
{
    ASSERT_GT(game->size(), 250000u);
    EXPECT_EQ(*both, *game);
}

TEST_F(ShippedLexicons, UsaAndUkHoldsEveryWordOfTheOtherTwoWhichDiffer)
{
    EXPECT_TRUE(includes(*both, *usa));
    EXPECT_TRUE(includes(*both, *uk));
    EXPECT_NE(*usa, *uk);
    EXPECT_LT(usa->size(), both->size());
    EXPECT_LT(uk->size(), both->size());
    // Each side loses only its other side's spellings: a few per cent at most.
    EXPECT_GT(usa->size(), both->size() * 95 / 100);
    EXPECT_GT(uk->size(), both->size() * 95 / 100);
}

TEST_F(ShippedLexicons, SpellingsOfOneSideAreMissingFromTheOther)
{
    struct Case {
        const char* word;
        bool inUsa;
        bool inUk;
    };
    // REALIZE is expected on both sides, so only the -ISE form marks the UK list here.
    const Case cases[] = {
        {"COLOUR", false, true}, {"CENTRE", false, true}, {"REALISE", false, true},
        {"COLOR", true, false},  {"CENTER", true, false}, {"REALIZE", true, true},
        {"CAT", true, true},     {"QI", true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(usa->count(c.word) == 1, c.inUsa) << c.word;
        EXPECT_EQ(uk->count(c.word) == 1, c.inUk) << c.word;
        EXPECT_EQ(both->count(c.word), 1u) << c.word;
    }
}

TEST_F(ShippedLexicons, TwoLetterWordsOfGamesAreWordsAndSpellingScrapsAreNot)
{
    std::vector<std::string> twos;
    for (const std::string& word : *game)
        if (word.size() == 2)
            twos.push_back(word);
    EXPECT_GE(twos.size(), 100u);
    // These common plays must appear among the game list's own two-letter words before the
    // lexicons are checked against that list.
    for (const char* played : {"AA", "AB", "AE", "AL", "AR", "AW", "AY", "BO", "ED", "EL", "LI", "MO", "OE", "OP", "OS",
                               "QI", "ZA", "XU", "JO"})
        EXPECT_NE(std::find(twos.begin(), twos.end(), played), twos.end()) << played;
    for (const std::set<std::string>* lexicon : {usa, uk, both}) {
        for (const std::string& word : twos)
            EXPECT_EQ(lexicon->count(word), 1u) << word;
        // Every lexicon must refuse these letter pairs and every single letter A to Z.
        for (const char* scrap : {"BS", "CS", "DS", "KB", "LM", "LN", "LX", "MB", "MF", "QS", "SS", "ZS"})
            EXPECT_EQ(lexicon->count(scrap), 0u) << scrap;
        for (char letter = 'A'; letter <= 'Z'; ++letter)
            EXPECT_EQ(lexicon->count(std::string(1, letter)), 0u) << letter;
    }
}

// The source line tells a shipped file by its title: a shipped file whose
// title the build wrote otherwise would be shown to a club as the player's own.
TEST(ShippedSources, EachShippedFileIsNamedAsTheOpenListItComesFrom)
{
    // Reads only each shipped file's header; the expected line joins the dictionary's name, the
    // shipped word list's name and the fixed disclaimer.
    for (DictionaryKind kind = FirstKind; kind <= LastKind; ++kind) {
        LexiconHeader header{};
        ASSERT_TRUE(readLexiconHeader(std::string(TESSARO_LEXICON_FOLDER) + "/" + lexiconFileName(kind), header));
        EXPECT_EQ(dictionarySourceLine(dictionaryName(kind), header),
                  std::string(dictionaryName(kind)) + " \u2014 from " + shippedWordListName() +
                      " (an open word list, not an official tournament list)");
    }
}

} // namespace
