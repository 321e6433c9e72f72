#include "search/speed/BranchCounts.h"

#include "search/speed/PerLexiconTable.h"

namespace tessaro {
namespace {

static_assert((MaxNodeCount + 1) * sizeof(std::uint32_t) <= PerLexiconTableBytes, "the counts fit the span");
// The graph check refuses a graph whose walk over every word meets more
// nodes than MaxWalkNodes, so no settled count comes near the unknown one.
static_assert(MaxWalkNodes < UnknownWordCount / 2, "a count never passes for unknown");

PerLexiconTable table;

// From the array's last node to its first: laid out as the compiler lays it,
// a node's child run is counted before the node, and the tail after it is
// the one counted just before. A child run laid out elsewhere reads the slot
// past the array's end, which holds the unknown count; an unknown count below
// or after leaves the tail unknown, since its value is all ones and any sum
// that reaches it is taken for unknown. The sweep meets every node and the
// outcomes follow no pattern, so it picks rather than branches.
void sweep(const Lexicon& lexicon, std::uint32_t* counts)
{
    const std::uint32_t count = lexicon.nodeCount;
    const std::uint32_t unsettled = count;
    counts[0] = 0; // childIndex 0: no run below
    counts[unsettled] = UnknownWordCount;
    std::uint32_t after = 0; // the tail after the array's last node: nothing
    for (std::uint32_t i = count - 1; i > RootIndex; --i) {
        const Node node = lexicon.nodes[i];
        const std::uint32_t child = node.childIndex();
        const bool ahead = child - (i + 1) < count - (i + 1); // i < child < count
        const std::uint32_t slot = ahead ? child : child != 0 ? unsettled : 0;
        const std::uint32_t tail = after & (0u - std::uint32_t(!node.lastInRun())); // a mask, not a branch
        const std::uint64_t sum = std::uint64_t(counts[slot]) + tail + (node.endsWord() ? 1 : 0);
        after = sum >= UnknownWordCount ? UnknownWordCount : std::uint32_t(sum);
        counts[i] = after;
    }
    counts[RootIndex] = UnknownWordCount;
}

} // namespace

const std::uint32_t* runWordCounts(const Lexicon& lexicon)
{
    if (lexicon.nodeCount > MaxNodeCount)
        return nullptr;
    // One count a node and the unknown count's slot past the array's end.
    const std::size_t kept = (std::size_t(lexicon.nodeCount) + 1) * sizeof(std::uint32_t);
    return static_cast<const std::uint32_t*>(table.forLexicon(lexicon, CachedTable::RunWordCounts, kept,
                                                              [&](void* span, bool) {
        sweep(lexicon, static_cast<std::uint32_t*>(span));
        return true;
    }));
}

const std::uint32_t* readyRunWordCounts(const Lexicon& lexicon)
{
    return static_cast<const std::uint32_t*>(table.ifReady(lexicon));
}

} // namespace tessaro
