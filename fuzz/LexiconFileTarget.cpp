// Lexicon files from anyone: the bytes become a file that is loaded into the
// store as the program loads it. A file that loads must be walkable and agree
// with itself (its dump, its lookups, its searches); a file that fails must
// leave the store empty; and in either case a good file must load afterwards.
#include "FixtureLexicon.h"
#include "FuzzCheck.h"
#include "SearchOracle.h"
#include "lexicon/GraphCheck.h"
#include "lexicon/WordGraph.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using namespace tessaro;
using namespace tessaro::fuzz;

namespace {

// A search walks every path of the graph below where it starts; a graph whose
// paths are too many to walk would hang every search, so a load must refuse
// it: the graph check's own limit.
constexpr std::uint64_t WalkLimit = MaxWalkNodes;

// Dumps keep this many words for the search checks; the rest are only checked.
constexpr std::size_t KeptWords = 20000;

struct State {
    Lexicon lexicon;
    ScratchFile fuzzed;
    const FixtureLexicon& good = fixtureLexicon();
};

State& state()
{
    static State s;
    return s;
}

std::uint32_t littleEndian32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

// The load may settle a graph with the sweep from the end, but never one the
// walk from the top-level run refuses: the walk's answer is the one expected.
bool walkAccepts(const std::vector<Node>& nodes)
{
    auto count = static_cast<std::uint32_t>(nodes.size());
    bool walk = checkReachableNodes(nodes.data(), count);
    FUZZ_CHECK(walk || !checkEveryNodeFromTheEnd(nodes.data(), count),
               "the sweep vouches for a graph the walk refuses");
    return walk;
}

// What the load must answer, worked out from the bytes: the message text on
// failure, nullptr when the file must load.
const char* expectedFailure(const std::uint8_t* data, std::size_t size, std::vector<Node>& nodes)
{
    if (size < sizeof(LexiconHeader))
        return MsgDamaged;
    std::uint32_t offset = littleEndian32(data);
    std::uint32_t count = littleEndian32(data + 4);
    if (count == 0)
        return MsgDamaged;
    if (count > MaxNodeCount)
        return MsgNoMemory;
    if (std::uint64_t(offset) + std::uint64_t(count) * sizeof(Node) > size)
        return MsgDamaged;
    nodes.resize(count);
    std::memcpy(nodes.data(), data + offset, count * sizeof(Node));
    if (!walkAccepts(nodes))
        return MsgDamaged;
    return nullptr;
}

// An independent look at a loaded graph: every reachable node a letter, every
// index inside the array, every run's letters ascending, no loop, no word
// longer than MaxWordLength; answers how many nodes a walk of the whole graph
// visits (at most WalkLimit + 1).
std::uint64_t walkLength(const Lexicon& lexicon)
{
    std::uint32_t top = topLevelRun(lexicon);
    if (top == 0)
        return 0;
    const std::uint32_t count = lexicon.nodeCount;
    FUZZ_CHECK(top < count, "the top-level run starts outside the array");
    enum : std::uint8_t { Unseen, Open, Done };
    std::vector<std::uint8_t> state(count, Unseen);
    std::vector<std::uint64_t> visits(count, 0); // walk length of the run suffix from here
    std::vector<std::uint8_t> height(count, 0);  // letters on its longest chain
    std::vector<std::uint32_t> stack{top};
    while (!stack.empty()) {
        std::uint32_t i = stack.back();
        const Node node = lexicon.nodes[i];
        const std::uint32_t child = node.childIndex();
        if (state[i] == Done) {
            stack.pop_back();
            continue;
        }
        if (state[i] == Unseen) {
            FUZZ_CHECK(node.letter() >= 'A' && node.letter() <= 'Z', "node " + std::to_string(i) + " holds no letter");
            FUZZ_CHECK(child < count, "node " + std::to_string(i) + " has a child outside the array");
            FUZZ_CHECK(node.lastInRun() || i + 1 < count, "the run of node " + std::to_string(i) + " leaves the array");
            // A lookup follows the first node of a letter, so a run must not hold one twice.
            FUZZ_CHECK(node.lastInRun() || lexicon.nodes[i + 1].letter() > node.letter(),
                       "the letters of the run at node " + std::to_string(i) + " do not ascend");
            state[i] = Open;
            if (child != 0) {
                FUZZ_CHECK(state[child] != Open, "a loop through node " + std::to_string(child));
                stack.push_back(child);
            }
            if (!node.lastInRun()) {
                FUZZ_CHECK(state[i + 1] != Open, "a loop through node " + std::to_string(i + 1));
                stack.push_back(i + 1);
            }
            continue;
        }
        std::uint64_t length = 1 + (child != 0 ? visits[child] : 0) + (node.lastInRun() ? 0 : visits[i + 1]);
        int letters = 1 + (child != 0 ? height[child] : 0);
        if (!node.lastInRun())
            letters = std::max(letters, int(height[i + 1]));
        FUZZ_CHECK(letters <= MaxWordLength, "a word of more than MaxWordLength letters below node " + std::to_string(i));
        visits[i] = std::min(length, WalkLimit + 1);
        height[i] = std::uint8_t(letters);
        state[i] = Done;
        stack.pop_back();
    }
    return visits[top];
}

std::string wordsOf(const std::vector<std::string>& words)
{
    std::string out;
    for (std::size_t k = 0; k < words.size() && k < 8; ++k)
        out += " " + words[k];
    return out;
}

// A few searches of each type over the loaded graph, each checked against its
// dump; the searches find a word once for every path that spells it, as the
// dump lists it.
void checkSearches(const Lexicon& lexicon, const std::vector<std::string>& dump, std::size_t wordCount)
{
    struct Search {
        SearchType type;
        const char* text;
    };
    static const Search searches[] = {
        {PatternSearch, "*"},    {PatternSearch, "???"},  {PatternSearch, "S*"},       {PatternSearch, "*ING"},
        {PatternSearch, "C?T"},  {AnagramSearch, "??"},   {AnagramSearch, "AEINRST"},  {AnagramSearch, "E?*"},
        {BuildSearch, "AEST?"},  {BuildSearch, "???"},
    };
    bool wholeDump = dump.size() == wordCount;
    for (const Search& s : searches) {
        for (int smallCaps : {0, 1}) {
            ResultList list;
            std::string what = std::string(searchName(s.type)) + " " + s.text + " small caps "
                               + std::to_string(smallCaps) + " over the loaded file";
            std::int32_t returned = runSearch(lexicon, s.type, 0, smallCaps, s.text, list);
            checkShownWords(lexicon, list, 0, smallCaps != 0 && s.type != PatternSearch, what);
            if (wholeDump)
                checkAdded(list, 0, returned, 0, expectedResults(s.type, s.text, smallCaps != 0, dump), what);
            else
                FUZZ_CHECK(returned == resultCount(list), what + ": returned count differs from the list's");
        }
    }
}

void checkLoaded(const Lexicon& lexicon, const std::uint8_t* data, const std::vector<Node>& nodes)
{
    FUZZ_CHECK(lexicon.nodeCount == nodes.size(), "loaded " + std::to_string(lexicon.nodeCount) + " nodes, the file holds "
                                                      + std::to_string(nodes.size()));
    FUZZ_CHECK(std::memcmp(&lexicon.header, data, sizeof(LexiconHeader)) == 0, "the header differs from the file's");
    FUZZ_CHECK(std::memcmp(lexicon.nodes, nodes.data(), nodes.size() * sizeof(Node)) == 0,
               "the nodes differ from the file's");

    std::uint64_t walk = walkLength(lexicon);
    FUZZ_CHECK(walk <= WalkLimit, "the load accepted a graph whose walk visits more than " + std::to_string(WalkLimit)
                                      + " nodes: every search over it would hang");

    std::vector<std::string> dump;
    std::size_t wordCount = 0;
    forEachWord(lexicon, [&](const char* word) {
        std::size_t length = std::strlen(word);
        FUZZ_CHECK(length >= 1 && length <= std::size_t(MaxWordLength), "a dumped word of " + std::to_string(length) + " letters");
        for (std::size_t k = 0; k < length; ++k)
            FUZZ_CHECK(word[k] >= 'A' && word[k] <= 'Z', "a dumped word with a non-letter: " + printable(word));
        FUZZ_CHECK(lookupWord(lexicon, word), "lookupWord refuses the dumped word " + printable(word)
                                                  + "; dump starts" + wordsOf(dump));
        ++wordCount;
        if (dump.size() < KeptWords)
            dump.emplace_back(word);
    });
    checkSearches(lexicon, dump, wordCount);
}

void checkEmpty(const Lexicon& lexicon, const std::string& what)
{
    FUZZ_CHECK(lexicon.nodeCount == 0, what + ": the store keeps " + std::to_string(lexicon.nodeCount) + " nodes");
    FUZZ_CHECK(topLevelRun(lexicon) == 0, what + ": the store still has a top-level run");
    for (const char* word : {"A", "CAT", "S", "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"})
        FUZZ_CHECK(!lookupWord(lexicon, word), what + ": lookupWord still finds " + word);
    std::size_t visited = 0;
    forEachWord(lexicon, [&](const char*) { ++visited; });
    FUZZ_CHECK(visited == 0, what + ": the dump still lists words");
    for (SearchType type : {PatternSearch, AnagramSearch, BuildSearch}) {
        ResultList list;
        FUZZ_CHECK(runSearch(lexicon, type, 1, 1, type == PatternSearch ? "*" : "???", list) == 0
                       && resultCount(list) == 0,
                   what + ": a search still finds words");
    }
}

void checkGoodFileLoads(State& s, bool afterFailure)
{
    Message message;
    std::string what = afterFailure ? "the good file after a failed load" : "the good file after a load";
    FUZZ_CHECK(readLexiconFile(s.lexicon, s.good.file.path(), message), what + ": " + message.text);
    FUZZ_CHECK(s.lexicon.nodeCount == s.good.lexicon.nodeCount, what + ": a different node count");
    FUZZ_CHECK(std::memcmp(s.lexicon.nodes, s.good.lexicon.nodes, s.lexicon.nodeCount * sizeof(Node)) == 0,
               what + ": different nodes");
    for (const std::string& word : s.good.words)
        FUZZ_CHECK(lookupWord(s.lexicon, word.c_str()), what + ": " + word + " is not found");
    for (const char* absent : {"ZZ", "CATSS", "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"})
        FUZZ_CHECK(!lookupWord(s.lexicon, absent), what + ": " + absent + " is found");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    State& s = state();
    s.fuzzed.write(data, size);

    std::vector<Node> nodes;
    const char* expected = expectedFailure(data, size, nodes);
    Message message;
    bool loaded = readLexiconFile(s.lexicon, s.fuzzed.path(), message);
    FUZZ_CHECK(loaded == (expected == nullptr),
               loaded ? std::string("the file loads, expected: ") + expected : std::string("the file fails: ") + message.text);
    if (loaded)
        checkLoaded(s.lexicon, data, nodes);
    else {
        FUZZ_CHECK(std::strcmp(message.text, expected) == 0,
                   std::string("message ") + printable(message.text) + ", expected " + printable(expected));
        checkEmpty(s.lexicon, "after a failed load");
    }

    // The catalogue reads only the header of each file.
    LexiconHeader header{};
    bool headerRead = readLexiconHeader(s.fuzzed.path(), header);
    FUZZ_CHECK(headerRead == (size >= sizeof(LexiconHeader)), "readLexiconHeader answers " + std::to_string(headerRead));
    if (headerRead)
        FUZZ_CHECK(std::memcmp(&header, data, sizeof header) == 0, "readLexiconHeader reads other bytes");

    checkGoodFileLoads(s, !loaded);
    return 0;
}
