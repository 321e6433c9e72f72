// The command line's batch use (one play or word a line) and its lists past
// the window's 4000 words.
#include "CliFixture.h"

#include "../shared/LongPlays.h"

#include "results/TileProbability.h"

#include <algorithm>
#include <regex>
#include <sstream>

using namespace tessaro;
using namespace tessaro::test;

namespace {

const std::vector<std::string> Words = {"AA", "AT", "ATE", "CAT", "CATS", "EAT", "QI", "TEA", "ZA"};

// Every three-letter word from AAA to ZZG, 4732 in all, and a few longer words
// that the graph reaches only after the first 4000.
std::vector<std::string> manyWords()
{
    std::vector<std::string> many;
    for (char a = 'A'; a <= 'Z'; ++a)
        for (char b = 'A'; b <= 'Z'; ++b)
            for (char c = 'A'; c <= 'G'; ++c)
                many.push_back({a, b, c});
    for (const char* longer : {"XYLOPHONE", "ZZZZ", "ZYGOTES"})
        many.emplace_back(longer);
    std::sort(many.begin(), many.end());
    return many;
}

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

} // namespace

TEST_F(Cli, JudgeReadsOnePlayALine)
{
    std::string file = lexicon(Words);
    struct Case {
        std::string input;
        int status;
        std::string out;
    } cases[] = {
        {"cat\nQI ZA\n", 0, "cat\tPlay is Acceptable\nQI ZA\tPlay is Acceptable\n"},
        {"CAT\nCAT DOG\nqi\n", 1, "CAT\tPlay is Acceptable\nCAT DOG\tPlay is NOT Acceptable\nqi\tPlay is Acceptable\n"},
        // Every line gets its verdict, so that the output lines up with the input.
        {"CAT\n\nDOG\n", 2, "CAT\tPlay is Acceptable\n\tThere are no words to challenge!\nDOG\tPlay is NOT Acceptable\n"},
        {"AA AA AA AA AA AA AA AA AA AA AA AA AA AA AA AA AA AA AA AA AA\r\n", 2,
         "AA AA AA AA AA AA AA AA AA AA AA AA AA AA AA AA AA AA AA AA AA\tA play holds at most 20 words.\n"},
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        CliRun r = run({"judge", "--lexicon", file, "-"}, c.input);
        EXPECT_EQ(r.status, c.status) << c.input;
        EXPECT_EQ(r.out, c.out) << c.input;
        EXPECT_EQ(r.err, "") << c.input;
    }
}

