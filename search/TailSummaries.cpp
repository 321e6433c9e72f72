#include "search/TailSummaries.h"

#include <algorithm>
#include <memory>

namespace tessaro {
namespace {

constexpr TailSummary NothingBelow{0};
constexpr TailSummary Unsettled{~std::uint32_t(0)};
constexpr std::uint32_t TallestTail = std::uint32_t(MaxWordLength);

struct SummaryStore {
    std::unique_ptr<TailSummary[]> tails; // room for MaxNodeCount, made on first use
    std::uint64_t loadNumber = 0;         // the load they were worked out for; 0 for none
};

SummaryStore store;

TailSummary combine(Node node, TailSummary below, TailSummary after)
{
    std::uint32_t height = std::min(std::max(below.height() + 1, after.height()), TallestTail);
    return TailSummary{tailLetterBit(node.letter()) | below.letters() | after.letters()
                       | height << TailSummary::HeightShift};
}

// From the array's last node to its first: laid out as the compiler lays it,
// with every child run after the nodes that name it, a node's child run and
// the rest of its run are settled before it. Anything else counts as unsettled.
void sweep(const Lexicon& lexicon, TailSummary* tails)
{
    const std::uint32_t count = lexicon.nodeCount;
    tails[0] = NothingBelow;
    TailSummary after = Unsettled; // nothing follows the array's last node
    for (std::uint32_t i = count - 1; i > RootIndex; --i) {
        Node node = lexicon.nodes[i];
        std::uint32_t child = node.childIndex();
        TailSummary below = child == 0 ? NothingBelow : child > i && child < count ? tails[child] : Unsettled;
        tails[i] = combine(node, below, node.lastInRun() ? NothingBelow : after);
        after = tails[i];
    }
    tails[RootIndex] = Unsettled;
}

} // namespace

const TailSummary* tailSummaries(const Lexicon& lexicon)
{
    if (!store.tails)
        store.tails = std::make_unique_for_overwrite<TailSummary[]>(MaxNodeCount);
    if (lexicon.loadNumber == 0 || lexicon.loadNumber != store.loadNumber) {
        sweep(lexicon, store.tails.get());
        store.loadNumber = lexicon.loadNumber;
    }
    return store.tails.get();
}

} // namespace tessaro
