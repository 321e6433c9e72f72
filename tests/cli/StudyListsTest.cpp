// The command line's study lists: ranks, alphagram rows, rank bands and
// numbers of anagrams, and the marks of one side's words.
#include "CliFixture.h"

using namespace tessaro;
using namespace tessaro::test;

namespace {

const std::vector<std::string> Words = {"AE", "EA", "AA", "ZA", "ATE", "EAT", "ETA", "TEA", "CAT", "ACT", "ZZZ"};

} // namespace

TEST_F(Cli, StudyListsAsTheCommandLinePrintsThem)
{
    std::string file = lexicon(Words);
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string out;
        std::string err;
    } cases[] = {
        // Ranks count within a length, most probable first, ties in byte order.
        {{"pattern", "--ranks", "??"}, 0, "3\tAA\n1\tAE\n2\tEA\n4\tZA\n", ""},
        // ATE, EAT, ETA and TEA lead the threes; ACT and CAT follow, then ZZZ.
        {{"pattern", "--ranks", "--sort", "length", "?A?"}, 0, "6\tCAT\n2\tEAT\n", ""},
        // One row per set of letters, in the list's order.
        {{"pattern", "--alphagrams", "???"}, 0, "ACT ACT CAT\nAET ATE EAT ETA TEA\nZZZ ZZZ\n", ""},
        {{"build", "--alphagrams", "TEAZ"}, 0, "AE AE EA\nAET ATE EAT ETA TEA\nAZ ZA\n", ""},
        // A band of ranks and a number of anagrams narrow any search.
        {{"pattern", "--max-rank", "2", "*"}, 0, "AE\nATE\nEA\nEAT\n", ""},
        {{"pattern", "--min-rank", "5", "???"}, 0, "ACT\nCAT\nZZZ\n", ""},
        {{"pattern", "--min-anagrams", "2", "--max-anagrams", "2", "*"}, 0, "ACT\nAE\nCAT\nEA\n", ""},
        {{"pattern", "--min-anagrams", "9", "*"}, 1, "", "There are no matching words.\n"},
        {{"pattern", "--min-rank", "3", "--max-rank", "2", "*"}, 2, "", "the least is greater than the greatest\n"},
        {{"pattern", "--min-anagrams", "3", "--max-anagrams", "2", "*"}, 2, "",
         "the least is greater than the greatest\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.begin() + 1, {"--lexicon", file});
        CliRun r = run(args);
        EXPECT_EQ(r.status, c.status) << c.args[1] << " " << c.args.back();
        EXPECT_EQ(r.out, c.out) << c.args[1] << " " << c.args.back();
        EXPECT_EQ(r.err, c.err) << c.args[1] << " " << c.args.back();
    }
}

TEST_F(InstalledCli, SideMarksNameTheSideThatHoldsAWord)
{
    install("NA.wgd", {"CAT", "COLOR"});
    install("UK.wgd", {"CAT", "COLOUR"});
    install("UKNA.wgd", {"CAT", "COLOR", "COLOUR"});
    CliRun marked = run({"pattern", "--mark-sides", "--dictionary", "USA and UK", "*"});
    EXPECT_EQ(marked.status, 0) << marked.err;
    EXPECT_EQ(marked.out, "CAT\nCOLOR\tUSA\nCOLOUR\tUK\n");

    CliRun other = run({"pattern", "--mark-sides", "--dictionary", "UK", "*"});
    EXPECT_EQ(other.status, 2);
    EXPECT_NE(other.err.find("USA and UK"), std::string::npos) << other.err;

    std::filesystem::remove(lexiconFolder + "/UK.wgd");
    CliRun missing = run({"pattern", "--mark-sides", "--dictionary", "USA and UK", "*"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("UK lexicon"), std::string::npos) << missing.err;
}
