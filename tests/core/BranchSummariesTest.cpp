// The walks that read the whole graph pass over nodes by what their branches
// hold, remember what a run gave, and keep their summaries from one search to
// the next. Whatever the layout of the file, and whichever file the store held
// before, they must give exactly the words that testing each word gives.
#include "Fixtures.h"

#include "lexicon/WordGraph.h"
#include "search/AnagramSearch.h"
#include "search/PatternMatcher.h"
#include "search/Searches.h"

#include <algorithm>
#include <map>

using namespace tessaro;
using namespace tessaro::test;
using Words = std::vector<std::string>;

namespace {

// Shared tails reached from several letters with the same tiles left (ABST,
// BAST; TRIES, TIRES), words that need every letter of a long rack, and
// endings the pattern walks look for.
const Words SummaryWords = {"ABST",   "BAST",   "AST",    "RETAINS", "STAINER", "RETINAS", "NASTIER", "RETAINERS",
                            "TIRES",  "TRIES",  "RITES",  "SING",    "RING",    "RINGS",   "SINGER",  "KINGS",
                            "TAXING", "WAXING", "AXING",  "ZA",      "ZZZ",     "QUA",     "AQUA",    "BAA",
                            "STARING", "RATINGS", "GRANITES", "INGRATES", "TEARING"};

const char* const OpenRacks[] = {"RETAINS*", "ST*", "?T*", "S?*", "ING*", "AA*", "A?A*", "Q*", "??*", "E?S*", "Z*"};
const char* const WholeGraphPatterns[] = {"*ING", "*S", "?A*", "*[AOU]*", "*T?", "[^S]*S", "*\\(?\\)\\1*", "??*G"};

Words expectedOpen(const Lexicon& lexicon, const char* text, bool smallCaps)
{
    AnagramPattern p(text);
    Words found;
    forEachWord(lexicon, [&](const char* w) {
        char shown[WordBufferSize];
        if (acceptsWord(p, w, smallCaps, shown))
            found.emplace_back(shown);
    });
    return found;
}

Words expectedPattern(const Lexicon& lexicon, const char* text)
{
    std::unique_ptr<char[]> expression = patternToExpression(text);
    Words found;
    if (compilePattern(expression.get()) != nullptr)
        return found;
    forEachWord(lexicon, [&](const char* w) {
        if (matchPattern(w) != 0)
            found.emplace_back(w);
    });
    return found;
}

void expectSearchesAgreeWithEachWord(const Lexicon& lexicon, const std::string& context)
{
    for (const char* rack : OpenRacks) {
        for (bool smallCaps : {false, true}) {
            ResultList list;
            searchAnagram(lexicon, rack, list, smallCaps);
            EXPECT_EQ(collect(list), expectedOpen(lexicon, rack, smallCaps)) << context << ": " << rack;
        }
    }
    for (const char* text : WholeGraphPatterns) {
        ResultList list;
        searchPattern(lexicon, text, list);
        EXPECT_EQ(collect(list), expectedPattern(lexicon, text)) << context << ": " << text;
    }
}

// The same graph with its runs in the opposite order, so that every child run
// lies before the nodes that name it: a layout another tool might write.
std::vector<unsigned char> runsReversed(const std::vector<unsigned char>& image)
{
    auto get = [&](std::size_t at) {
        return std::uint32_t(image[at]) | std::uint32_t(image[at + 1]) << 8 | std::uint32_t(image[at + 2]) << 16
             | std::uint32_t(image[at + 3]) << 24;
    };
    std::uint32_t offset = get(0);
    std::uint32_t count = get(4);
    std::vector<Node> nodes(count);
    for (std::uint32_t i = 0; i < count; ++i)
        nodes[i] = Node{get(offset + 4 * i)};

    std::vector<std::pair<std::uint32_t, std::uint32_t>> runs; // first node, length
    for (std::uint32_t i = RootIndex + 1; i < count; ++i) {
        if (runs.empty() || nodes[i - 1].lastInRun())
            runs.push_back({i, 0});
        ++runs.back().second;
    }
    // A child index may name a node inside a run: a run's tail is a run too.
    std::map<std::uint32_t, std::uint32_t> moved{{0, 0}};
    std::uint32_t next = RootIndex + 1;
    for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
        for (std::uint32_t k = 0; k < run->second; ++k)
            moved[run->first + k] = next + k;
        next += run->second;
    }
    std::vector<std::uint32_t> words{0, Node::make(0, moved.at(nodes[RootIndex].childIndex()), false, false).word};
    for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
        for (std::uint32_t k = 0; k < run->second; ++k) {
            Node n = nodes[run->first + k];
            words.push_back(Node::make(n.letter(), moved.at(n.childIndex()), n.endsWord(), n.lastInRun()).word);
        }
    }
    return rawLexicon(words, count);
}

} // namespace

TEST(BranchSummaries, WalksAgreeWithEachWordInEitherLayout)
{
    TempFolder folder;
    std::vector<unsigned char> compiled = compileWords(SummaryWords);
    std::vector<unsigned char> reversed = runsReversed(compiled);
    ASSERT_NE(compiled, reversed);
    for (const auto& [name, bytes] : {std::pair{"compiled", compiled}, std::pair{"runs reversed", reversed}}) {
        std::string path = folder.file(std::string(name) + ".wgd");
        writeBytes(path, bytes);
        Lexicon lexicon;
        Message message;
        ASSERT_TRUE(readLexiconFile(lexicon, path, message)) << name << ": " << message.text;
        Words held;
        forEachWord(lexicon, [&](const char* w) { held.emplace_back(w); });
        ASSERT_EQ(held, sortedWords(SummaryWords)) << name;
        expectSearchesAgreeWithEachWord(lexicon, name);
    }
}

TEST(BranchSummaries, AnotherFileInTheSameStoreIsSummarisedAfresh)
{
    // The second file's nodes sit where the first file's did; what was worked
    // out for the first would pass over words of the second.
    TempFolder folder;
    std::string first = writeLexicon(folder, "first.wgd", {"ZZZ", "ZA", "QUA"});
    std::string second = writeLexicon(folder, "second.wgd", SummaryWords);
    Lexicon lexicon;
    Message message;
    for (const std::string& path : {first, second, first, second}) {
        ASSERT_TRUE(readLexiconFile(lexicon, path, message)) << message.text;
        expectSearchesAgreeWithEachWord(lexicon, path);
    }
}
