#include "search/BranchSummaries.h"

#include <algorithm>
#include <memory>

namespace tessaro {
namespace {

constexpr BranchSummary Nothing{0};
constexpr BranchSummary Unsettled{~std::uint32_t(0)};
constexpr std::uint32_t TallestBranch = std::uint32_t(MaxWordLength);

struct SummaryStore {
    std::unique_ptr<SummarisedNode[]> nodes;  // room for MaxNodeCount, made on first use
    std::unique_ptr<BranchSummary[]> runTails; // the sweep's own, as large
    std::uint64_t loadNumber = 0;             // the load they were worked out for; 0 for none
};

SummaryStore store;

// All ones when the condition holds, else none: the sweep meets every node
// and the outcomes follow no pattern, so it picks with masks, not branches.
constexpr std::uint32_t maskIf(bool condition) { return 0u - std::uint32_t(condition); }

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
// settled before the node (anything else counts as unsettled). The sweep
// keeps, per node, what the run holds from that node on, for the nodes that
// name the run; each node's own branch is then its letter above what its
// child run holds.
void sweep(const Lexicon& lexicon, SummarisedNode* out, BranchSummary* runTail)
{
    const std::uint32_t count = lexicon.nodeCount;
    runTail[0] = Nothing; // childIndex 0: no run below
    std::uint32_t after = Unsettled.bits; // nothing follows the array's last node
    for (std::uint32_t i = count - 1; i > RootIndex; --i) {
        Node node = lexicon.nodes[i];
        std::uint32_t child = node.childIndex();
        bool settled = child > i && child < count;
        std::uint32_t below = runTail[child & maskIf(settled)].bits | maskIf(child != 0 && !settled);
        std::uint32_t height = std::min((below >> BranchSummary::HeightShift) + 1, TallestBranch);
        std::uint32_t own = letterBits.of[node.letter()] | (below & BranchSummary::LetterMask)
                          | height << BranchSummary::HeightShift;
        std::uint32_t fromHere = ((own | after) & BranchSummary::LetterMask) | std::max(own & HeightBits, after & HeightBits);
        after = fromHere ^ ((fromHere ^ own) & maskIf(node.lastInRun()));
        runTail[i] = BranchSummary{after};
        out[i] = {node, BranchSummary{own}};
    }
    out[0] = {lexicon.nodes[0], Unsettled};
    out[RootIndex] = {lexicon.nodes[RootIndex], Unsettled};
}

} // namespace

const SummarisedNode* summarisedNodes(const Lexicon& lexicon)
{
    if (!store.nodes) {
        store.nodes = std::make_unique_for_overwrite<SummarisedNode[]>(MaxNodeCount);
        store.runTails = std::make_unique_for_overwrite<BranchSummary[]>(MaxNodeCount);
    }
    if (lexicon.loadNumber == 0 || lexicon.loadNumber != store.loadNumber) {
        sweep(lexicon, store.nodes.get(), store.runTails.get());
        store.loadNumber = lexicon.loadNumber;
    }
    return store.nodes.get();
}

} // namespace tessaro
