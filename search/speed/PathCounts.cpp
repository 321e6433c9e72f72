#include "search/speed/PathCounts.h"

#include "lexicon/WordGraph.h"
#include "search/speed/PerLexiconTable.h"

#include <cstring>

namespace tessaro {
namespace {

// The numbers and the ways that arrive too late for a pass share one table's
// span; fresh, it comes zeroed, so only a later load clears it.
static_assert(2 * MaxNodeCount * sizeof(std::uint32_t) <= PerLexiconTableBytes, "both arrays fit the span");

// The compiler lays out nearly every child run after the nodes that name it;
// the few it cannot (a run shared as the tail of one laid out earlier) are
// settled by a further pass from the first of them. A graph that needs more
// passes than this is counted by walking instead.
constexpr int MostPasses = 4;

struct PathArrays {
    std::uint32_t* through;
    std::uint32_t* late; // ways into an index from nodes after it, for the next pass
    bool fresh;          // nothing written yet: the kernel's zeros stand
};

PerLexiconTable table;

// One pass from index `from` to the array's end, adding the ways that `into`
// holds: laid out as the compiler lays it, every node that names a run lies
// before it, so the ways into a node are all known when the pass reaches it.
// A run entered at one of its nodes goes on to the run's end, so the ways
// through a node are those into it and into every node before it in its run.
// Ways into a run that lies behind the node naming it go to `late`; answers
// the first index they reach, or 0 when none do. The graph check bounds a
// walk over every word by MaxWalkNodes nodes, and each way through a node is
// one node of that walk, so no number comes near the top of its word.
std::uint32_t pass(const Lexicon& lexicon, std::uint32_t from, std::uint32_t* into, std::uint32_t* through,
                   std::uint32_t* late)
{
    const std::uint32_t count = lexicon.nodeCount;
    std::uint32_t firstLate = 0;
    std::uint32_t ways = 0; // into the run so far, up to this node
    for (std::uint32_t i = from; i < count; ++i) {
        ways += into[i];
        into[i] = 0;
        if (ways == 0)
            continue; // nothing to add here or below: most nodes, after the first pass
        const Node node = lexicon.nodes[i];
        through[i] += ways;
        const std::uint32_t child = node.childIndex();
        if (child > i) {
            into[child] += ways;
        } else if (child != 0) {
            late[child] += ways;
            firstLate = firstLate == 0 || child < firstLate ? child : firstLate;
        }
        if (node.lastInRun())
            ways = 0;
    }
    return firstLate;
}

// The first pass adds the ways into each node in place, before the node
// itself is reached; a further pass takes the late ways, from the first node
// they reach, and goes on down with what they add.
bool sweep(const Lexicon& lexicon, const PathArrays& paths)
{
    const std::uint32_t count = lexicon.nodeCount;
    // Each pass clears the late ways it takes, so after a sweep that ends
    // the array holds none; only the numbers need clearing.
    if (!paths.fresh)
        std::memset(paths.through, 0, std::size_t(count) * sizeof(std::uint32_t));
    const std::uint32_t top = topLevelRun(lexicon);
    if (top == 0)
        return true;
    if (top <= RootIndex || top >= count)
        return false;
    // The first pass reads the ways into a node from its own slot, which it
    // then overwrites with the ways through it.
    paths.through[top] = 1;
    std::uint32_t from = pass(lexicon, RootIndex + 1, paths.through, paths.through, paths.late);
    for (int passes = 1; from != 0; ++passes) {
        if (passes == MostPasses) {
            std::memset(paths.late, 0, std::size_t(count) * sizeof(std::uint32_t));
            return false;
        }
        from = pass(lexicon, from, paths.late, paths.through, paths.late);
    }
    for (std::uint32_t i = RootIndex + 1; i < count; ++i)
        if (paths.through[i] > MaxWalkNodes)
            return false;
    return true;
}

} // namespace

const std::uint32_t* pathsThrough(const Lexicon& lexicon)
{
    if (lexicon.nodeCount > MaxNodeCount)
        return nullptr;
    // A graph the sweep cannot settle has no table: its walks count as before.
    // The numbers alone: the late ways are all taken by the end of a sweep.
    const std::size_t kept = std::size_t(lexicon.nodeCount) * sizeof(std::uint32_t);
    return static_cast<const std::uint32_t*>(table.forLexicon(lexicon, CachedTable::PathsThrough, kept,
                                                              [&](void* span, bool fresh) {
        auto* through = static_cast<std::uint32_t*>(span);
        return sweep(lexicon, PathArrays{through, through + MaxNodeCount, fresh});
    }));
}

} // namespace tessaro
