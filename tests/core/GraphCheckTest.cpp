/*
 * Tests three checks of a node array against hand-built, compiled and randomly damaged graphs: the
 * sweep over every node from the end, the walk over the nodes reachable from the root, and the
 * load's check. The sweep may decline an array the walk accepts, but it must never vouch for one
 * the walk refuses, and the load must answer as the walk does. Hand-built arrays leave node 0 as
 * zero and put the root at node 1, whose child names the top-level run. A run is consecutive nodes
 * closed by the last-in-run bit, and child 0 means nothing follows. Fixed seeds keep the random
 * rounds repeatable.
 */
#include "Fixtures.h"

#include "lexicon/GraphCheck.h"

#include <cstring>
#include <random>

using namespace tessaro;
using namespace tessaro::test;

namespace {

// Packs into one node word a letter, the index of its child run, whether the letters so far end a
// word, and whether the node closes its run.
std::uint32_t node(char letter, std::uint32_t child, bool ends, bool last)
{
    return Node::make(static_cast<unsigned char>(letter), child, ends, last).word;
}
// This is a root with no letter whose top-level run starts at index 2, right after it.
const std::uint32_t Root2 = Node::make(0, 2, false, false).word;

bool sweepVouches(const std::vector<std::uint32_t>& nodes)
{
    return checkEveryNodeFromTheEnd(reinterpret_cast<const Node*>(nodes.data()), std::uint32_t(nodes.size()));
}
bool walkAccepts(const std::vector<std::uint32_t>& nodes)
{
    return checkReachableNodes(reinterpret_cast<const Node*>(nodes.data()), std::uint32_t(nodes.size()));
}
bool loadAccepts(const std::vector<std::uint32_t>& nodes)
{
    return checkWordGraph(reinterpret_cast<const Node*>(nodes.data()), std::uint32_t(nodes.size()));
}

// Compiles the words and copies the bytes after the LexiconHeader into node words, so index 0 is
// the first node the file stores.
std::vector<std::uint32_t> compiledNodes(const std::vector<std::string>& words)
{
    std::vector<unsigned char> bytes = compileWords(words);
    std::vector<std::uint32_t> nodes((bytes.size() - sizeof(LexiconHeader)) / 4);
    std::memcpy(nodes.data(), bytes.data() + sizeof(LexiconHeader), nodes.size() * 4);
    return nodes;
}

// Each word has 1 to 8 letters drawn from the first letters of the alphabet. Words may repeat and
// come unsorted, and compileWords passes them through the word-list reader.
std::vector<std::string> randomWords(std::mt19937& random, int count, int letters)
{
    std::vector<std::string> words;
    for (int i = 0; i < count; ++i) {
        std::string w(1 + random() % 8, 'A');
        for (char& c : w)
            c = char('A' + random() % letters);
        words.push_back(w);
    }
    return words;
}

// The sweep may pass a sound array on to the walk, but it must never vouch
// for one the walk refuses; and the load's answer is always the walk's.
void expectSweepHeldToTheWalk(const std::vector<std::uint32_t>& nodes, const std::string& what)
{
    bool walk = walkAccepts(nodes);
    if (sweepVouches(nodes)) {
        EXPECT_TRUE(walk) << what;
    }
    EXPECT_EQ(loadAccepts(nodes), walk) << what;
}

} // namespace

TEST(GraphCheck, RefusesGraphsThatAWalkCouldLeave)
{
    struct Case {
        const char* name;
        std::vector<std::uint32_t> nodes;
    } cases[] = {
        {"root child past the end", {0, Node::make(0, 3, false, false).word, node('A', 0, true, true)}},
        {"child index past the end", {0, Root2, node('A', 3, true, true)}},
        {"run runs off the array", {0, Root2, node('A', 0, true, false)}},
        {"letter below A", {0, Root2, node('@', 0, true, true)}},
        {"lower-case letter", {0, Root2, node('a', 0, true, true)}},
        {"run loops to itself", {0, Root2, node('A', 2, true, true)}},
        {"two runs loop", {0, Root2, node('A', 3, false, true), node('B', 2, true, true)}},
        {"root is its own run", {0, Node::make('A', 1, true, true).word}},
        {"letter held twice in a run", {0, Root2, node('A', 0, true, false), node('A', 0, true, true)}},
        {"letters descending", {0, Root2, node('B', 0, true, false), node('A', 0, true, true)}},
    };
    // Each array breaks one rule: a child past the end, a run never closed, a letter outside A to
    // Z, repeated or out of order, or a run reachable from itself. Both the load and the sweep
    // must refuse it.
    for (const Case& c : cases) {
        EXPECT_FALSE(loadAccepts(c.nodes)) << c.name;
        EXPECT_FALSE(sweepVouches(c.nodes)) << c.name;
    }
}

