#pragma once
// What the walks have learnt about dead ends: a run, reached in some walk
// state, below which nothing was found. The word graph shares its tails, so
// the same run is reached again from many parents, often in the same state;
// remembered, it is read once.
#include "search/speed/MemoTable.h"

namespace tessaro {

constexpr int DeadEndSlotBits = 10;

struct DeadEnd {
    std::uint64_t state;
    std::uint32_t run;
    std::uint32_t stamp; // generation above, depth in the low 8 bits
};

inline MemoTable<DeadEnd, DeadEndSlotBits> deadEnds{};

// Forgets every dead end: each search starts afresh, since what is dead
// depends on its input.
inline void forgetDeadEnds() { deadEnds.forgetAll(); }

inline DeadEnd& deadEndSlot(std::uint32_t run, std::uint64_t state) { return deadEnds.slotOf(run, state); }

// Nothing below the run was found in this state at `depth` or less deep.
// Deeper, a walk has less room, so it cannot find more.
inline bool isDeadEnd(std::uint32_t run, std::uint64_t state, int depth)
{
    const DeadEnd& slot = deadEndSlot(run, state);
    return slot.run == run && slot.state == state && deadEnds.isCurrent(slot) && int(deadEnds.low8(slot)) <= depth;
}

inline void rememberDeadEnd(std::uint32_t run, std::uint64_t state, int depth)
{
    deadEndSlot(run, state) = DeadEnd{state, run, deadEnds.stamp(std::uint32_t(depth))};
}

} // namespace tessaro
