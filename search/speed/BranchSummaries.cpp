#include "search/speed/BranchSummaries.h"

#include "search/speed/PerLexiconTable.h"

#include <algorithm>
#include <cstdint>

namespace tessaro {
namespace {

constexpr BranchSummary Nothing{0};
constexpr BranchSummary Unsettled{~std::uint32_t(0)};
constexpr std::uint32_t TallestBranch = std::uint32_t(MaxWordLength);

// Both arrays share one table's span: the branches (MaxNodeCount of them),
// then the run tails, with one more slot, the one that holds Unsettled. The
// walks read them at scattered places, and a sweep writes every word of them.
static_assert((2 * MaxNodeCount + 1) * sizeof(BranchSummary) <= PerLexiconTableBytes, "both arrays fit the span");

PerLexiconTable table;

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
    // Only the branches are read by the walks; the run tails are the sweep's own.
    const std::size_t kept = std::size_t(lexicon.nodeCount) * sizeof(BranchSummary);
    return static_cast<const BranchSummary*>(table.forLexicon(lexicon, CachedTable::BranchSummaries, kept,
                                                              [&](void* span, bool) {
        auto* branches = static_cast<BranchSummary*>(span);
        sweep(lexicon, branches, branches + MaxNodeCount);
        return true;
    }));
}

const BranchSummary* readyBranchSummaries(const Lexicon& lexicon)
{
    return static_cast<const BranchSummary*>(table.ifReady(lexicon));
}

} // namespace tessaro
