// Drives the built tessaro-cli as a user would: arguments, standard input,
// outputs and exit codes.
#include "CliFixture.h"

using namespace tessaro;
using namespace tessaro::test;

namespace {

const std::vector<std::string> Words = {"A", "AA", "AB", "AT", "ATE", "BA", "CAT", "CATS", "COT", "CUT", "EAT", "ETA", "TEA"};

} // namespace

// Each test below writes this list to a compiled lexicon. It holds four anagrams of TEA and three
// words that fit C?T, and it stays small enough that every expected output can be read off it by
// hand.
TEST_F(Cli, CompileAndDumpRoundTrip)
{
    // The list holds a comment line, a CRLF ending, a second case of CAT, a blank line, a word
    // with an apostrophe and a repeat. Dump shows CAT, CATS and DOG only, so "it's" is the one
    // skipped word and the other lines fold away silently.
    writeText("list.txt", "# words\ncat\r\nCats\n\nit's\ndog\ncat\n");
    // A 40-letter title is longer than the tool keeps, which brings the "title is cut" warning
    // while the compile still succeeds.
    CliRun compiled = run({"compile", folder.file("list.txt"), "-o", folder.file("out.wgd"), "--title",
                        std::string(40, 'T'), "--description", "Small"});
    // The warnings go to standard error without making the exit status non-zero; the stream is
    // printed on failure to show why.
    EXPECT_EQ(compiled.status, 0) << compiled.err;
    EXPECT_NE(compiled.err.find("skipped 1"), std::string::npos) << compiled.err;
    EXPECT_NE(compiled.err.find("it's"), std::string::npos);
    EXPECT_NE(compiled.err.find("title is cut"), std::string::npos);

    CliRun dump = run({"dump", folder.file("out.wgd")});
    EXPECT_EQ(dump.status, 0);
    EXPECT_EQ(dump.out, "CAT\nCATS\nDOG\n");

    // The list is compiled twice more with no title or description, and the two outputs must be
    // byte-identical, so nothing that varies between runs may reach the file.
    CliRun again = run({"compile", folder.file("list.txt"), "-o", folder.file("again.wgd")});
    ASSERT_EQ(again.status, 0);
    CliRun first = run({"compile", folder.file("list.txt"), "-o", folder.file("first.wgd")});
    EXPECT_EQ(slurp(folder.file("again.wgd")), slurp(folder.file("first.wgd"))) << "the same list, the same bytes";
}

TEST_F(Cli, CompileRefusalsLeaveNoOutput)
{
    std::string big;
    // A fixed seed makes this step give the same 40000 random 12-letter lower-case words on every
    // run; the letter comes from the shifted high bits of the state.
    std::uint32_t seed = 1;
    for (int i = 0; i < 40000; ++i) {
        for (int k = 0; k < 12; ++k) {
            seed = seed * 1103515245 + 12345;
            big += char('a' + (seed >> 16) % 26);
        }
        big += '\n';
    }
    writeText("big.txt", big);
    writeText("existing.wgd", "keep me");
    // The target already exists, and the oversized list must leave it untouched, so a refusal may
    // neither truncate nor replace it.
    CliRun refused = run({"compile", folder.file("big.txt"), "-o", folder.file("existing.wgd")});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("196000"), std::string::npos) << refused.err;
    EXPECT_EQ(slurp(folder.file("existing.wgd")), "keep me");

    // A missing input also exits 2 and must not create the output file.
    CliRun missing = run({"compile", folder.file("none.txt"), "-o", folder.file("x.wgd")});
    EXPECT_EQ(missing.status, 2);
    EXPECT_FALSE(std::filesystem::exists(folder.file("x.wgd")));
}

