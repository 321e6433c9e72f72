#pragma once
// What the walks have counted past a full list: the words below a run reached
// in some walk state. The word graph shares its tails, so the same run is
// reached again from many parents in the same state; remembered, its count
// is read once rather than walked again.
#include "search/speed/MemoTable.h"

namespace tessaro {

constexpr int CountMemoSlotBits = 13;

struct CountMemo {
    std::uint64_t state;
    std::uint32_t run;
    std::uint32_t stamp; // generation above, nothing in the low 8 bits
    std::uint64_t words;
};

inline MemoTable<CountMemo, CountMemoSlotBits> countMemo{};

// Each search counts afresh, since what it counts depends on its input.
inline void forgetCounts() { countMemo.forgetAll(); }

inline CountMemo& countSlot(std::uint32_t run, std::uint64_t state) { return countMemo.slotOf(run, state); }

// The remembered count of the words below the run in this state, if any.
inline bool rememberedCount(std::uint32_t run, std::uint64_t state, std::uint64_t& words)
{
    const CountMemo& slot = countSlot(run, state);
    if (slot.run != run || slot.state != state || !countMemo.isCurrent(slot))
        return false;
    words = slot.words;
    return true;
}

inline void rememberCount(std::uint32_t run, std::uint64_t state, std::uint64_t words)
{
    countSlot(run, state) = CountMemo{state, run, countMemo.stamp(0), words};
}

} // namespace tessaro
