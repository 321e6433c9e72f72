#include "search/BranchCounts.h"

#include "lexicon/AlignedSpan.h"

namespace tessaro {
namespace {

// An aligned span of one huge page's size (2 MB), so that the kernel may
// back it with that one page: the sweep writes every count, and each fresh
// small page would cost a fault of several microseconds on a virtual machine.
constexpr std::size_t SpanBytes = std::size_t(2) << 20;
static_assert((MaxNodeCount + 1) * sizeof(std::uint32_t) <= SpanBytes, "the counts fit the span");
// The graph check refuses a graph whose walk over every word meets more
// nodes than MaxWalkNodes, so no settled count comes near the unknown one.
static_assert(MaxWalkNodes < UnknownWordCount / 2, "a count never passes for unknown");

struct CountStore {
    WorkSpan span{SpanBytes};
    std::uint32_t* counts = nullptr;
    std::uint64_t loadNumber = 0; // the load they were worked out for; 0 for none

    bool make()
    {
        counts = static_cast<std::uint32_t*>(span.get());
        return counts != nullptr;
    }
};

CountStore store;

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
    if (lexicon.nodeCount > MaxNodeCount || !store.make())
        return nullptr;
    if (lexicon.loadNumber == 0 || lexicon.loadNumber != store.loadNumber) {
        sweep(lexicon, store.counts);
        store.loadNumber = lexicon.loadNumber;
    }
    return store.counts;
}

const std::uint32_t* readyRunWordCounts(const Lexicon& lexicon)
{
    bool ready = store.counts != nullptr && lexicon.loadNumber != 0 && lexicon.loadNumber == store.loadNumber;
    return ready ? store.counts : nullptr;
}

} // namespace tessaro