TEST(GraphCheck, AcceptsSoundGraphsAndIgnoresUnreachableNodes)
{
    struct Case {
        const char* name;
        std::vector<std::uint32_t> nodes;
    } cases[] = {
        {"no nodes", {}},
        {"node 0 only", {0}},
        {"empty root", {0, 0}},
        {"unreachable garbage", {0, Root2, node('A', 0, true, true), 0xFFFFFFFF, 0x12345678}},
        {"shared tail run", {0, Root2, node('A', 4, false, false), node('B', 5, false, true), node('C', 5, false, true),
                             node('D', 0, true, true)}},
    };
    // An empty array, node 0 alone and a root with no child hold no words and pass. The load never
    // looks at nodes no walk reaches. A run reached from two parents, as run 5 is here from B and
    // C, is not a loop.
    for (const Case& c : cases)
        EXPECT_TRUE(loadAccepts(c.nodes)) << c.name;
}

TEST(GraphCheck, DepthLimitIsSixtyThreeLetters)
{
    // chain(n) spells one word of n A's. Each node is a run of its own pointing at the next index,
    // and only the last ends a word and has no child.
    auto chain = [](int letters) {
        std::vector<std::uint32_t> nodes{0, Root2};
        for (int i = 0; i < letters; ++i) {
            auto index = std::uint32_t(nodes.size());
            nodes.push_back(node('A', i + 1 < letters ? index + 1 : 0, i + 1 == letters, true));
        }
        return nodes;
    };
    std::vector<std::uint32_t> ok = chain(MaxWordLength);
    std::vector<std::uint32_t> deep = chain(MaxWordLength + 1);
    EXPECT_TRUE(sweepVouches(ok));
    EXPECT_TRUE(loadAccepts(ok));
    EXPECT_FALSE(sweepVouches(deep));
    EXPECT_FALSE(loadAccepts(deep));
}

TEST(GraphCheck, DeepChainBelowALaterSiblingIsFound)
{
    // The top-level run A, B: only B's subtree is too deep.
    std::vector<std::uint32_t> nodes{0, Root2, node('A', 0, true, false), node('B', 4, false, true)};
    // B is the second node of the top-level run, so its word is B followed by MaxWordLength C's,
    // one letter too many, while A's side stays short.
    for (int i = 0; i < MaxWordLength; ++i) {
        auto index = std::uint32_t(nodes.size());
        nodes.push_back(node('C', i + 1 < MaxWordLength ? index + 1 : 0, i + 1 == MaxWordLength, true));
    }
    EXPECT_FALSE(checkWordGraph(reinterpret_cast<const Node*>(nodes.data()), std::uint32_t(nodes.size())));
}

TEST(GraphCheck, LongHostileRunIsRefusedWithoutRecursion)
{
    // One run as long as the array: refused at its second letter, and checked
    // with the check's own stack, not the program's.
    std::vector<std::uint32_t> nodes{0, Root2};
    // The vector ends up holding exactly MaxNodeCount words: the first two plus count − 2 run
    // nodes, of which only the last closes the run.
    const std::uint32_t count = MaxNodeCount;
    for (std::uint32_t i = 2; i < count; ++i)
        nodes.push_back(node('A', 0, true, i + 1 == count));
    EXPECT_FALSE(checkWordGraph(reinterpret_cast<const Node*>(nodes.data()), count));
}

TEST(GraphCheck, RefusesGraphsWhoseListingWouldNeverEnd)
{
    // With 20 levels the graph spells 2^21 − 2 words, about two million, and both checks accept
    // it. With 40 levels it spells 2^41 − 2 words from only 82 nodes, and both must refuse.
    std::vector<std::uint32_t> walkable = doublingGraph(20); // about 2 million nodes met
    std::vector<std::uint32_t> endless = doublingGraph(40);
    EXPECT_TRUE(sweepVouches(walkable));
    EXPECT_TRUE(loadAccepts(walkable));
    EXPECT_FALSE(sweepVouches(endless));
    EXPECT_FALSE(loadAccepts(endless));
}

