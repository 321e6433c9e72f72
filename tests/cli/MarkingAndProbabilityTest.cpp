// What tessaro-cli prints for small caps in an open anagram with blanks, and
// for words exactly as probable as each other in the probability order.
#include "CliFixture.h"

using namespace tessaro::test;

namespace {

const std::vector<std::string> Words = {"ADZ",           "AZO",            "BEZ",           "ZZZ",
                                        "ZA",            "BENZOQUINONE",   "UNDISCUSSIBLE", "THOROUGHNESSES",
                                        "CONCUPISCENCES", "FRIENDLESSNESSES"};

} // namespace

TEST_F(Cli, OpenAnagramsShowOnlyTheRacksOwnTilesAsCapitals)
{
    std::string lex = lexicon(Words);
    struct Case {
        std::vector<std::string> args;
        std::string out;
    } cases[] = {
        {{"--max-length", "3", "Z?*"}, "adZ\naZo\nbeZ\nZa\nZzz\n"},
        {{"QZ?*"}, "benZoQuinone\n"},
        // Equal lengths in the byte order of what is shown: capitals first.
        {{"--sort", "length", "--max-length", "3", "Z?*"}, "Zzz\naZo\nadZ\nbeZ\nZa\n"},
        // The rack's two Z tiles are the word's first two.
        {{"ZZ*"}, "ZZz\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"anagram", "--lexicon", lex, "--small-caps"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        CliRun r = run(args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.out) << c.args.back();
    }
}

TEST_F(Cli, ProbabilityOrderIsLongestFirstThenMostProbable)
{
    std::string lex = lexicon(Words);
    // UNDISCUSSIBLE and THOROUGHNESSES are both drawn 20736 times in
    // 2,116,232,886,845; FRIENDLESSNESSES and CONCUPISCENCES both 432 in
    // 5,579,159,428,955: the length, not the odds, sets them apart. Of the
    // fourteens THOROUGHNESSES is the more probable.
    struct Case {
        std::vector<std::string> args;
        std::string out;
    } cases[] = {
        {{"--all", "???????????*"},
         "FRIENDLESSNESSES\nTHOROUGHNESSES\nCONCUPISCENCES\nUNDISCUSSIBLE\nBENZOQUINONE\n"},
        {{"--limit", "1", "?????????????*"}, "FRIENDLESSNESSES\n"},
        {{"--limit", "3", "?????????????*"}, "FRIENDLESSNESSES\nTHOROUGHNESSES\nCONCUPISCENCES\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"pattern", "--lexicon", lex, "--sort", "probability"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        CliRun r = run(args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.out) << c.args.front();
    }
}
