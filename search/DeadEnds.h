#pragma once
// What the walks have learnt about dead ends: a run, reached in some walk
// state, below which nothing was found. The word graph shares its tails, so
// the same run is reached again from many parents, often in the same state;
// remembered, it is read once. The table is direct-mapped and a new entry
// overwrites an old one: forgetting costs a second reading, never a different
// answer. One fixed table serves every search and a new generation clears it,
// so no search allocates or wipes anything.
#include <array>
#include <cstdint>

namespace tessaro {

constexpr int DeadEndSlotBits = 10;
constexpr int DeadEndGenerationBits = 24;

struct DeadEnd {
    std::uint64_t state;
    std::uint32_t run;
    std::uint32_t generationAndDepth; // generation above, depth in the low 8 bits
};

struct DeadEnds {
    std::array<DeadEnd, std::size_t(1) << DeadEndSlotBits> slots;
    std::uint32_t generation;
};

inline DeadEnds deadEnds{};

// Forgets every dead end: each search starts afresh, since what is dead
// depends on its input.
inline void forgetDeadEnds()
{
    deadEnds.generation = (deadEnds.generation + 1) & ((1u << DeadEndGenerationBits) - 1);
    if (deadEnds.generation == 0) { // wrapped: old entries could pass for new
        deadEnds.slots.fill(DeadEnd{});
        deadEnds.generation = 1;
    }
}

inline DeadEnd& deadEndSlot(std::uint32_t run, std::uint64_t state)
{
    std::uint64_t mixed = (std::uint64_t(run) * 0x9E3779B97F4A7C15ull) ^ (state * 0xC2B2AE3D27D4EB4Full);
    return deadEnds.slots[std::size_t(mixed >> (64 - DeadEndSlotBits))];
}

// Nothing below the run was found in this state at `depth` or less deep.
// Deeper, a walk has less room, so it cannot find more.
inline bool isDeadEnd(std::uint32_t run, std::uint64_t state, int depth)
{
    const DeadEnd& slot = deadEndSlot(run, state);
    return slot.run == run && slot.state == state && (slot.generationAndDepth >> 8) == deadEnds.generation
        && int(slot.generationAndDepth & 0xFF) <= depth;
}

inline void rememberDeadEnd(std::uint32_t run, std::uint64_t state, int depth)
{
    deadEndSlot(run, state) = DeadEnd{state, run, (deadEnds.generation << 8) | std::uint32_t(depth)};
}

} // namespace tessaro
