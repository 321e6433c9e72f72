#pragma once
// One 32-bit node word of the word graph, read in place from the loaded array.
#include <cstdint>

namespace tessaro {

struct Node {
    std::uint32_t word;

    static constexpr std::uint32_t ChildMask = 0x3FFFFF;
    static constexpr int LetterShift = 22;
    static constexpr std::uint32_t EndsWordBit = 0x40000000;
    static constexpr std::uint32_t LastInRunBit = 0x80000000;

    constexpr std::uint32_t childIndex() const { return word & ChildMask; }
    constexpr unsigned char letter() const { return static_cast<unsigned char>(word >> LetterShift); }
    constexpr bool endsWord() const { return (word & EndsWordBit) != 0; }
    constexpr bool lastInRun() const { return (word & LastInRunBit) != 0; }

    static constexpr Node make(unsigned char letter, std::uint32_t childIndex, bool endsWord, bool lastInRun)
    {
        return Node{(childIndex & ChildMask) | (std::uint32_t(letter) << LetterShift)
                    | (endsWord ? EndsWordBit : 0u) | (lastInRun ? LastInRunBit : 0u)};
    }
};
static_assert(sizeof(Node) == 4, "a node is one 32-bit word as stored in the file");

// Node 1 is the root: only its childIndex is read, naming the top-level run.
constexpr std::uint32_t RootIndex = 1;

// A word holds at most 63 letters; with its terminator it fits 64 characters.
constexpr int MaxWordLength = 63;
constexpr int WordBufferSize = MaxWordLength + 1;

} // namespace tessaro
