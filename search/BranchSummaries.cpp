#include "search/BranchSummaries.h"

#include <algorithm>
#include <memory>

namespace tessaro {
namespace {

constexpr BranchSummary Nothing{0};
constexpr BranchSummary Unsettled{~std::uint32_t(0)};
constexpr std::uint32_t TallestBranch = std::uint32_t(MaxWordLength);

struct SummaryStore {
    // Room for MaxNodeCount, made on first use; the run tails have one more
    // slot, the one that holds Unsettled.
    std::unique_ptr<BranchSummary[]> branches;
    std::unique_ptr<BranchSummary[]> runTails;
    std::uint64_t loadNumber = 0; // the load they were worked out for; 0 for none
};

SummaryStore store;

constexpr std::uint32_t HeightBits = ~BranchSummary::LetterMask;

struct LetterBits {
    std::uint32_t of[256];
    constexpr LetterBits() : of{}
    {
        for (int letter = 0; letter < 256; ++letter)
            of[letter] = summaryLetterBit(static_cast<unsigned char>(letter));
    }
};
constexpr LetterBits letterBits;

// From the array's last node to its first: laid out as the compiler lays it,
// with every child run after the nodes that name it, a node's child run is
// settled before the node. The sweep keeps, per node, what the run holds from
// that node on, for the nodes that name the run; each node's own branch is
// its letter above what its child run holds. It meets every node and the
// outcomes follow no pattern, so it picks rather than branches.
void sweep(const Lexicon& lexicon, BranchSummary* branch, BranchSummary* runTail)
{
    const std::uint32_t count = lexicon.nodeCount;
    const std::uint32_t unsettled = count; // the slot for a child run not reached or outside the array
    runTail[0] = Nothing;                  // childIndex 0: no run below
    runTail[unsettled] = Unsettled;
    std::uint32_t after = Unsettled.bits; // nothing follows the array's last node
    for (std::uint32_t i = count - 1; i > RootIndex; --i) {
        const Node node = lexicon.nodes[i];
        std::uint32_t child = node.childIndex();
        bool settled = child - (i + 1) < count - (i + 1); // i < child < count
        std::uint32_t slot = settled ? child : child != 0 ? unsettled : 0;
        std::uint32_t below = runTail[slot].bits;
        std::uint32_t height = std::min((below >> BranchSummary::HeightShift) + 1, TallestBranch);
        std::uint32_t own = letterBits.of[node.letter()] | (below & BranchSummary::LetterMask)
                          | height << BranchSummary::HeightShift;
        std::uint32_t withAfter = ((own | after) & BranchSummary::LetterMask) | std::max(own & HeightBits, after & HeightBits);
        std::uint32_t runEnds = 0u - std::uint32_t(node.lastInRun()); // a mask, not a branch
        after = withAfter ^ ((withAfter ^ own) & runEnds);
        runTail[i] = BranchSummary{after};
        branch[i] = BranchSummary{own};
    }
    branch[0] = Unsettled;
    branch[RootIndex] = Unsettled;
}

} // namespace

const BranchSummary* branchSummaries(const Lexicon& lexicon)
{
    if (!store.branches) {
        store.branches = std::make_unique_for_overwrite<BranchSummary[]>(MaxNodeCount);
        store.runTails = std::make_unique_for_overwrite<BranchSummary[]>(MaxNodeCount + 1);
    }
    if (lexicon.loadNumber == 0 || lexicon.loadNumber != store.loadNumber) {
        sweep(lexicon, store.branches.get(), store.runTails.get());
        store.loadNumber = lexicon.loadNumber;
    }
    return store.branches.get();
}

} // namespace tessaro
