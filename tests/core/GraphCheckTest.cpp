#include "Fixtures.h"

using namespace tessaro;
using namespace tessaro::test;

namespace {

std::uint32_t node(char letter, std::uint32_t child, bool ends, bool last)
{
    return Node::make(static_cast<unsigned char>(letter), child, ends, last).word;
}
const std::uint32_t Root2 = Node::make(0, 2, false, false).word;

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
    for (const Case& c : cases)
        EXPECT_FALSE(checkWordGraph(reinterpret_cast<const Node*>(c.nodes.data()), std::uint32_t(c.nodes.size())))
            << c.name;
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
    for (const Case& c : cases)
        EXPECT_TRUE(checkWordGraph(reinterpret_cast<const Node*>(c.nodes.data()), std::uint32_t(c.nodes.size())))
            << c.name;
}

TEST(GraphCheck, DepthLimitIsSixtyThreeLetters)
{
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
    EXPECT_TRUE(checkWordGraph(reinterpret_cast<const Node*>(ok.data()), std::uint32_t(ok.size())));
    EXPECT_FALSE(checkWordGraph(reinterpret_cast<const Node*>(deep.data()), std::uint32_t(deep.size())));
}

TEST(GraphCheck, DeepChainBelowALaterSiblingIsFound)
{
    // The top-level run A, B: only B's subtree is too deep.
    std::vector<std::uint32_t> nodes{0, Root2, node('A', 0, true, false), node('B', 4, false, true)};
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
    const std::uint32_t count = MaxNodeCount;
    for (std::uint32_t i = 2; i < count; ++i)
        nodes.push_back(node('A', 0, true, i + 1 == count));
    EXPECT_FALSE(checkWordGraph(reinterpret_cast<const Node*>(nodes.data()), count));
}

TEST(GraphCheck, RefusesGraphsWhoseListingWouldNeverEnd)
{
    std::vector<std::uint32_t> walkable = doublingGraph(20); // about 2 million nodes met
    std::vector<std::uint32_t> endless = doublingGraph(40);
    EXPECT_TRUE(checkWordGraph(reinterpret_cast<const Node*>(walkable.data()), std::uint32_t(walkable.size())));
    EXPECT_FALSE(checkWordGraph(reinterpret_cast<const Node*>(endless.data()), std::uint32_t(endless.size())));
}
