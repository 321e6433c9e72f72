#include "search/BranchSummaries.h"

#include <algorithm>
#include <memory>

namespace tessaro {
namespace {

constexpr BranchSummary Nothing{0};
constexpr BranchSummary Unsettled{~std::uint32_t(0)};
constexpr std::uint32_t TallestBranch = std::uint32_t(MaxWordLength);

struct SummaryStore {
    std::unique_ptr<BranchSummary[]> summaries; // room for MaxNodeCount, made on first use
    std::uint64_t loadNumber = 0;               // the load they were worked out for; 0 for none
};

SummaryStore store;

BranchSummary either(BranchSummary a, BranchSummary b)
{
    return BranchSummary{(a.letters() | b.letters()) | std::max(a.height(), b.height()) << BranchSummary::HeightShift};
}

BranchSummary withLetterAbove(unsigned char letter, BranchSummary below)
{
    std::uint32_t height = std::min(below.height() + 1, TallestBranch);
    return BranchSummary{summaryLetterBit(letter) | below.letters() | height << BranchSummary::HeightShift};
}

// Two sweeps over the array. From its end, what a whole run holds from each
// of its nodes on: laid out as the compiler lays it, with every child run
// after the nodes that name it, a node's child run is settled before the node
// (anything else counts as unsettled). Then from its start, each node's own
// branch, from its child run's value, not yet overwritten as it lies further on.
void sweep(const Lexicon& lexicon, BranchSummary* summary)
{
    const std::uint32_t count = lexicon.nodeCount;
    BranchSummary after = Unsettled; // nothing follows the array's last node
    for (std::uint32_t i = count - 1; i > RootIndex; --i) {
        Node node = lexicon.nodes[i];
        std::uint32_t child = node.childIndex();
        BranchSummary below = child == 0 ? Nothing : child > i && child < count ? summary[child] : Unsettled;
        BranchSummary own = withLetterAbove(node.letter(), below);
        summary[i] = node.lastInRun() ? own : either(own, after);
        after = summary[i];
    }
    for (std::uint32_t i = RootIndex + 1; i < count; ++i) {
        Node node = lexicon.nodes[i];
        std::uint32_t child = node.childIndex();
        BranchSummary below = child == 0 ? Nothing : child > i && child < count ? summary[child] : Unsettled;
        summary[i] = withLetterAbove(node.letter(), below);
    }
    summary[0] = Unsettled;
    summary[RootIndex] = Unsettled;
}

} // namespace

const BranchSummary* branchSummaries(const Lexicon& lexicon)
{
    if (!store.summaries)
        store.summaries = std::make_unique_for_overwrite<BranchSummary[]>(MaxNodeCount);
    if (lexicon.loadNumber == 0 || lexicon.loadNumber != store.loadNumber) {
        sweep(lexicon, store.summaries.get());
        store.loadNumber = lexicon.loadNumber;
    }
    return store.summaries.get();
}

} // namespace tessaro