TEST_F(Cli, LoadFailuresPrintTheMessageAlone)
{
    // Four bytes are too few for any lexicon, so loading this file reports damage rather than
    // failing to open.
    writeText("short.wgd", "tiny");
    struct Case {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"dump", folder.file("missing.wgd")}, "Unable to open the lexicon file\n"},
        {{"dump", folder.file("short.wgd")}, "Lexicon file damaged.\n"},
        {{"pattern", "--lexicon", folder.file("short.wgd"), "CAT"}, "Lexicon file damaged.\n"},
        {{"judge", "--lexicon", folder.file("missing.wgd"), "CAT"}, "Unable to open the lexicon file\n"},
    };
    // Every command prints the load failure as one line alone on standard error, with nothing on
    // standard output.
    for (const Case& c : cases) {
        CliRun r = run(c.args);
        EXPECT_EQ(r.status, 2) << c.args[0];
        EXPECT_EQ(r.err, c.err) << c.args[0];
        EXPECT_EQ(r.out, "");
    }
}

TEST_F(Cli, JudgeGivesOnlyTheVerdict)
{
    // The judge cases below show that letters are compared case-blind and that trailing
    // punctuation such as "tea," is dropped. "--" ends the options, so "-12" and "!!" are read as
    // text, and since they hold no letters, status 2 means nothing was left to judge.
    std::string file = lexicon(Words);
    struct Case {
        std::vector<std::string> text;
        int status;
        std::string out, err;
    } cases[] = {
        {{"cat", "tea,", "EAT"}, 0, "Play is Acceptable\n", ""},
        {{"CAT", "DOG"}, 1, "Play is NOT Acceptable\n", ""},
        {{"--", "-12", "!!"}, 2, "", "There are no words to challenge!\n"},
        // An accented letter keeps CAT and EAT in one word that no lexicon holds.
        {{"cat\xC3\xA9" "eat"}, 1, "Play is NOT Acceptable\n", ""},
        {{"CAT\xC3\x89" "EAT"}, 1, "Play is NOT Acceptable\n", ""},
        {{"CAT\xD0\x96" "EAT"}, 1, "Play is NOT Acceptable\n", ""},
        {{"CAT", "\xE2\x80\x94", "EAT"}, 0, "Play is Acceptable\n", ""},
    };
    // The verdict is the whole of standard output, and standard error stays empty for both
    // verdicts.
    for (const Case& c : cases) {
        std::vector<std::string> args = {"judge", "--lexicon", file};
        args.insert(args.end(), c.text.begin(), c.text.end());
        CliRun r = run(args);
        EXPECT_EQ(r.status, c.status) << c.text[0];
        EXPECT_EQ(r.out, c.out) << c.text[0];
        EXPECT_EQ(r.err, c.err) << c.text[0];
    }
}

// Over the largest default lexicon, where each extra "*" beside a
// back-reference used to multiply the work past the budget.
TEST_F(Cli, ARunOfStarsFindsWhatOneStarFinds)
{
    const std::pair<std::string, std::string> pairs[] = {
        {"\\(***\\)\\1", "\\(*\\)\\1"},
        {"****\\(B*\\)\\1", "*\\(B*\\)\\1"},
    };
    // The loop variable is named run_ so that it does not hide the fixture's run method called in
    // the loop body.
    for (const auto& [run_, single] : pairs) {
        CliRun many = run({"pattern", "--dictionary", "USA and UK", run_});
        // Both spellings must succeed and print the same words; no output is compared against a
        // fixed list, because the dictionary is the tool's own.
        CliRun one = run({"pattern", "--dictionary", "USA and UK", single});
        EXPECT_EQ(one.status, 0) << single << one.err;
        EXPECT_EQ(many.status, 0) << run_ << many.err;
        EXPECT_EQ(many.out, one.out) << run_;
    }
}

