// Refuses a node array that a walk could leave or never finish. Runs are
// shared by many nodes, so every index is settled once: the height of the run
// tail that starts at it (the most letters on a chain from there down) and the
// nodes a walk over every word below meets from it are kept and reused, which
// makes the check linear in the number of reachable nodes. The walk keeps its
// own stack, since a hostile file may chain as many runs as the array holds.
#include "lexicon/LexiconFile.h"

#include <memory>

namespace tessaro {
namespace {

// Per index: Unseen, Open (on the walk's path), or the settled height 1 to 63.
constexpr std::uint8_t Unseen = 0;
constexpr std::uint8_t Open = 0xFF;

struct Checker {
    const Node* nodes;
    std::uint32_t count;
    std::unique_ptr<std::uint8_t[]> mark;
    std::unique_ptr<std::uint32_t[]> walked; // nodes a full walk meets from here, capped past MaxWalkNodes
    std::unique_ptr<std::uint32_t[]> stack;
    std::uint32_t depth = 0;

    // The run must end inside the array, its letters ascending: a walk that
    // follows one letter stops at its first match, so a letter held twice
    // would hide the words below the second.
    bool validNode(std::uint32_t i, Node node) const
    {
        if (node.letter() < 'A' || node.letter() > 'Z' || node.childIndex() >= count)
            return false;
        return node.lastInRun() || (i + 1 < count && nodes[i + 1].letter() > node.letter());
    }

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
                if (!validNode(i, node))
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

} // namespace

bool checkWordGraph(const Node* nodes, std::uint32_t nodeCount)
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
    Checker checker{nodes, nodeCount, std::make_unique<std::uint8_t[]>(nodeCount),
                    std::make_unique_for_overwrite<std::uint32_t[]>(nodeCount),
                    std::make_unique_for_overwrite<std::uint32_t[]>(2 * std::size_t(nodeCount) + 1)};
    return checker.run(top);
}

} // namespace tessaro
