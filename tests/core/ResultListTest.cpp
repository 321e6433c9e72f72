/*
 * Tests the word store behind search results. A StringPool hands out bytes from fixed-size chunks,
 * and a ResultList copies each offered word into its pool and keeps them by index. Words go in
 * through addWord, which either keeps a word, refuses it, hands it to a sink, or, with keepFirst
 * set, keeps only the best words so far; sortByLength then puts them in their final order. The
 * counting texts read what the list recorded: how many words it was offered, how many it counted
 * past its limit, and whether the search found them all.
 */
#include "results/ListCounting.h"
#include "results/ResultList.h"
#include "results/WordCount.h"

#include <algorithm>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tessaro;

namespace {

// Copies the words out in list order, index 0 to resultCount, so that whole lists compare with
// EXPECT_EQ; the pointers wordAt gives are not kept.
std::vector<std::string> words(const ResultList& list)
{
    std::vector<std::string> out;
    for (std::int32_t i = 0; i < resultCount(list); ++i)
        out.emplace_back(wordAt(list, i));
    return out;
}

// Offers each word in turn through addWord and ignores what it returns, so refusals and sinks act
// as they would during a search.
void addAll(ResultList& list, const std::vector<std::string>& ws)
{
    for (const auto& w : ws)
        addWord(list, w.c_str());
}

} // namespace

TEST(StringPool, ServesFromChunksBackToBack)
{
    StringPool pool(4096);
    EXPECT_EQ(pool.chunks.count, 0);
    // 4000 then 96 bytes fill the 4096-byte chunk exactly: the second piece starts where the first
    // ends and nothing is left, yet no second chunk is opened until the next request.
    unsigned char* a = allocate(pool, 4000);
    unsigned char* b = allocate(pool, 96);
    EXPECT_EQ(b, a + 4000);
    EXPECT_EQ(pool.bytesLeft, 0u);
    EXPECT_EQ(pool.chunks.count, 1);
    // The chunk list gets its room with the first chunk, not when the pool is made.
    EXPECT_EQ(pool.chunks.capacity, StringPool::ChunkListGrowth);
    // One byte more, with none left, opens a second chunk.
    allocate(pool, 1);
    EXPECT_EQ(pool.chunks.count, 2);

    StringPool small(8);
    allocate(small, 5); // 3 bytes left
    // The 3 bytes left cannot hold 4, so a fresh chunk is opened and the piece starts at its
    // beginning; the old remainder is given up, leaving 8 - 4 = 4 bytes.
    unsigned char* fresh = allocate(small, 4);
    EXPECT_EQ(small.chunks.count, 2);
    EXPECT_EQ(fresh, small.chunks.entries[1]);
    EXPECT_EQ(small.bytesLeft, 4u);

    StringPool exact(16);
    // A request of exactly the chunk size fits in one chunk rather than counting as oversize.
    allocate(exact, 16);
    EXPECT_EQ(exact.chunks.count, 1);
    EXPECT_EQ(exact.bytesLeft, 0u);
}

TEST(StringPool, OversizeRequestGetsABlockOfItsOwn)
{
    StringPool pool(8);
    unsigned char* first = allocate(pool, 4);
    // 100 bytes exceed the 8-byte chunk size, so they get a block of their own, listed among the
    // chunks, while the first chunk's 4 remaining bytes stay in use.
    unsigned char* big = allocate(pool, 100);
    for (int i = 0; i < 100; ++i)
        big[i] = 0xAB; // must be writable through its whole size
    unsigned char* next = allocate(pool, 4);
    EXPECT_EQ(next, first + 4) << "the current chunk stays current";
    EXPECT_EQ(pool.chunks.count, 2);
}

TEST(StringPool, ChunkListGrowsAndReleaseStartsAfresh)
{
    StringPool pool(1);
    std::vector<unsigned char*> pieces;
    // With one-byte chunks every allocation opens a chunk, so 1025 chunks force the chunk list
    // past its first capacity; each piece is stamped so the later check shows the growth lost none
    // of them.
    for (int i = 0; i < 1025; ++i) {
        pieces.push_back(allocate(pool, 1));
        *pieces.back() = static_cast<unsigned char>(i);
    }
    EXPECT_EQ(pool.chunks.capacity, 2048);
    for (int i = 0; i < 1025; ++i)
        EXPECT_EQ(*pieces[i], static_cast<unsigned char>(i));
    // releaseAll frees every chunk and sets count, capacity and bytes left to zero, after which
    // the pool works as new.
    releaseAll(pool);
    EXPECT_EQ(pool.chunks.count, 0);
    EXPECT_EQ(pool.chunks.capacity, 0);
    EXPECT_EQ(pool.bytesLeft, 0u);
    releaseAll(pool); // on an empty pool: nothing
    allocate(pool, 1);
    EXPECT_EQ(pool.chunks.count, 1);
}

