// Refuses a node array that a walk could leave or never finish: every index a
// walk can reach must hold a letter above the one before it in its run and end
// its run inside the array, and no chain of child runs may loop, spell a word
// longer than MaxWordLength letters or make a walk over every word meet more
// than MaxWalkNodes nodes.
//
// Two ways to settle it. The sweep takes the array from its last node to its
// first: when every child run lies after the nodes that name it, as the
// compiler lays it out, a node's child run and run tail are settled before the
// node, and each node costs a few reads and one scratch word; the rare child
// run that lies before is settled on the spot by a walk from there. The sweep
// asks all this of every node, reachable or not, so when it vouches the walk
// would too. When it cannot (junk that no walk reaches, or a graph the walk
// refuses as well), the walk from the top-level run decides, looking only at
// what a walk reaches.
#include "lexicon/GraphCheck.h"

#include "lexicon/LexiconFile.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace tessaro {
namespace {

// The run must end inside the array, its letters ascending: a walk that
// follows one letter stops at its first match, so a letter held twice would
// hide the words below the second.
bool validNode(const Node* nodes, std::uint32_t count, std::uint32_t i, Node node)
{
    if (node.letter() < 'A' || node.letter() > 'Z' || node.childIndex() >= count)
        return false;
    return node.lastInRun() || (i + 1 < count && nodes[i + 1].letter() > node.letter());
}

// ---- The walk from the top-level run ---------------------------------------
// Runs are shared by many nodes, so every index is settled once: the height of
// the run tail that starts at it (the most letters on a chain from there down)
// and the nodes a walk over every word below meets from it are kept and
// reused, which makes the check linear in the number of reachable nodes. The
// walk keeps its own stack, since a hostile file may chain as many runs as the
// array holds.

// Per index: Unseen, Open (on the walk's path), or the settled height 1 to 63.
constexpr std::uint8_t Unseen = 0;
constexpr std::uint8_t Open = 0xFF;

struct ReachableWalk {
    const Node* nodes;
    std::uint32_t count;
    std::unique_ptr<std::uint8_t[]> mark;
    std::unique_ptr<std::uint32_t[]> walked; // nodes a full walk meets from here, capped past MaxWalkNodes
    std::unique_ptr<std::uint32_t[]> stack;
    std::uint32_t depth = 0;

    // Pushes an index the current one depends on; false when it closes a loop.
    bool need(std::uint32_t i)
    {
        if (mark[i] == Open)
            return false;
        if (mark[i] == Unseen)
            stack[depth++] = i;
        return true;
    }

    bool settle(std::uint32_t i, Node node)
    {
        unsigned h = 1u + (node.childIndex() != 0 ? mark[node.childIndex()] : 0u);
        if (!node.lastInRun() && mark[i + 1] > h)
            h = mark[i + 1];
        if (h > unsigned(MaxWordLength))
            return false;
        std::uint64_t meets = 1 + std::uint64_t(node.childIndex() != 0 ? walked[node.childIndex()] : 0)
                            + (node.lastInRun() ? 0 : walked[i + 1]);
        if (meets > MaxWalkNodes)
            return false;
        mark[i] = static_cast<std::uint8_t>(h);
        walked[i] = static_cast<std::uint32_t>(meets);
        return true;
    }

    bool run(std::uint32_t top)
    {
        stack[depth++] = top;
        while (depth > 0) {
            std::uint32_t i = stack[depth - 1];
            Node node = nodes[i];
            std::uint8_t state = mark[i];
            if (state == Open) {
                --depth;
                if (!settle(i, node))
                    return false;
            } else if (state != Unseen) {
                --depth; // settled through another path meanwhile
            } else {
                if (!validNode(nodes, count, i, node))
                    return false;
                mark[i] = Open;
                if (node.childIndex() != 0 && !need(node.childIndex()))
                    return false;
                if (!node.lastInRun() && !need(i + 1))
                    return false;
            }
        }
        return true;
    }
};

// ---- The sweep from the end ------------------------------------------------
// One scratch word per index: Unseen, Open (on the path of a walk the sweep
// falls back on for a child run laid out before its parent), or settled with
// the height and the nodes met below, packed.
namespace sweep {

constexpr std::uint32_t Unseen = 0;
constexpr std::uint32_t Open = 1;
constexpr std::uint32_t Settled = 0x80000000;
constexpr int HeightShift = 25;
constexpr std::uint32_t MeetsMask = (1u << HeightShift) - 1;
constexpr std::uint32_t Nothing = Settled; // what lies below no child run and after a run's last node
static_assert(MaxWalkNodes <= MeetsMask, "the count of nodes met fits below the height");
static_assert(MaxWordLength < (1 << (31 - HeightShift)), "the height fits below the settled bit");

std::uint32_t heightOf(std::uint32_t value) { return (value & ~Settled) >> HeightShift; }

constexpr std::uintptr_t PageSize = 4096;

struct FreeScratch {
    void operator()(std::uint32_t* words) const { std::free(words); }
};
using Scratch = std::unique_ptr<std::uint32_t[], FreeScratch>;

// The scratch is as large as the node array and usually fresh from the
// system: calloc then hands it over zeroed without touching it, and one call
// faults its pages in, which costs a fraction of one fault a page as the sweep
// touches them, most of all on a virtual machine. Where that call does not
// exist the sweep faults them as it goes.
Scratch zeroedScratch(std::uint32_t count)
{
    Scratch words(static_cast<std::uint32_t*>(std::calloc(count, sizeof(std::uint32_t))));
#ifdef MADV_POPULATE_WRITE
    auto begin = reinterpret_cast<std::uintptr_t>(words.get());
    std::uintptr_t first = (begin + PageSize - 1) & ~(PageSize - 1);
    std::uintptr_t end = (begin + std::uintptr_t(count) * sizeof(std::uint32_t)) & ~(PageSize - 1);
    if (words && end > first)
        madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
#endif
    return words;
}

struct Sweep {
    const Node* nodes;
    std::uint32_t count;
    std::uint32_t* value;
    std::vector<std::uint32_t> stack;

