#include "Fixtures.h"

#include "lexicon/WordGraph.h"

#include <map>
#include <random>
#include <set>

using namespace tessaro;
using namespace tessaro::test;

namespace {

std::vector<std::string> dump(const Lexicon& lexicon)
{
    std::vector<std::string> words;
    forEachWord(lexicon, [&](const char* w) { words.emplace_back(w); });
    return words;
}

std::vector<std::string> randomWords(unsigned seed, int count)
{
    std::mt19937 random(seed);
    std::vector<std::string> words;
    for (int i = 0; i < count; ++i) {
        std::string w(1 + random() % 9, 'A');
        for (char& c : w)
            c = char('A' + random() % 6);
        words.push_back(w);
    }
    return words;
}

} // namespace

TEST(WordList, NormalisesAndSkips)
{
    std::stringstream list("cat\r\n# a comment\n\n  Dog \nCAT\ncafé\nit's\n" + std::string(64, 'a') + "\n"
                           + std::string(63, 'b') + "\n");
    WordListReading reading = readWordList(list);
    EXPECT_EQ(reading.words, (std::vector<std::string>{std::string(63, 'B'), "CAT", "DOG"}));
    EXPECT_EQ(reading.skipped, 3u);
    EXPECT_EQ(reading.skippedExamples.front().text, "café");
    EXPECT_EQ(reading.skippedExamples.front().lineNumber, 6u);
}

TEST(Compiler, RoundTripsWordLists)
{
    std::vector<std::vector<std::string>> lists = {
        {"A"},
        {"CAT", "CATS", "CA"},
        {std::string(63, 'Z'), "Z"},
        randomWords(1, 500),
        randomWords(2, 3000),
    };
    for (const auto& list : lists) {
        LoadedLexicon fixture(list);
        EXPECT_EQ(dump(fixture.lexicon), sortedWords(list));
        for (const std::string& w : sortedWords(list))
            EXPECT_TRUE(lookupWord(fixture.lexicon, w.c_str())) << w;
    }
}

TEST(Compiler, SharesEqualRunsAndTails)
{
    // Below A the run {B,C}; below B and below C the equal runs {C}, stored once
    // and laid inside {B,C} as its tail: node 0, root, {A,B,C}, {B,C} = 7 nodes
    // where a plain trie needs 9.
    LexiconImage image;
    std::string error;
    ASSERT_TRUE(compileLexicon(sortedWords({"AB", "AC", "BC", "CC"}), "", "", image, error));
    EXPECT_EQ(image.nodeCount, 7u);
}

TEST(Compiler, HeaderAndDeterminism)
{
    std::vector<std::string> words = sortedWords(randomWords(3, 2000));
    LexiconImage a, b;
    std::string error;
    ASSERT_TRUE(compileLexicon(words, std::string(40, 'T'), "Description is long", a, error));
    ASSERT_TRUE(compileLexicon(words, std::string(40, 'T'), "Description is long", b, error));
    EXPECT_EQ(a.bytes, b.bytes);

    LexiconHeader header;
    std::memcpy(&header, a.bytes.data(), sizeof header);
    EXPECT_EQ(header.nodeOffset, 64u);
    EXPECT_EQ(header.nodeCount, a.nodeCount);
    EXPECT_EQ(std::string(header.title), std::string(31, 'T'));
    EXPECT_EQ(std::string(header.description), "Description is long");
    EXPECT_EQ(header.wordCount, std::int32_t(words.size()));
}

TEST(Compiler, RefusesTooManyNodes)
{
    // Distinct random words of 12 letters share little: far more than 196,000 nodes.
    std::mt19937 random(4);
    std::vector<std::string> words;
    for (int i = 0; i < 40000; ++i) {
        std::string w(12, 'A');
        for (char& c : w)
            c = char('A' + random() % 26);
        words.push_back(w);
    }
    LexiconImage image;
    std::string error;
    EXPECT_FALSE(compileLexicon(sortedWords(words), "", "", image, error));
    EXPECT_NE(error.find("196000"), std::string::npos) << error;
}