TEST(ResultList, AddsCopiesInOrderUpToTheLimit)
{
    // A list that was never added to holds no words array and no chunk; both come with the first
    // word.
    ResultList empty;
    EXPECT_EQ(empty.words, nullptr);
    EXPECT_EQ(empty.pool.chunks.count, 0);

    ResultList list;
    char buffer[8] = "CAT";
    // addWord copies the word, so changing the buffer afterwards leaves the stored CAT intact; it
    // returns the new word's index.
    EXPECT_EQ(addWord(list, buffer), 0);
    buffer[0] = 'B';
    EXPECT_EQ(addWord(list, buffer), 1);
    EXPECT_EQ(words(list), (std::vector<std::string>{"CAT", "BAT"}));

    for (int i = 2; i < MaxWords; ++i)
        ASSERT_EQ(addWord(list, "W"), i);
    // At the default limit, MaxWords, the next word is refused with -1 and counted in refused,
    // while the words already held stay in place.
    EXPECT_EQ(addWord(list, "X"), -1);
    EXPECT_EQ(resultCount(list), MaxWords);
    EXPECT_EQ(list.refused, 1);
    EXPECT_EQ(list.capacity, 4000);
    EXPECT_STREQ(wordAt(list, 0), "CAT");
    EXPECT_STREQ(wordAt(list, 1), "BAT");
}

TEST(ResultList, GrowthKeepsPositions)
{
    // Starting with room for 2000 words, the 2001st doubles the array to 4000, and every index
    // still reads the word it held before.
    ResultList list(2000, 4096);
    for (int i = 0; i < 2000; ++i)
        addWord(list, std::to_string(i).c_str());
    EXPECT_EQ(list.capacity, 2000);
    addWord(list, "X");
    EXPECT_EQ(list.capacity, 4000);
    for (int i = 0; i < 2000; ++i)
        ASSERT_STREQ(wordAt(list, i), std::to_string(i).c_str());
}

