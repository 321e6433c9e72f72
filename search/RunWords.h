#pragma once
// What an open anagram walk found below a run it reached with some tiles on
// the rack. The word graph shares its tails, so the same run is reached again
// from other letters, often with the same tiles left; what it gives then is
// the same word endings in the same order, and they are still in the list, so
// the walk copies them behind its new letters instead of reading the run again.
#include "search/MemoTable.h"

namespace tessaro {

constexpr int RunWordsSlotBits = 12;

struct RunWords {
    std::uint64_t tiles;  // the rack, as the walk numbers it
    std::uint32_t run;
    std::uint32_t stamp;  // generation above, the run's depth in the low 8 bits
    std::int32_t first;   // the list positions of the words found below: first to end
    std::int32_t end;
};

inline MemoTable<RunWords, RunWordsSlotBits> runWords{};

// Forgets everything: the list positions belong to one search.
inline void forgetRunWords() { runWords.forgetAll(); }

inline RunWords& runWordsSlot(std::uint32_t run, std::uint64_t tiles)
{
    std::uint64_t mixed = (std::uint64_t(run) * 0x9E3779B97F4A7C15ull) ^ (tiles * 0xC2B2AE3D27D4EB4Full);
    return runWords.slots[std::size_t(mixed >> (64 - RunWordsSlotBits))];
}

inline const RunWords* knownRunWords(std::uint32_t run, std::uint64_t tiles)
{
    const RunWords& slot = runWordsSlot(run, tiles);
    return slot.run == run && slot.tiles == tiles && runWords.isCurrent(slot) ? &slot : nullptr;
}

inline void rememberRunWords(std::uint32_t run, std::uint64_t tiles, int depth, std::int32_t first, std::int32_t end)
{
    runWordsSlot(run, tiles) = RunWords{tiles, run, runWords.stamp(std::uint32_t(depth)), first, end};
}

} // namespace tessaro
