#pragma once
// What a walk has learnt about the words below a run, whatever led to it: the
// letters they use and the longest of them. The word graph shares its tails,
// so a run is reached again from many parents; an open anagram walk can then
// leave a run whose words cannot hold the tiles still needed, without reading
// it again.
#include "search/MemoTable.h"

namespace tessaro {

constexpr int RunSummarySlotBits = 12;
// Letters outside A to Z share one bit of the letter set.
constexpr int OtherLetterBit = 26;

struct RunSummary {
    std::uint32_t letters = 0; // bit k for 'A' + k, OtherLetterBit for the rest
    std::uint32_t height = 0;  // letters in the longest path below, the run's own included
};

inline std::uint32_t letterBit(unsigned char letter)
{
    return std::uint32_t(1) << (letter >= 'A' && letter <= 'Z' ? letter - 'A' : OtherLetterBit);
}

struct RunSummarySlot {
    std::uint32_t run;
    std::uint32_t letters;
    std::uint32_t stamp; // generation above, height in the low 8 bits
};

inline MemoTable<RunSummarySlot, RunSummarySlotBits> runSummaries{};

// Forgets every summary: another search may walk another lexicon.
inline void forgetRunSummaries() { runSummaries.forgetAll(); }

inline RunSummarySlot& runSummarySlot(std::uint32_t run)
{
    return runSummaries.slots[std::size_t((run * 0x9E3779B1u) >> (32 - RunSummarySlotBits))];
}

inline bool knownRunSummary(std::uint32_t run, RunSummary& summary)
{
    const RunSummarySlot& slot = runSummarySlot(run);
    if (slot.run != run || !runSummaries.isCurrent(slot))
        return false;
    summary = {slot.letters, runSummaries.low8(slot)};
    return true;
}

inline void rememberRunSummary(std::uint32_t run, const RunSummary& summary)
{
    runSummarySlot(run) = RunSummarySlot{run, summary.letters, runSummaries.stamp(summary.height)};
}

} // namespace tessaro