TEST(ResultList, SortByLength)
{
    // Longer words come first, and words of one length go in byte order, so capitals sort before
    // small letters: CAT, CAt, CaT.
    struct Case {
        std::vector<std::string> in, out;
    } cases[] = {
        {{"A", "AB", "ABC", "ABD", "B"}, {"ABC", "ABD", "AB", "A", "B"}},
        {{"CaT", "CAt", "CAT"}, {"CAT", "CAt", "CaT"}},
        {{"QI", "ZA", "AA", "XI"}, {"AA", "QI", "XI", "ZA"}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        ResultList list;
        addAll(list, c.in);
        sortByLength(list);
        EXPECT_EQ(words(list), c.out);
    }
}

TEST(ResultList, SortLeavesOrderedListsUntouched)
{
    // Equal words tell whether the sort ran: it would swap copies that the
    // short-cut for a list already in order leaves where they are.
    const std::vector<std::string> cases[] = {
        {"ABC", "AB", "A"},
        {"AB", "AB", "A"},
        {"CAT", "CAT", "CAT"},
        {"ABC", "ABC", "AB", "AB", "A", "A"},
    };
    for (const auto& in : cases) {
        ResultList list;
        addAll(list, in);
        // The addresses are recorded, not the texts, since equal words would look alike after any
        // reordering.
        std::vector<const char*> before;
        for (std::int32_t i = 0; i < resultCount(list); ++i)
            before.push_back(wordAt(list, i));
        sortByLength(list);
        for (std::int32_t i = 0; i < resultCount(list); ++i)
            EXPECT_EQ(wordAt(list, i), before[std::size_t(i)]) << in[0] << " ×" << in.size() << " at " << i;
    }
}

TEST(ResultList, SortIsFullyDeterminedByTheWords)
{
    std::vector<std::string> ws;
    for (int i = 0; i < 4000; ++i) {
        // 4000 words of 1 to 11 letters with many repeats, so that ties in length and fully equal
        // words both occur.
        std::string w(1 + (i * 7919) % 11, 'A');
        for (std::size_t k = 0; k < w.size(); ++k)
            w[k] = char('A' + (i * 31 + k * 17) % 26);
        ws.push_back(w);
    }
    ResultList forward, backward;
    addAll(forward, ws);
    // The same words offered in reverse must sort the same way, which holds only if every tie is
    // broken by the words themselves.
    addAll(backward, std::vector<std::string>(ws.rbegin(), ws.rend()));
    sortByLength(forward);
    sortByLength(backward);
    EXPECT_EQ(words(forward), words(backward));
    // compareWords must agree with the sort: no neighbouring pair is out of its order.
    for (std::int32_t i = 0; i + 1 < resultCount(forward); ++i)
        ASSERT_LE(compareWords(wordAt(forward, i), wordAt(forward, i + 1)), 0);
}

TEST(ResultList, KeepingTheLongestHoldsWhatASortedWholeListWouldStartWith)
{
    // Words offered in an order that puts long words late, and a limit that
    // the overflow passes several times.
    std::vector<std::string> offered;
    for (int i = 0; i < 200; ++i) {
        std::string w(1 + (i * 37) % 9, 'A');
        for (std::size_t k = 0; k < w.size(); ++k)
            w[k] = char('A' + (i * 7 + k * 3) % 26);
        offered.push_back(w);
    }
    // Two words that differ only in case, so a cut falling between them must follow byte order.
    offered.push_back("Zz");
    offered.push_back("ZZ");
    // Limit 400 exceeds the 202 words offered, so nothing is cut; the smaller limits are passed
    // many times over.
    for (std::int32_t limit : {1, 7, 50, 199, 400}) {
        std::vector<std::string> whole = offered;
        std::sort(whole.begin(), whole.end(),
                  [](const std::string& a, const std::string& b) { return compareWords(a.c_str(), b.c_str()) < 0; });
        ResultList list;
        list.limit = limit;
        // With keepFirst set, a full list keeps the words that compareWords ranks first, not the
        // first ones offered.
        list.keepFirst = compareWords;
        addAll(list, offered);
        sortByLength(list);
        std::size_t kept = std::min(whole.size(), std::size_t(limit));
        EXPECT_EQ(words(list), std::vector<std::string>(whole.begin(), whole.begin() + std::ptrdiff_t(kept))) << limit;
        EXPECT_EQ(wordsOffered(list), std::int64_t(offered.size())) << limit;
        // listCut reports whether any offered word was left out.
        EXPECT_EQ(listCut(list), kept < offered.size()) << limit;
    }
}

TEST(ResultList, LimitsAndWordsHandedOn)
{
    ResultList small;
    small.limit = 2;
    // Without keepFirst the first two words come in and C is refused.
    addAll(small, {"A", "B", "C"});
    EXPECT_EQ(words(small), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(small.refused, 1);

    // Without a limit the words array doubles past the main window's 4000.
    ResultList whole;
    whole.limit = NoWordLimit;
    // Capacity doubles from 4000 to 8000 to 16000 to hold 9000 words.
    for (int i = 0; i < 9000; ++i)
        addWord(whole, "W");
    EXPECT_EQ(resultCount(whole), 9000);
    EXPECT_EQ(whole.capacity, 16000);
    EXPECT_FALSE(listCut(whole));

    std::vector<std::string> seen;
    ResultList handed;
    // A sink takes each word as it is offered instead of the list storing it, yet the list still
    // counts the offer.
    handed.sink = [](void* context, const char* word) { static_cast<std::vector<std::string>*>(context)->push_back(word); };
    handed.sinkContext = &seen;
    addAll(handed, {"CAT", "DOG"});
    EXPECT_EQ(seen, (std::vector<std::string>{"CAT", "DOG"}));
    EXPECT_EQ(resultCount(handed), 0);
    EXPECT_EQ(wordsOffered(handed), 2);
}

TEST(WordCount, ShownAndFound)
{
    EXPECT_EQ(groupedNumber(0), "0");
    EXPECT_EQ(groupedNumber(999), "999");
    EXPECT_EQ(groupedNumber(15848), "15,848");
    EXPECT_EQ(groupedNumber(1234567), "1,234,567");

    // A count that stopped is only a lower bound, and may have stopped before
    // one word past the list was found: the texts claim no more than that.
    struct Case {
        std::int32_t limit;
        std::uint64_t past; // words counted past the full list
        bool stopped;       // the search stopped counting
        const char* count;
        const char* cut;    // as the command line says it, for the first words
    } cases[] = {
        {4000, 0, false, "Number of words: 4000", nullptr},
        {4000, 11848, false, "Number of words: 4000 of 15,848", "Only the first 4000 of 15,848 words are shown."},
        {4000, 6512, true, "Number of words: 4000 of at least 10,512",
         "Only the first 4000 of at least 10,512 words are shown."},
        {4000, 0, true, "Number of words: 4000 of at least 4,000",
         "Only the first 4000 of at least 4,000 words are shown."},
    };
    // 4000 distinct six-digit words fill the list exactly to its limit.
    std::vector<std::string> full;
    for (int i = 0; i < 4000; ++i)
        full.push_back(std::to_string(100000 + i));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        ResultList list;
        list.limit = c.limit;
        addAll(list, full);
        // The past count adds to the 4000 held: 4000 + 11848 gives the 15,848 shown, grouped by
        // thousands, while the held count is printed ungrouped.
        countPastLimit(list, c.past);
        // A stopped search turns totals into lower bounds and marks the list as cut even when
        // nothing was counted past it, as in the last case.
        list.foundAll = !c.stopped;
        EXPECT_EQ(wordCountText(list), c.count);
        EXPECT_EQ(listCut(list), c.cut != nullptr);
        if (c.cut != nullptr) {
            EXPECT_EQ(cutListSentence(list, "first"), c.cut);
            // The same words shown as the second page of the answer.
            std::string total = c.stopped ? "at least " + groupedNumber(4000 + std::int64_t(c.past))
                                          : groupedNumber(4000 + std::int64_t(c.past));
            // An offset of 4000 shows the same 4000 words numbered 4001 to 8000.
            EXPECT_EQ(pageCountText(list, 4000), "Words 4001 to 8000 of " + total);
        }
    }
}