namespace {

// An independent count of the smallest graph a list can have: a plain trie,
// each state's continuations written out as text, equal texts stored once, and a
// run that is the tail of another stored inside it.
struct TrieState {
    std::map<char, std::pair<bool, std::unique_ptr<TrieState>>> next; // letter -> (ends a word, below)
};

std::string runText(const TrieState& state, std::set<std::string>& runs)
{
    std::string text;
    for (const auto& [letter, edge] : state.next) {
        std::string below = edge.second ? runText(*edge.second, runs) : "";
        text += std::string(1, letter) + (edge.first ? "!" : "") + "(" + below + ")";
    }
    if (!text.empty())
        runs.insert(text);
    return text;
}

// Splits a run's text into its nodes' texts.
std::vector<std::string> nodesOf(const std::string& run)
{
    std::vector<std::string> nodes;
    std::size_t i = 0;
    while (i < run.size()) {
        std::size_t start = i;
        int depth = 0;
        do {
            if (run[i] == '(')
                ++depth;
            else if (run[i] == ')')
                --depth;
            ++i;
        } while (depth > 0 || run[i - 1] != ')');
        nodes.push_back(run.substr(start, i - start));
    }
    return nodes;
}

std::size_t minimalNodeCount(const std::vector<std::string>& words)
{
    TrieState root;
    for (const std::string& w : words) {
        TrieState* state = &root;
        for (std::size_t k = 0; k < w.size(); ++k) {
            auto& edge = state->next[w[k]];
            if (k + 1 == w.size())
                edge.first = true;
            else {
                if (!edge.second)
                    edge.second = std::make_unique<TrieState>();
                state = edge.second.get();
            }
        }
    }
    std::set<std::string> runs;
    runText(root, runs);
    std::set<std::string> tails;
    for (const std::string& run : runs) {
        std::vector<std::string> nodes = nodesOf(run);
        std::string tail;
        for (std::size_t k = nodes.size(); k-- > 1;) {
            tail = nodes[k] + tail;
            tails.insert(tail);
        }
    }
    std::size_t count = 2; // node 0 and the root
    for (const std::string& run : runs)
        if (!tails.count(run))
            count += nodesOf(run).size();
    return count;
}

} // namespace

TEST(Compiler, NodeCountIsTheMinimumWithTailSharing)
{
    for (unsigned seed = 10; seed < 16; ++seed) {
        std::vector<std::string> words = sortedWords(randomWords(seed, 400 * (seed - 9)));
        LexiconImage image;
        std::string error;
        ASSERT_TRUE(compileLexicon(words, "", "", image, error));
        EXPECT_EQ(image.nodeCount, minimalNodeCount(words)) << "seed " << seed;
    }
}

TEST(Compiler, LaysChildRunsAfterTheirParents)
{
    // The load settles a graph in one sweep from the end when every child run
    // lies after the nodes that name it. Tail sharing can tie two stored runs
    // so that neither order serves both, and the sweep then walks from that
    // node; such nodes must stay rare (laid out by first discovery, about one
    // in twenty nodes was one).
    for (unsigned seed = 20; seed < 26; ++seed) {
        std::vector<unsigned char> bytes = compileWords(randomWords(seed, 500 * (seed - 19)));
        std::uint32_t count = std::uint32_t((bytes.size() - sizeof(LexiconHeader)) / 4);
        std::size_t backwards = 0;
        for (std::uint32_t i = RootIndex + 1; i < count; ++i) {
            Node node;
            std::memcpy(&node, bytes.data() + sizeof(LexiconHeader) + 4 * std::size_t(i), 4);
            backwards += node.childIndex() != 0 && node.childIndex() <= i;
        }
        EXPECT_LE(backwards * 500, count) << "seed " << seed;
    }
}

namespace {

std::string listText(const std::vector<std::string>& words)
{
    std::string text;
    for (const std::string& w : words)
        text += w + "\n";
    return text;
}

} // namespace

