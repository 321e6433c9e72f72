#pragma once
// A fixed, direct-mapped table of what a walk has learnt, shared by every
// search. A new entry overwrites an old one: forgetting costs a second
// reading, never a different answer. Each entry carries the generation that
// wrote it, so a new generation clears the table without touching it, and no
// search allocates or wipes anything.
#include <array>
#include <cstdint>

namespace tessaro {

constexpr int MemoGenerationBits = 24;

// Slot has a field `stamp`: the generation above, an 8-bit value of its own below.
template <typename Slot, int SlotBits>
struct MemoTable {
    std::array<Slot, std::size_t(1) << SlotBits> slots{};
    std::uint32_t generation = 0;

    void forgetAll()
    {
        generation = (generation + 1) & ((1u << MemoGenerationBits) - 1);
        if (generation == 0) { // wrapped: old entries could pass for new
            slots.fill(Slot{});
            generation = 1;
        }
    }
    std::uint32_t stamp(std::uint32_t low8) const { return (generation << 8) | low8; }
    bool isCurrent(const Slot& slot) const { return (slot.stamp >> 8) == generation; }
    static std::uint32_t low8(const Slot& slot) { return slot.stamp & 0xFF; }
    // The slot of a run reached in a walk state: both mixed, so that the
    // runs of one state and the states of one run spread over the table.
    Slot& slotOf(std::uint32_t run, std::uint64_t state)
    {
        std::uint64_t mixed = (std::uint64_t(run) * 0x9E3779B97F4A7C15ull) ^ (state * 0xC2B2AE3D27D4EB4Full);
        return slots[std::size_t(mixed >> (64 - SlotBits))];
    }
};

} // namespace tessaro
