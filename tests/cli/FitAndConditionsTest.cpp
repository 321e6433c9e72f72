// tessaro-cli fit and the conditions every search command takes.
#include "CliFixture.h"

#include "search/FitSearch.h"
#include "search/SearchConditions.h"
#include "search/Searches.h"

using namespace tessaro;
using namespace tessaro::test;

namespace {

const std::vector<std::string> Words = {"AA", "AT", "ATE", "CAT", "CATS", "EAT", "NATTER", "QI", "RAINED",
                                        "RETAIN", "RETAINS", "TEA", "ZA"};

} // namespace

TEST_F(Cli, FitTakesARackAndABoardPattern)
{
    std::string lex = lexicon(Words);
    // In fit, the rack has a blank and the board pattern fixes A and E. NATTER and RAINED each
    // take four rack tiles, one of them from the blank.
    CliRun fit = run({"fit", "--lexicon", lex, "RETAIN?", "?A??E*"});
    EXPECT_EQ(fit.status, 0) << fit.err;
    EXPECT_EQ(fit.out, "NATTER\nRAINED\n");

    CliRun marked = run({"fit", "--lexicon", lex, "--small-caps", "--sort", "length", "RETAIN?", "?A??E*"});
    // With --small-caps, the letter that the blank supplies is printed lower case. Both words have
    // length 6, so length order leaves them alphabetical.
    EXPECT_EQ(marked.out, "NATtER\nRAINEd\n");

    // CAT lies whole on the board: no tile of the rack goes down.
    CliRun none = run({"fit", "--lexicon", lex, "QI", "CAT"});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.err, "There are no matching words.\n");

    // With --label, each line's words are prefixed by the line itself and a tab. The bad second
    // line is reported by number while the others are still answered, and the run ends with status
    // 2.
    CliRun lines = run({"fit", "--lexicon", lex, "--label", "-"}, "S CAT*\nQI\nA ?A\n");
    EXPECT_EQ(lines.status, 2);
    EXPECT_EQ(lines.out, "S CAT*\tCATS\nA ?A\tAA\n");
    EXPECT_EQ(lines.err, "line 2: a line must hold a rack and a board pattern, a space between them\n");
}

TEST_F(Cli, FitRefusesWhatItCannotSearch)
{
    std::string lex = lexicon(Words);
    struct Case {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"fit", "--lexicon", lex, "RETAIN?", "\\(?\\)\\1"}, std::string(MsgFitUnsupported) + "\n"},
        {{"fit", "--lexicon", lex, "RETAIN?", "CA+T"}, std::string(MsgFitUnsupported) + "\n"},
        {{"fit", "--lexicon", lex, "RETAIN?", "?A*+"}, std::string(MsgFitUnsupported) + "\n"},
        {{"fit", "--lexicon", lex, "RETAIN?"}, "fit needs a rack and a board pattern\n"},
        {{"build", "--lexicon", lex, "RETAIN*"}, std::string(MsgBuildStar) + "\n"},
        {{"pattern", "--lexicon", lex, "--include", "Q1", "*"}, std::string(MsgConditionLetters) + "\n"},
        {{"build", "--lexicon", lex, "--min-length", "5", "--max-length", "3", "RETAIN"},
         std::string(MsgConditionLengths) + "\n"},
    };
    for (const Case& c : cases) {
        CliRun refused = run(c.args);
        // Index 3 is the first argument after the lexicon path, which tells the cases apart in a
        // failure message.
        EXPECT_EQ(refused.status, 2) << c.args[3];
        EXPECT_EQ(refused.err, c.err) << c.args[3];
        EXPECT_EQ(refused.out, "");
    }
}

// A length is read by the rule every face shares and refused in its words.
TEST_F(Cli, LengthsAreWholeNumbersOfLetters)
{
    std::string lex = lexicon(Words);
    for (const char* option : {"--min-length", "--max-length"})
        for (const char* typed : {"0", "00", "x", "1.5", "-3", "3x"}) {
            CliRun refused = run({"pattern", "--lexicon", lex, option, typed, "*"});
            EXPECT_EQ(refused.status, 2) << option << " " << typed;
            EXPECT_EQ(refused.err, std::string(option) + ": " + MsgConditionLength
                                       + "\nRun with --help for more information.\n")
                << option << " " << typed;
            EXPECT_EQ(refused.out, "");
        }
}

TEST_F(Cli, ConditionsNarrowEverySearchCommand)
{
    std::string lex = lexicon(Words);
    struct Case {
        std::vector<std::string> args;
        std::string out;
    } cases[] = {
        {{"pattern", "*", "--min-length", "6"}, "NATTER\nRAINED\nRETAIN\nRETAINS\n"},
        {{"pattern", "*", "--max-length", "2", "--exclude", "q"}, "AA\nAT\nZA\n"},
        {{"anagram", "--include", "c", "AT?"}, "CAT\n"},
        {{"build", "--include", "T", "--exclude", "E", "RETAINS"}, "AT\n"},
        {{"build", "--include", "NS", "RETAINS"}, "RETAINS\n"},
        {{"fit", "--max-length", "3", "ET?", "?A?"}, "CAT\nEAT\n"},
        // A length past the longest word is as good as none.
        {{"pattern", "R*", "--max-length", "99999999999"}, "RAINED\nRETAIN\nRETAINS\n"},
        {{"pattern", "*", "--min-length", " 7 "}, "RETAINS\n"},
    };
    for (Case& c : cases) {
        // Inserting in place shifts the input to index 3, which the failure messages use.
        c.args.insert(c.args.begin() + 1, {"--lexicon", lex});
        CliRun narrowed = run(c.args);
        EXPECT_EQ(narrowed.out, c.out) << c.args[0] << " " << c.args[3];
        EXPECT_EQ(narrowed.status, 0) << narrowed.err;
    }
}
