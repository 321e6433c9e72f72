#pragma once
// The tiles of a search input as a multiset keyed by character code.
#include <cstdint>

namespace tessaro {

constexpr int RackSlots = 128;
constexpr int BlankSlot = '?';
// A byte of 128 or more has no slot of its own; it is counted here, a slot no
// letter ever asks for, so it stays in the rack as a tile nothing takes.
constexpr int UnplaceableSlot = 0;
constexpr int NoTile = -1;

struct LetterRack {
    std::int32_t counts[RackSlots];
    std::int32_t total;
};

void countLetters(LetterRack& rack, const char* text);

// The slot the tile came from: the letter's own, BlankSlot, or NoTile. A real
// tile is always taken before a blank. Inline: the walks call it for every node.
inline int takeTile(LetterRack& rack, unsigned char letter)
{
    int slot = letter < RackSlots ? letter : UnplaceableSlot;
    if (slot != UnplaceableSlot && rack.counts[slot] > 0) {
        --rack.counts[slot];
        --rack.total;
        return slot;
    }
    if (rack.counts[BlankSlot] > 0) {
        --rack.counts[BlankSlot];
        --rack.total;
        return BlankSlot;
    }
    return NoTile;
}

// How a letter shows in a found word: in lower case when small caps are on and
// a wildcard supplied it (the tile came from another slot, or none at all).
inline char shownLetter(unsigned char letter, bool fromWildcard, bool smallCaps)
{
    bool lower = fromWildcard && smallCaps && letter >= 'A' && letter <= 'Z';
    return static_cast<char>(lower ? letter + ('a' - 'A') : letter);
}

inline void returnTile(LetterRack& rack, int slot)
{
    ++rack.counts[slot];
    ++rack.total;
}

} // namespace tessaro