// Over the largest default lexicon, where matching the first spelling of
// each pair as written costs more than a search's budget: the tool answers it
// as it answers the cheaper spelling of the same words, whole and in each order.
TEST_F(Cli, CostlyBackReferenceSpellingsFindWhatTheirCheapSpellingsFind)
{
    const std::pair<std::string, std::string> pairs[] = {
        {"*\\(?*\\)\\(?*\\)\\1\\2*", "*\\(??*\\)\\1*"},
        {"*\\(?*\\)*\\1*\\1*", "*\\(?\\)*\\1*\\1*"},
    };
    for (const auto& [costly, cheap] : pairs) {
        // Each pair is tried with the full list, with probability order and with the default,
        // since each of these takes its own route through the search.
        for (const std::vector<std::string>& options :
             {std::vector<std::string>{"--all"}, {"--sort", "probability"}, {}}) {
            std::vector<std::string> args{"pattern", "--dictionary", "USA and UK"};
            args.insert(args.end(), options.begin(), options.end());
            // The shared arguments are copied before either pattern is appended, so both runs
            // differ only in the pattern.
            std::vector<std::string> costlyArgs = args;
            costlyArgs.push_back(costly);
            args.push_back(cheap);
            CliRun written = run(costlyArgs);
            CliRun same = run(args);
            EXPECT_EQ(same.status, 0) << cheap << same.err;
            EXPECT_EQ(written.status, 0) << costly << written.err;
            EXPECT_EQ(written.out, same.out) << costly;
            // Standard error must match too, so any notice the cheap spelling prints, such as a
            // truncation note, appears for the costly one as well.
            EXPECT_EQ(written.err, same.err) << costly;
        }
    }
}

TEST_F(Cli, SearchesPrintWordsAndExitCodes)
{
    std::string file = lexicon(Words);
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string out;
    } cases[] = {
        {{"pattern", "c?t"}, 0, "CAT\nCOT\nCUT\n"},
        {{"pattern", "--small-caps", "C?T"}, 0, "CAT\nCOT\nCUT\n"},
        {{"pattern", "C A T *"}, 0, "CAT\nCATS\n"},
        {{"anagram", "--small-caps", "A?"}, 0, "Aa\nAb\nAt\nbA\n"},
        {{"anagram", "tea"}, 0, "ATE\nEAT\nETA\nTEA\n"},
        {{"build", "--sort", "length", "AT?"}, 0, "ATE\nCAT\nEAT\nETA\nTEA\nAA\nAB\nAT\nBA\nA\n"},
        {{"pattern", "QZX*"}, 1, ""},
        {{"pattern", "   "}, 1, ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        // The lexicon options go right after the command name, so each case lists only the command
        // and its input.
        args.insert(args.begin() + 1, {"--lexicon", file});
        CliRun r = run(args);
        EXPECT_EQ(r.status, c.status) << c.args.back();
        EXPECT_EQ(r.out, c.out) << c.args.back();
        // Standard error is checked only for the no-match cases; a success may still print
        // notices.
        if (c.status == 1) {
            EXPECT_EQ(r.err, "There are no matching words.\n");
        }
    }
}

// An empty pair of word edges is a pattern that no word matches, not a
// malformed one: the tool says it found nothing and exits 1, in every order.
TEST_F(Cli, AnEmptyPairOfWordEdgesFindsNothing)
{
    std::string file = lexicon(Words);
    for (const char* text : {"**T\\<\\>*", "\\<\\>", "\\<\\>\\<\\>", "C\\<\\>AT", "\\(?\\<\\>\\)\\1"}) {
        for (const std::vector<std::string>& options :
             {std::vector<std::string>{}, {"--all"}, {"--sort", "probability"}, {"--sort", "length"}}) {
            std::vector<std::string> args{"pattern", "--lexicon", file};
            args.insert(args.end(), options.begin(), options.end());
            args.push_back(text);
            CliRun r = run(args);
            EXPECT_EQ(r.status, 1) << text << " " << r.err;
            EXPECT_EQ(r.err, "There are no matching words.\n") << text;
            EXPECT_EQ(r.out, "") << text;
        }
    }
}

