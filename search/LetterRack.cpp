/*
 * Counts each byte of a NUL-terminated text as one tile in a LetterRack, with bytes of 128 or more
 * in UnplaceableSlot.
 */
#include "search/LetterRack.h"

namespace tessaro {
namespace {
int slotOf(unsigned char c) { return c < RackSlots ? c : UnplaceableSlot; }
} // namespace

void countLetters(LetterRack& rack, const char* text)
{
    for (std::int32_t& count : rack.counts)
        count = 0;
    rack.total = 0;
    // The rack is zeroed before this check, so a null text leaves an empty rack.
    if (text == nullptr)
        return;
    for (; *text != '\0'; ++text) {
        ++rack.counts[slotOf(static_cast<unsigned char>(*text))];
        ++rack.total;
    }
}

} // namespace tessaro
