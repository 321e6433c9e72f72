// Pages of an answer: in every order, one after another, they are the whole
// answer as a list without a limit gives it.
#include "Fixtures.h"

#include "search/Pages.h"

using namespace tessaro;
using namespace tessaro::test;
using Words = std::vector<std::string>;

namespace {

// Every string of two to five of the letters A to F: 9,324 words, so the
// answer to * has three pages, the last one part full.
Words manyWords()
{
    Words words;
        for (int length = 2; length <= 5; ++length) {
        std::string word(std::size_t(length), 'A');
        for (;;) {
            words.push_back(word);
            int i = length - 1;
            while (i >= 0 && word[std::size_t(i)] == 'F')
                word[std::size_t(i--)] = 'A';
            if (i < 0)
                break;
            ++word[std::size_t(i)];
        }
    }
    return words;
}

} // namespace

TEST(Pages, PagesTogetherAreTheWholeAnswerInEveryOrder)
{
    Words words = manyWords();
    ASSERT_GT(words.size(), std::size_t(MaxWords));
    LoadedLexicon loaded(words);
    for (std::int32_t sort : {SortByGraph, SortByLength, SortByProbability}) {
        for (const char* input : {"*", "?*E"}) {
            ResultList whole;
            whole.limit = NoWordLimit;
            runSearch(loaded.lexicon, PatternSearch, sort, 0, input, whole);
            Words expected = collect(whole);
            Words paged;
            for (std::int32_t page = 0;; ++page) {
                ResultList list;
                std::int32_t start = -1;
                runSearchPage(loaded.lexicon, PatternSearch, sort, 0, input, page, list, start);
                EXPECT_EQ(start, std::int32_t(paged.size())) << input << " page " << page;
                EXPECT_EQ(wordsOffered(list), std::int64_t(expected.size())) << input << " page " << page;
                EXPECT_LE(resultCount(list), MaxWords);
                if (resultCount(list) == 0)
                    break;
                for (const std::string& w : collect(list))
                    paged.push_back(w);
            }
            EXPECT_EQ(paged, expected) << input << " sort " << sort;
        }
    }
}