TEST_F(Cli, InputLimitAndFullList)
{
    // 26 × 26 × 7 gives 4732 three-letter words, more than the 4000 a listing prints.
    std::vector<std::string> many;
    for (char a = 'A'; a <= 'Z'; ++a)
        for (char b = 'A'; b <= 'Z'; ++b)
            for (char c = 'A'; c <= 'G'; ++c)
                many.push_back({a, b, c});
    std::string file = lexicon(many);

    CliRun full = run({"pattern", "--lexicon", file, "*"});
    EXPECT_EQ(full.status, 0);
    // Without --all, "*" prints exactly 4000 lines and says on standard error that these are the
    // first 4000.
    EXPECT_EQ(std::count(full.out.begin(), full.out.end(), '\n'), 4000);
    EXPECT_NE(full.err.find("first 4000"), std::string::npos);

    // "A*" matches only 26 × 7 = 182 words, under the cap, so no notice appears at all.
    CliRun exact = run({"pattern", "--lexicon", file, "A*"});
    EXPECT_EQ(exact.err, "");

    // An input of 127 letters is accepted and merely finds nothing; one more letter is refused
    // with status 2 and a message naming the limit.
    EXPECT_EQ(run({"pattern", "--lexicon", file, std::string(127, '?')}).status, 1);
    CliRun tooLong = run({"pattern", "--lexicon", file, std::string(128, '?')});
    EXPECT_EQ(tooLong.status, 2);
    EXPECT_NE(tooLong.err.find("127"), std::string::npos);
}

TEST_F(Cli, ManyInputsFromStandardInput)
{
    std::string file = lexicon(Words);
    // "-" reads one input per line from standard input.
    CliRun r = run({"anagram", "--lexicon", file, "-"}, "tea\nqqq\nc a t\n");
    EXPECT_EQ(r.status, 0);
    // Each input's words are followed by an empty line, and an input with no match, such as qqq,
    // yields only that empty line. The run still exits 0 here.
    EXPECT_EQ(r.out, "ATE\nEAT\nETA\nTEA\n\n\nCAT\n\n");
}

TEST_F(Cli, UsageErrors)
{
    std::string file = lexicon(Words);
    struct Case {
        std::vector<std::string> args;
    } cases[] = {
        {{}},
        {{"pattern"}},
        {{"pattern", "--sort", "size", "CAT"}},
        {{"pattern", "--lexicon", file, "--dictionary", "UK", "CAT"}},
        {{"frobnicate"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(run(c.args).status, 2) << (c.args.empty() ? "" : c.args[0]);
    CliRun unknown = run({"pattern", "--dictionary", "Klingon", "CAT"});
    EXPECT_EQ(unknown.status, 2);
}

// A search that found nothing because its input holds a character no word can
// hold (a "." or "_" meant as a wildcard) says how to write one; an input of
// the pattern language that just matches nothing gets no hint.
TEST_F(Cli, NoWordsWithAWildcardHintWhereTheInputCannotMatch)
{
    std::string file = lexicon(Words);
    const std::string hint = "There are no matching words.\n? stands for one letter, * for any run of letters\n";
    const std::string plain = "There are no matching words.\n";
    struct Case {
        std::vector<std::string> args;
        // A reference is enough because hint and plain are locals that outlive the array.
        const std::string& err;
    } cases[] = {
        {{"pattern", "c.t"}, hint},
        {{"pattern", "RETAIN_"}, hint},
        {{"pattern", "C3T"}, hint},
        {{"pattern", "CAT!"}, hint},
        {{"anagram", "T.A"}, hint},
        {{"fit", "AT?", "C.T"}, hint},
        {{"pattern", "QZX*"}, plain},
        {{"pattern", "\\(Q\\)\\1"}, plain},
        {{"pattern", "[^A-Z]*"}, plain},
        {{"pattern", "\\<\\>"}, plain},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.begin() + 1, {"--lexicon", file});
        CliRun r = run(args);
        EXPECT_EQ(r.status, 1) << c.args[1];
        EXPECT_EQ(r.err, c.err) << c.args[1];
    }
}