    bool settled(std::uint32_t i) const { return (value[i] & Settled) != 0; }

    // The run tail at i from its child run and the tail after it, both settled.
    bool combine(std::uint32_t i, Node node)
    {
        std::uint32_t below = value[node.childIndex()];
        std::uint32_t after = node.lastInRun() ? Nothing : value[i + 1];
        std::uint32_t height = std::max(1 + heightOf(below), heightOf(after));
        std::uint32_t meets = 1 + (below & MeetsMask) + (after & MeetsMask);
        if (height > std::uint32_t(MaxWordLength) || meets > MaxWalkNodes)
            return false;
        value[i] = Settled | height << HeightShift | meets;
        return true;
    }

    // Pushes an index the current one depends on; false when it closes a loop.
    bool need(std::uint32_t i)
    {
        if (value[i] == Open)
            return false;
        if (value[i] == Unseen)
            stack.push_back(i);
        return true;
    }

    // For a child run laid out before its parent: settles what lies below
    // start and is not settled yet, children first.
    bool walkFrom(std::uint32_t start)
    {
        stack.push_back(start);
        while (!stack.empty()) {
            std::uint32_t i = stack.back();
            Node node = nodes[i];
            if (value[i] == Open) {
                stack.pop_back();
                if (!combine(i, node))
                    return false;
            } else if (settled(i)) {
                stack.pop_back();
            } else {
                if (!validNode(nodes, count, i, node))
                    return false;
                value[i] = Open;
                if (!need(node.childIndex()) || (!node.lastInRun() && !need(i + 1)))
                    return false;
            }
        }
        return true;
    }

    // The tail after node i is the one settled just before, so its height
    // and count stay in registers, and a run's last node masks them off
    // rather than branching on a bit that follows no pattern.
    bool run(std::uint32_t top)
    {
        value[0] = Nothing; // childIndex 0: no run below
        std::uint32_t afterHeight = 0, afterMeets = 0;
        unsigned nextLetter = 0; // none after the array's last node
        for (std::uint32_t i = count - 1; i > RootIndex; --i) {
            Node node = nodes[i];
            std::uint32_t inRun = 0u - std::uint32_t(!node.lastInRun()); // all ones unless the run ends here
            std::uint32_t own = value[i];
            if (!(own & Settled)) {
                unsigned letter = node.letter();
                bool invalid = (letter - 'A' > unsigned('Z' - 'A')) | (node.childIndex() >= count)
                             | ((inRun != 0) & (nextLetter <= letter));
                if (invalid)
                    return false;
                std::uint32_t below = value[node.childIndex()];
                if (!(below & Settled)) {
                    if (!walkFrom(i))
                        return false;
                    own = value[i];
                } else {
                    std::uint32_t height = std::max(1 + heightOf(below), afterHeight & inRun);
                    std::uint32_t meets = 1 + (below & MeetsMask) + (afterMeets & inRun);
                    if ((height > std::uint32_t(MaxWordLength)) | (meets > MaxWalkNodes))
                        return false;
                    own = Settled | height << HeightShift | meets;
                    value[i] = own;
                }
            }
            afterHeight = heightOf(own);
            afterMeets = own & MeetsMask;
            nextLetter = node.letter();
        }
        // Only a top-level run that starts at the root itself is left.
        return settled(top) || walkFrom(top);
    }
};

} // namespace sweep

} // namespace

bool checkEveryNodeFromTheEnd(const Node* nodes, std::uint32_t nodeCount, std::uint32_t* zeroedScratch)
{
    if (nodeCount <= RootIndex)
        return true;
    std::uint32_t top = nodes[RootIndex].childIndex();
    if (top == 0)
        return true;
    if (top >= nodeCount)
        return false;
    sweep::Sweep sweep{nodes, nodeCount, zeroedScratch, {}};
    return sweep.run(top);
}

bool checkEveryNodeFromTheEnd(const Node* nodes, std::uint32_t nodeCount)
{
    if (nodeCount <= RootIndex)
        return true;
    sweep::Scratch scratch = sweep::zeroedScratch(nodeCount);
    if (!scratch)
        return false; // no memory for the scratch: the walk may still settle it
    return checkEveryNodeFromTheEnd(nodes, nodeCount, scratch.get());
}

bool checkReachableNodes(const Node* nodes, std::uint32_t nodeCount)
{
    if (nodeCount <= RootIndex)
        return true; // no root: an empty lexicon that no walk enters
    std::uint32_t top = nodes[RootIndex].childIndex();
    if (top >= nodeCount)
        return false;
    if (top == 0)
        return true;
    // Every index leaves Unseen once and then pushes at most two others, so
    // no more than 2 × nodeCount + 1 pushes ever happen.
    ReachableWalk walk{nodes, nodeCount, std::make_unique<std::uint8_t[]>(nodeCount),
                       std::make_unique_for_overwrite<std::uint32_t[]>(nodeCount),
                       std::make_unique_for_overwrite<std::uint32_t[]>(2 * std::size_t(nodeCount) + 1)};
    return walk.run(top);
}

bool checkWordGraph(const Node* nodes, std::uint32_t nodeCount)
{
    return checkEveryNodeFromTheEnd(nodes, nodeCount) || checkReachableNodes(nodes, nodeCount);
}

} // namespace tessaro