// Chunks as small as a few words are merged into the graph of the words before
// them: the bytes are those of the list compiled whole, duplicates and order
// notwithstanding.
TEST(WordListCompile, ChunksMergeIntoTheSameLexicon)
{
    std::vector<std::string> words = randomWords(7, 600);
    std::vector<std::string> twice = words;
    twice.insert(twice.end(), words.rbegin(), words.rend());
    LexiconImage whole;
    std::string error;
    ASSERT_TRUE(compileLexicon(sortedWords(words), "T", "D", whole, error)) << error;
    for (std::size_t chunkBytes : {std::size_t(1), std::size_t(64), std::size_t(5000), WordListLimits{}.chunkBytes}) {
        std::istringstream input(listText(twice));
        WordListLimits limits;
        limits.chunkBytes = chunkBytes;
        WordListReading reading;
        LexiconImage image;
        ASSERT_TRUE(compileWordList(input, "T", "D", reading, image, error, limits)) << chunkBytes << ": " << error;
        EXPECT_EQ(image.bytes, whole.bytes) << chunkBytes;
        EXPECT_EQ(reading.wordCount, sortedWords(words).size());
    }
}

// Reading ends at the chunk whose words pass a limit, long before the end of
// a list that could never fit, and says how far it read.
TEST(WordListCompile, StopsReadingOnceTheWordsCannotFit)
{
    std::vector<std::string> words;
    std::mt19937 random(9);
    for (int i = 0; i < 100000; ++i) {
        std::string w(8, 'A');
        for (char& c : w)
            c = char('A' + random() % 26);
        words.push_back(w);
    }
    struct Case {
        const char* name;
        GraphLimits graph;
        const char* refusal;
    } cases[] = {
        {"runs", {500, MaxWalkNodes}, "already need more than"},
        {"walk", {MaxNodeCount, 5000}, "would not load"},
    };
    for (const Case& c : cases) {
        std::istringstream input(listText(words));
        WordListLimits limits{c.graph, 4096};
        WordListReading reading;
        LexiconImage image;
        std::string error;
        EXPECT_FALSE(compileWordList(input, "", "", reading, image, error, limits)) << c.name;
        EXPECT_NE(error.find(c.refusal), std::string::npos) << c.name << ": " << error;
        EXPECT_LT(reading.linesRead, 2000u) << c.name;
        EXPECT_NE(error.find("first " + std::to_string(reading.linesRead) + " lines"), std::string::npos) << error;
        EXPECT_TRUE(image.bytes.empty()) << c.name;
    }
}

TEST(WordListCompile, RefusesAListWithNoWordsAndInputThatIsNotText)
{
    struct Case {
        const char* name;
        std::string text;
        const char* error;
        std::size_t skipped, nulLine;
    } cases[] = {
        {"empty", "", MsgNoWords, 0, 0},
        {"comments and junk", "# list\n\n123\nit's\n", MsgNoWords, 2, 0},
        {"picture", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0", 18) + "\ncat\n", MsgNotText, 2, 3},
        {"NUL after words", std::string("cat\ndog\nA\0B\nfish\n", 17), MsgNotText, 0, 3},
    };
    for (const Case& c : cases) {
        std::istringstream input(c.text);
        WordListReading reading;
        LexiconImage image;
        std::string error;
        EXPECT_FALSE(compileWordList(input, "", "", reading, image, error)) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
        EXPECT_EQ(reading.skipped, c.skipped) << c.name;
        EXPECT_EQ(reading.nulLine, c.nulLine) << c.name;
        EXPECT_TRUE(image.bytes.empty()) << c.name;

        std::istringstream again(c.text);
        WordListReading listed = readWordList(again);
        EXPECT_TRUE(listed.words.empty()) << c.name;
        EXPECT_EQ(listed.refusal, c.nulLine != 0 ? MsgNotText : "") << c.name;
    }
}
