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
        {"AB\xC3\x89" "CD", {"AB", "CD"}},
        {std::string("A\0B", 3), {"A", "B"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gatherPlayWords(c.text), c.words) << c.text;
}

TEST(PlayWords, AtMostTwentyWords)
{
    std::string text;
    for (int i = 0; i < 21; ++i)
        text += std::string(1, char('A' + i)) + " ";
    Words words = gatherPlayWords(text);
    ASSERT_EQ(words.size(), 20u);
    EXPECT_EQ(words.front(), "A");
    EXPECT_EQ(words.back(), "T");
}
