/*
 * Checks the word graph on small fixtures built by LoadedLexicon. lookupWord must accept only
 * whole stored words, matched by exact case, and find nothing in a default-constructed Lexicon or
 * in a file written from raw bytes. forEachWord must list words in sorted order, each word before
 * the words that extend it, whatever order the fixture was given in.
 */
#include "Fixtures.h"

#include "lexicon/WordGraph.h"

using namespace tessaro;
using namespace tessaro::test;

TEST(LookupWord, FollowsWholeWordsOnly)
{
    // The fixture has one-letter words and AB, so that a word is also tested as a prefix of
    // another word. The cases cover prefixes (CA), extensions (CATSX, DOGS), lowercase (cat) and
    // the empty string, and each of these must miss.
    LoadedLexicon fixture({"CAT", "CATS", "DOG", "AB", "A", "B"});
    struct Case {
        const char* word;
        bool found;
    } cases[] = {
        {"CAT", true}, {"CATS", true}, {"CA", false},   {"CATSX", false}, {"ZEBRA", false},
        {"cat", false}, {"A", true},   {"AB", true},    {"DOGS", false},  {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lookupWord(fixture.lexicon, c.word), c.found) << c.word;
}

TEST(LookupWord, EmptyAndUnloadedLexiconsHoldNothing)
{
    Lexicon unloaded;
    EXPECT_FALSE(lookupWord(unloaded, "A"));

    TempFolder folder;
    // The read must succeed, so that the miss below comes from the lexicon's contents and not from
    // a failed load.
    writeBytes(folder.file("empty.wgd"), rawLexicon({0, 0}, 2));
    Lexicon empty;
    Message message;
    ASSERT_TRUE(readLexiconFile(empty, folder.file("empty.wgd"), message));
    EXPECT_FALSE(lookupWord(empty, "A"));
}

TEST(ForEachWord, ListsInGraphOrderEachWordBeforeItsExtensions)
{
    // The words are given unsorted, so the expected list shows that the walk order comes from the
    // graph and not from insertion.
    LoadedLexicon fixture({"B", "AB", "A", "CAVE", "CATS", "CAT"});
    std::vector<std::string> words;
    forEachWord(fixture.lexicon, [&](const char* w) { words.emplace_back(w); });
    EXPECT_EQ(words, (std::vector<std::string>{"A", "AB", "B", "CAT", "CATS", "CAVE"}));
}
