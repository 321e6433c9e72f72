#include "lexicon/PlayWords.h"

#include <gtest/gtest.h>

using namespace tessaro;
using Words = std::vector<std::string>;

TEST(PlayWords, MaximalRunsOfCapitals)
{
    struct Case {
        std::string text;
        Words words;
    } cases[] = {
        {"CAT,DOG", {"CAT", "DOG"}},
        {"CAT   DOG ", {"CAT", "DOG"}},
        {"CAT\nDOG", {"CAT", "DOG"}},
        {"123 !?", {}},
        {"", {}},
        {"caT", {"T"}},
        {std::string("A\0B", 3), {"A", "B"}},
        // A letter outside A to Z, in UTF-8 or Latin-1, stays in its word.
        {"R\xC3\x89SUM\xC3\x89", {"R\xC3\x89SUM\xC3\x89"}},
        {"D\xC9J\xC0 VU", {"D\xC9J\xC0", "VU"}},
        {"CAT\x1A" "DOG", {"CAT\x1A" "DOG"}},
        // Alone, with no capital to join, such characters separate nothing.
        {"CAT \xE2\x80\x94 DOG \xC3\x89", {"CAT", "DOG"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gatherPlayWords(c.text), c.words) << c.text;
}

TEST(PlayWords, TwentyWordsJudgeAndTwentyOneAreRefused)
{
    auto play = [](int count) {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += std::string(1, char('A' + i)) + " ";
        return gatherPlayWords(text);
    };
    Words twenty = play(20);
    ASSERT_EQ(twenty.size(), 20u);
    EXPECT_EQ(twenty.back(), "T");
    EXPECT_FALSE(isTooLongPlay(twenty));
    // Gathering stops one word past the limit, however long the text.
    for (int count : {21, 26}) {
        Words words = play(count);
        EXPECT_EQ(words.size(), 21u) << count;
        EXPECT_TRUE(isTooLongPlay(words)) << count;
    }
}
