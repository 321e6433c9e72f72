#pragma once
// What lies below each place in the word graph, whatever path led there: for
// the run tail that starts at a node (the node, the nodes after it in its run,
// and every run below them), the letters it holds and the most letters on one
// chain down from it. A walk checks a child run's summary before it goes down,
// and the rest of a run's before it reads on, and leaves what cannot give a
// word. Worked out for a lexicon once, by the first search that asks, since
// the load must stay quick for searches that never ask.
#include "lexicon/LexiconFile.h"

#include <cstdint>

namespace tessaro {

struct TailSummary {
    std::uint32_t bits;

    static constexpr int HeightShift = 26;
    static constexpr std::uint32_t LetterMask = (1u << HeightShift) - 1;

    // Bit k for 'A' + k; no bit for a byte outside A to Z, which no node a
    // walk reaches holds.
    constexpr std::uint32_t letters() const { return bits & LetterMask; }
    // At most 63, as every word: a taller tail counts as 63.
    constexpr std::uint32_t height() const { return bits >> HeightShift; }
};

constexpr std::uint32_t tailLetterBit(unsigned char letter)
{
    return letter >= 'A' && letter <= 'Z' ? std::uint32_t(1) << (letter - 'A') : 0;
}

// Index 0 (no child run) holds nothing. A tail the sweep cannot settle (a
// child run laid out before its parent) holds every letter at the greatest
// height, so it never lets a walk leave anything.
const TailSummary* tailSummaries(const Lexicon& lexicon);

} // namespace tessaro
