#include "search/speed/LevelCounts.h"

#include "lexicon/AlignedSpan.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace tessaro {
namespace {

// Per position, the ways into each run tail and a bit for each tail that has
// some. Two of each, one for the position being read and one for the next,
// since the same run may be reached at both. Reading a position's tails in
// the order of their bits reads the nodes from the front of the array to its
// back, as the memory fetches ahead best. All share one aligned 2 MB span the
// kernel may back with a single huge page; every count leaves them zero
// again, so they are never cleared as a whole.
constexpr std::size_t SpanBytes = std::size_t(2) << 20;
constexpr std::size_t BitWords = (MaxNodeCount + 63) / 64;
static_assert(2 * (MaxNodeCount * sizeof(std::uint32_t) + BitWords * sizeof(std::uint64_t)) <= SpanBytes,
              "the tables fit the span");

// The ways into one run tail at one position are distinct letter sequences a
// walk over every word would spell, and the graph check bounds that walk by
// MaxWalkNodes nodes, so they fit a 32-bit word.
static_assert(MaxWalkNodes < UINT32_MAX, "the ways into a run fit its slot");

struct Level {
    std::uint32_t* ways;
    std::uint64_t* has;

    void add(std::uint32_t start, std::uint32_t more)
    {
        ways[start] += more;
        has[start / 64] |= std::uint64_t(1) << (start % 64);
    }

    // After a budget ran out: zero what is left, so the next count starts clean.
    void clear()
    {
        for (std::size_t w = 0; w < BitWords; ++w)
            for (std::uint64_t bits = std::exchange(has[w], 0); bits != 0; bits &= bits - 1)
                ways[w * 64 + std::size_t(std::countr_zero(bits))] = 0;
    }
};

struct LevelStore {
    WorkSpan span{SpanBytes};
    Level levels[2] = {};

    bool make()
    {
        auto* ways = static_cast<std::uint32_t*>(span.get());
        if (ways == nullptr)
            return false;
        auto* has = reinterpret_cast<std::uint64_t*>(ways + 2 * MaxNodeCount);
        levels[0] = Level{ways, has};
        levels[1] = Level{ways + MaxNodeCount, has + BitWords};
        return true;
    }
};

LevelStore store;

} // namespace

bool canCountByLevel()
{
    return store.make();
}

std::uint64_t countTailsByLevel(const Lexicon& lexicon, const char* pattern, int length,
                                const std::vector<UnreadTail>& tails, WalkBudget& budget)
{
    // No word is longer than MaxWordLength letters, as the walk itself knows.
    if (tails.empty() || length > MaxWordLength || !store.make())
        return 0;
    const int last = length - 1;
    int first = last + 1;
    for (const UnreadTail& tail : tails)
        first = std::min(first, tail.depth);
    const std::size_t words64 = (std::size_t(lexicon.nodeCount) + 63) / 64;
    std::uint64_t words = 0;
    for (int depth = first; depth <= last; ++depth) {
        Level& here = store.levels[depth & 1];
        Level& next = store.levels[(depth & 1) ^ 1];
        for (const UnreadTail& tail : tails)
            if (tail.depth == depth)
                here.add(tail.start, 1);
        const unsigned char wanted = static_cast<unsigned char>(pattern[depth]);
        for (std::size_t w = 0; w < words64; ++w) {
            for (std::uint64_t bits = std::exchange(here.has[w], 0); bits != 0; bits &= bits - 1) {
                const std::uint32_t start = std::uint32_t(w * 64) + std::uint32_t(std::countr_zero(bits));
                const std::uint32_t ways = std::exchange(here.ways[start], 0);
                for (std::uint32_t i = start;; ++i) {
                    if (!visitNode(budget)) {
                        here.has[w] = bits & (bits - 1);
                        here.clear();
                        next.clear();
                        return words;
                    }
                    const Node node = lexicon.nodes[i];
                    if (wanted == '?' || wanted == node.letter()) {
                        if (depth == last)
                            words += node.endsWord() ? ways : 0;
                        else if (node.childIndex() != 0)
                            next.add(node.childIndex(), ways);
                    }
                    // A run's letters ascend: past the wanted one, nothing more matches.
                    if (node.lastInRun() || (wanted != '?' && node.letter() >= wanted))
                        break;
                }
            }
        }
    }
    return words;
}

} // namespace tessaro
