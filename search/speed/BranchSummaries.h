#pragma once
// What every word through a node holds from that node down, whatever path led
// to it: the letters of the node and of every run below it, and the most
// letters on one chain from the node down. A walk asks a node's summary before
// it reads the node in earnest, and passes over a node none of whose words
// could match. Worked out for a lexicon once, by the first search that asks,
// since the load must stay quick for searches that never ask.
#include "lexicon/LexiconFile.h"

#include <cstdint>

namespace tessaro {

struct BranchSummary {
    std::uint32_t bits;

    static constexpr int HeightShift = 26;
    static constexpr std::uint32_t LetterMask = (1u << HeightShift) - 1;

    // Bit k for 'A' + k; no bit for a byte outside A to Z, which no node a
    // walk reaches holds.
    constexpr std::uint32_t letters() const { return bits & LetterMask; }
    // At most 63, as every word: a taller branch counts as 63.
    constexpr std::uint32_t height() const { return bits >> HeightShift; }
};

constexpr std::uint32_t summaryLetterBit(unsigned char letter)
{
    return letter >= 'A' && letter <= 'Z' ? std::uint32_t(1) << (letter - 'A') : 0;
}

// One summary per node index of the lexicon. A branch the sweep cannot settle
// (below a child run laid out before its parent) holds every letter at the
// greatest height, so it never lets a walk pass anything over. Null when there
// is no memory for them: the walks then read every node.
const BranchSummary* branchSummaries(const Lexicon& lexicon);
// The same when a search has already worked them out for this load; null
// otherwise, and nothing is worked out.
const BranchSummary* readyBranchSummaries(const Lexicon& lexicon);

} // namespace tessaro
