// Marks for the words of "USA and UK" that one side's dictionary lacks.
#include "Fixtures.h"

#include "study/SideMarks.h"

using namespace tessaro;
using namespace tessaro::test;

namespace {

// A temporary folder that the catalogue is pointed at; install writes a word list, compiled by
// compileWords, into that folder under the given file name.
struct Sides {
    TempFolder folder;
    LexiconCatalogue catalogue;
    // Point the catalogue at the temporary folder, so loadSides reads the files the test installs.
    Sides() { catalogue.folder = folder.path().string(); }
    void install(const char* file, const std::vector<std::string>& words)
    {
        writeBytes(folder.file(file), compileWords(words));
    }
};

} // namespace

TEST(SideMarks, EachWordIsMarkedByTheSidesThatHoldIt)
{
    Sides installed;
    // NA.wgd is the USA side and UK.wgd the UK side, as the messages checked in the next test
    // show.
    installed.install("NA.wgd", {"CAT", "COLOR", "ZA"});
    installed.install("UK.wgd", {"CAT", "COLOUR", "ZA"});
    SideLexicons sides;
    std::string message;
    ASSERT_TRUE(loadSides(installed.catalogue, sides, message)) << message;
    struct Case {
        const char* word;
        Side side;
        const char* mark;
    } cases[] = {
        {"CAT", Side::Both, ""},     {"COLOR", Side::UsaOnly, "USA"}, {"COLOUR", Side::UkOnly, "UK"},
        {"DOG", Side::Neither, ""},  {"colOr", Side::UsaOnly, "USA"}, // small caps are the same letters
    };
    for (const Case& c : cases) {
        // Both Both and Neither map to an empty mark, so only a word held by one side gets a mark.
        EXPECT_EQ(sideOf(sides, c.word), c.side) << c.word;
        EXPECT_STREQ(sideMark(sideOf(sides, c.word)), c.mark) << c.word;
    }
}

// Without both sides no mark can be right: the marks are refused and the
// reason names the lexicon that is missing or damaged.
TEST(SideMarks, AMissingOrDamagedSideIsSaid)
{
    struct Case {
        const char* name;
        bool usa;
        bool uk;
        const char* named;
    } cases[] = {
        {"no USA", false, true, "USA lexicon"},
        {"no UK", true, false, "UK lexicon"},
    };
    for (const Case& c : cases) {
        // A fresh folder for each case, so a side installed in one case is absent from the next.
        Sides installed;
        if (c.usa)
            installed.install("NA.wgd", {"COLOR"});
        if (c.uk)
            installed.install("UK.wgd", {"COLOUR"});
        SideLexicons sides;
        std::string message;
        EXPECT_FALSE(loadSides(installed.catalogue, sides, message)) << c.name;
        EXPECT_NE(message.find(c.named), std::string::npos) << c.name << ": " << message;
        EXPECT_NE(message.find(MsgUnableToOpen), std::string::npos) << c.name << ": " << message;
    }
    Sides damaged;
    damaged.install("NA.wgd", {"COLOR"});
    // UK.wgd exists here but holds only ten zero bytes, and the load must still fail and name the
    // UK side.
    writeBytes(damaged.folder.file("UK.wgd"), std::vector<unsigned char>(10, 0));
    SideLexicons sides;
    std::string message;
    EXPECT_FALSE(loadSides(damaged.catalogue, sides, message));
    EXPECT_NE(message.find("UK lexicon"), std::string::npos) << message;
}
