// Refuses a node array that a walk could leave. Runs are shared by many nodes,
// so every index is settled once: the height of the run suffix that starts at
// it (the longest chain of letters below) is kept and reused, which makes the
// check linear in the number of reachable nodes. The walk uses its own stack,
// since a hostile run may be as long as the array.
#include "lexicon/LexiconFile.h"

#include <vector>

namespace tessaro {
namespace {

enum : std::uint8_t { Unseen, Open, Settled };

struct Checker {
    const Node* nodes;
    std::uint32_t count;
    std::vector<std::uint8_t> state;
    std::vector<std::uint8_t> height; // letters on the longest chain from this run suffix
    std::vector<std::uint32_t> stack;

    bool validNode(std::uint32_t i) const
    {
        Node node = nodes[i];
        if (node.letter() < 'A' || node.letter() > 'Z')
            return false;
        if (node.childIndex() >= count)
            return false;
        return node.lastInRun() || i + 1 < count; // the run must end inside the array
    }

    // Pushes a dependency; false when it closes a loop.
    bool need(std::uint32_t i)
    {
        if (state[i] == Open)
            return false;
        if (state[i] == Unseen)
            stack.push_back(i);
        return true;
    }

    bool settle(std::uint32_t i)
    {
        Node node = nodes[i];
        int h = 1 + (node.childIndex() != 0 ? height[node.childIndex()] : 0);
        if (!node.lastInRun() && height[i + 1] > h)
            h = height[i + 1];
        if (h > MaxWordLength)
            return false;
        height[i] = static_cast<std::uint8_t>(h);
        state[i] = Settled;
        return true;
    }

    bool run(std::uint32_t top)
    {
        stack.push_back(top);
        while (!stack.empty()) {
            std::uint32_t i = stack.back();
            if (state[i] == Settled) {
                stack.pop_back();
            } else if (state[i] == Open) {
                stack.pop_back();
                if (!settle(i))
                    return false;
            } else {
                if (!validNode(i))
                    return false;
                state[i] = Open;
                Node node = nodes[i];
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
    Checker checker{nodes, nodeCount, std::vector<std::uint8_t>(nodeCount, Unseen),
                    std::vector<std::uint8_t>(nodeCount, 0), {}};
    return checker.run(top);
}

} // namespace tessaro
