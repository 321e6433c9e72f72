/*
 * Tests the rack of tiles. countLetters resets it and counts each byte of the text into its own
 * slot and the total. takeTile takes a real letter before falling back on a blank and reports the
 * slot it emptied, and returnTile puts a tile back by that slot.
 */
#include "search/LetterRack.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace tessaro;

TEST(LetterRack, RealTilesBeforeBlanks)
{
    LetterRack rack;
    countLetters(rack, "AA?");
    EXPECT_EQ(rack.counts['A'], 2);
    EXPECT_EQ(rack.counts['?'], 1);
    EXPECT_EQ(rack.total, 3);
    EXPECT_EQ(takeTile(rack, 'A'), 'A');
    EXPECT_EQ(takeTile(rack, 'A'), 'A');
    // Both A's are gone, so the blank covers the third.
    EXPECT_EQ(takeTile(rack, 'A'), BlankSlot);
    LetterRack before = rack;
    // With nothing left, a failed take must leave every byte of the rack unchanged.
    EXPECT_EQ(takeTile(rack, 'A'), NoTile);
    EXPECT_EQ(std::memcmp(&rack, &before, sizeof rack), 0);
}

TEST(LetterRack, TilesNoLetterTakes)
{
    struct Case {
        const char* text;
        int slot;
    } cases[] = {{"*", '*'}, {"1", '1'}, {"\xC9", UnplaceableSlot}, {"\xFF", UnplaceableSlot}};
    for (const Case& c : cases) {
        LetterRack rack;
        countLetters(rack, c.text);
        EXPECT_EQ(rack.total, 1) << c.text;
        EXPECT_EQ(rack.counts[c.slot], 1) << c.text;
        for (unsigned char letter = 'A'; letter <= 'Z'; ++letter)
            EXPECT_EQ(takeTile(rack, letter), NoTile);
    }
}

TEST(LetterRack, EmptyAndRefilled)
{
    LetterRack rack;
    countLetters(rack, "ZZZ");
    countLetters(rack, nullptr);
    EXPECT_EQ(rack.total, 0);
    EXPECT_EQ(rack.counts['Z'], 0);
    countLetters(rack, "");
    EXPECT_EQ(rack.total, 0);
    countLetters(rack, "QI");
    EXPECT_EQ(rack.counts['Q'], 1);
    EXPECT_EQ(rack.counts['Z'], 0);
    EXPECT_EQ(rack.total, 2);
}

TEST(LetterRack, NestedTakesUndoneRestoreTheRack)
{
    LetterRack rack;
    countLetters(rack, "AB??");
    LetterRack filled = rack;
    int slots[4];
    const char* letters = "AAZB";
    for (int i = 0; i < 4; ++i)
        slots[i] = takeTile(rack, static_cast<unsigned char>(letters[i]));
    EXPECT_EQ(slots[1], BlankSlot);
    EXPECT_EQ(slots[2], BlankSlot);
    EXPECT_EQ(rack.total, 0);
    // Returning the slots in the reverse order of taking restores the rack byte for byte, blanks
    // included.
    for (int i = 3; i >= 0; --i)
        returnTile(rack, slots[i]);
    EXPECT_EQ(std::memcmp(&rack, &filled, sizeof rack), 0);
}