TEST(GraphCheck, SweepSettlesCompiledGraphsAlone)
{
    std::mt19937 random(7);
    for (int letters : {3, 6, 26}) {
        // With seed 7, over alphabets of 3, 6 and 26 letters, the sweep alone must vouch for each
        // compiled array.
        std::vector<std::uint32_t> nodes = compiledNodes(randomWords(random, 2000, letters));
        EXPECT_TRUE(sweepVouches(nodes)) << letters << " letters";
    }
    // A run laid out before its parent, as another tool may write it: the
    // sweep settles it on the spot.
    std::vector<std::uint32_t> backwards{0, Node::make(0, 3, false, false).word, node('B', 0, true, true),
                                         node('A', 2, true, true)};
    // The root leads to A at index 3, whose child run B sits at index 2, before it; the words are
    // A and AB.
    EXPECT_TRUE(sweepVouches(backwards));
}

TEST(GraphCheck, SweepLeavesToTheWalkWhatOnlyTheWalkMaySettle)
{
    // Junk that no walk reaches: the walk accepts, the sweep will not vouch.
    std::vector<std::uint32_t> junk{0, Root2, node('A', 0, true, true), 0xFFFFFFFF};
    // Index 4 lies after the only run, which closes at index 2, so the walk never reads it. The
    // sweep reads every node and declines.
    EXPECT_FALSE(sweepVouches(junk));
    EXPECT_TRUE(walkAccepts(junk));
    EXPECT_TRUE(loadAccepts(junk));
}

TEST(GraphCheck, SweepNeverVouchesForDamagedCompiledGraphs)
{
    // Every kind of damage a byte can take, at random places of a compiled
    // graph: a child index moved, a letter changed, a run's end bit flipped.
    std::mt19937 random(11);
    std::vector<std::uint32_t> good = compiledNodes(randomWords(random, 300, 4));
    int vouched = 0, refused = 0;
    // Each round copies the good array and hits one, two or three nodes, cycling with the round,
    // and never node 0.
    for (int round = 0; round < 3000; ++round) {
        std::vector<std::uint32_t> nodes = good;
        for (int hits = 1 + round % 3; hits > 0; --hits) {
            std::uint32_t& word = nodes[1 + random() % (nodes.size() - 1)];
            // The four kinds of damage are: one bit flipped, the child set to any index up to two
            // past the last node, the closing bit toggled, or the word copied from another node.
            switch (random() % 4) {
            case 0: word ^= 1u << (random() % 32); break;
            case 1: word = (word & ~Node::ChildMask) | std::uint32_t(random() % (nodes.size() + 2)); break;
            case 2: word ^= Node::LastInRunBit; break;
            default: word = nodes[1 + random() % (nodes.size() - 1)]; break;
            }
        }
        bool walk = walkAccepts(nodes);
        vouched += sweepVouches(nodes);
        refused += !walk;
        expectSweepHeldToTheWalk(nodes, "round " + std::to_string(round));
    }
    // Both answers must have come up often, or the comparison proves little.
    EXPECT_GT(vouched, 300);
    EXPECT_GT(refused, 300);
}

TEST(GraphCheck, SweepNeverVouchesForShapedGraphsTheWalkRefuses)
{
    // Small arrays of valid-looking nodes whose children point anywhere,
    // mostly forward: loops, deep chains, shared runs, walks past the limit.
    std::mt19937 random(5);
    int vouched = 0;
    for (int round = 0; round < 5000; ++round) {
        // Arrays have 3 to 42 nodes. Because the modulo by count − 2 applies to random() % 3, the
        // root's run starts at index 2, 3 or 4, and small arrays are held to lower indexes.
        std::uint32_t count = 3 + random() % 40;
        std::vector<std::uint32_t> nodes{0, Node::make(0, 2 + random() % 3 % (count - 2), false, false).word};
        unsigned letter = 'A';
        for (std::uint32_t i = 2; i < count; ++i) {
            bool last = i + 1 == count || random() % 3 == 0;
            // A child is none one time in four. Otherwise it is any index one time in five, which
            // allows loops and backward runs, and else one to four places ahead, capped at the
            // last node.
            std::uint32_t child = random() % 4 == 0 ? 0
                                  : random() % 5 == 0 ? random() % count
                                                      : std::min(count - 1, i + 1 + std::uint32_t(random() % 4));
            nodes.push_back(node(char(letter), child, random() % 2 == 0, last));
            // A new run starts at A or B. Inside a run letters rise by one or two, so long runs
            // climb past Z and must be refused.
            letter = last ? 'A' + random() % 2 : letter + 1 + random() % 2;
        }
        vouched += sweepVouches(nodes);
        expectSweepHeldToTheWalk(nodes, "round " + std::to_string(round));
    }
    EXPECT_GT(vouched, 500);
}