TEST_F(Cli, JudgeMissingListsTheLinesThatAreNotWords)
{
    std::string file = lexicon(Words);
    writeText("list.txt", "ZA\nDOG\ncat\n");
    struct Case {
        std::vector<std::string> files;
        std::string input;
        int status;
        std::string out;
    } cases[] = {
        // Each line whole, as it stands: a line of two words is no word.
        {{"-"}, "CAT\nDOG\nqi\nCAT DOG\n\nÉTA\nCATS\n", 1, "DOG\nCAT DOG\n\nÉTA\n"},
        {{"-"}, "AA\nAT\n", 0, ""},
        {{folder.file("list.txt"), "-"}, "ATE\nXX\n", 1, "DOG\nXX\n"},
        // A CRLF file: each word judged without its CR, each line printed with it.
        {{"-"}, "cat\r\nqzx\r\nDOG\nXX\r", 1, "qzx\r\nDOG\nXX\r\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"judge", "--missing", "--lexicon", file};
        args.insert(args.end(), c.files.begin(), c.files.end());
        CliRun r = run(args, c.input);
        EXPECT_EQ(r.status, c.status) << c.input;
        EXPECT_EQ(r.out, c.out) << c.input;
    }
    CliRun absent = run({"judge", "--missing", "--lexicon", file, folder.file("absent.txt")});
    EXPECT_EQ(absent.status, 2);
    EXPECT_NE(absent.err.find("absent.txt"), std::string::npos);
    EXPECT_EQ(run({"judge", "--missing", "--lexicon", file, folder.path().string()}).status, 2);
}

TEST_F(Cli, LabelledAnswersFromStandardInput)
{
    std::string file = lexicon(Words);
    CliRun r = run({"anagram", "--label", "--lexicon", file, "-"}, "tea\nqqq\nc a t\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "tea\tATE\ntea\tEAT\ntea\tTEA\nc a t\tCAT\n");
    CliRun built = run({"build", "--label", "--sort", "length", "--lexicon", file, "-"}, "ATE\n");
    EXPECT_EQ(built.out, "ATE\tATE\nATE\tEAT\nATE\tTEA\nATE\tAT\n");
}

TEST_F(Cli, LongestFirstAndHowMuchACutListLeavesOut)
{
    std::vector<std::string> many = manyWords();
    std::string file = lexicon(many);
    std::vector<std::string> longest = many;
    std::stable_sort(longest.begin(), longest.end(),
                     [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    std::vector<std::string> probable = many;
    std::sort(probable.begin(), probable.end(),
              [](const std::string& a, const std::string& b) { return moreProbable(a.c_str(), b.c_str()); });
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> out; // the words in order
        std::string err;
    } cases[] = {
        {{"*"}, {many.begin(), many.begin() + 4000}, "Only the first 4000 of 4,735 words are shown.\n"},
        {{"--sort", "length", "*"}, {longest.begin(), longest.begin() + 4000},
         "Only the longest 4000 of 4,735 words are shown.\n"},
        {{"--limit", "3", "--sort", "length", "*"}, {"XYLOPHONE", "ZYGOTES", "ZZZZ"},
         "Only the longest 3 of 4,735 words are shown.\n"},
        {{"--sort", "probability", "*"}, {probable.begin(), probable.begin() + 4000},
         "Only the longest, most probable 4000 of 4,735 words are shown.\n"},
        {{"--all", "--sort", "probability", "*"}, probable, ""},
        {{"--limit", "5000", "*"}, many, ""},
        {{"--all", "*"}, many, ""},
        {{"--all", "--sort", "length", "*"}, longest, ""},
        {{"--all", "Z*"}, {std::find(many.begin(), many.end(), "ZAA"), many.end()}, ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"pattern", "--lexicon", file};
        args.insert(args.end(), c.args.begin(), c.args.end());
        CliRun r = run(args);
        EXPECT_EQ(r.status, 0) << c.args[0];
        EXPECT_EQ(lines(r.out), c.out) << c.args[0];
        EXPECT_EQ(r.err, c.err) << c.args[0];
    }
    // The same in every search type: the longest word of the whole answer comes first.
    for (const char* command : {"anagram", "build"}) {
        std::string input = command == std::string("anagram") ? "*" : "?????????";
        CliRun r = run({command, "--lexicon", file, "--sort", "length", input});
        EXPECT_EQ(lines(r.out).front(), "XYLOPHONE") << command;
        EXPECT_NE(r.err.find("longest 4000 of 4,735"), std::string::npos) << command;
    }
    EXPECT_EQ(run({"pattern", "--lexicon", file, "--limit", "0", "*"}).status, 2);
    EXPECT_EQ(run({"pattern", "--lexicon", file, "--limit", "9", "--all", "*"}).status, 2);
}

// A search that runs out of its budget while counting past a full list shows
// the first words and says its count is only the least there can be, in the
// core's words that the window and the web app show too. Every word of two
// to eleven letters of A, B and C (35 nodes) and two back-references: the
// matcher's work per word is far more than the budget allows for them all.
TEST_F(Cli, ACountThatStoppedSaysAtLeast)
{
    std::vector<std::string> words{""};
    std::vector<std::string> all;
    for (int length = 1; length <= 11; ++length) {
        std::vector<std::string> longer;
        for (const std::string& word : words)
            for (char c : {'A', 'B', 'C'})
                longer.push_back(word + c);
        words = std::move(longer);
        if (length >= 2)
            all.insert(all.end(), words.begin(), words.end());
    }
    std::string file = lexicon(all);
    const std::regex stopped("Only the first 4000 of at least ([0-9,]+) words are shown\\.\n");
    CliRun r = run({"pattern", "--lexicon", file, "*\\(??*\\)*\\(??*\\)*\\1*\\2*"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(lines(r.out).size(), 4000u);
    EXPECT_EQ(r.out.substr(0, 9), "AAAAAAAA\n");
    std::smatch counted;
    ASSERT_TRUE(std::regex_match(r.err, counted, stopped)) << r.err;
    std::string digits = counted[1].str();
    std::erase(digits, ',');
    EXPECT_GT(std::stoi(digits), 4000);
}

// Without a limit the words are printed as they are found: a reader that
// stops early gets the first words at once and ends the run.
TEST_F(Cli, AllStreamsToAReaderThatStopsEarly)
{
    std::string file = lexicon(manyWords());
    CliRun r = run({"pattern", "--all", "--lexicon", file, "*"}, "", "| head -2 >" + shellQuoted(folder.file("out.txt")));
    EXPECT_EQ(r.out, "AAA\nAAB\n");
}

// The verdicts the window and the web app are held to: every character of
// the play read, whatever pads the words apart.
TEST_F(Cli, JudgeReadsEveryCharacterOfALongPlay)
{
    std::string file = lexicon({"ACT", "CAT"});
    for (const LongPlay& play : longPlays()) {
        CliRun r = run({"judge", "--lexicon", file, play.text});
        switch (play.expected) {
        case LongPlayVerdict::Acceptable:
            EXPECT_EQ(r.out, "Play is Acceptable\n") << play.name;
            EXPECT_EQ(r.status, 0) << play.name;
            break;
        case LongPlayVerdict::NotAcceptable:
            EXPECT_EQ(r.out, "Play is NOT Acceptable\n") << play.name;
            EXPECT_EQ(r.status, 1) << play.name;
            break;
        case LongPlayVerdict::TooManyWords:
            EXPECT_EQ(r.err, "A play holds at most 20 words.\n") << play.name;
            EXPECT_EQ(r.status, 2) << play.name;
            break;
        }
    }
}
