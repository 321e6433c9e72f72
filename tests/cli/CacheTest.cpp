// The lexicon cache as a user meets it: the first run of a lexicon, the
// second (its verdict found) and the third (its tables found) print the same,
// for every kind of search; and a cache folder that cannot be used changes
// nothing but the time.
#include "CliFixture.h"

#include <filesystem>

using namespace tessaro::test;
namespace fs = std::filesystem;

namespace {

const std::vector<std::string> Words = {
    "AT",     "ATE",    "BAT",    "BATING", "BEATING", "CAT",     "CATER",  "CATERING", "CATS",  "COT",
    "CUT",    "DATING", "EATING", "GATE",   "IRATE",   "RATE",    "RATING", "RETAIN",   "RETAINS", "RETINA",
    "RETINAS", "SATE",  "STAIR",  "STARE",  "TEA",     "TRAIN",   "TRAINING", "TRAINS", "ZA",
};

// Each kind of search, a full list counted past its end, and the study
// conditions' ranks.
const std::vector<std::vector<std::string>> Commands = {
    {"pattern", "C?T"},
    {"pattern", "--limit", "3", "*ING"},
    {"pattern", "--limit", "2", "*"},
    {"anagram", "AEINRST"},
    {"anagram", "--limit", "2", "RETAINS*"},
    {"build", "RETAIN??"},
    {"fit", "ING??", "*ING"},
    {"pattern", "--max-rank", "2", "*"},
    {"judge", "RETAINS", "RATING"},
};

class CliCache : public Cli {
protected:
    std::vector<CliRun> runAll(const std::string& file)
    {
        std::vector<CliRun> runs;
        for (std::vector<std::string> args : Commands) {
            args.insert(args.begin() + 1, {"--lexicon", file});
            runs.push_back(run(args));
        }
        return runs;
    }
};

void expectSame(const std::vector<CliRun>& a, const std::vector<CliRun>& b, const char* what)
{
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(std::string(what) + ": " + Commands[i][0] + " " + Commands[i].back());
        EXPECT_EQ(a[i].status, b[i].status);
        EXPECT_EQ(a[i].out, b[i].out);
        EXPECT_EQ(a[i].err, b[i].err);
    }
}

TEST_F(CliCache, EveryRunOfALexiconPrintsTheSame)
{
    std::string file = lexicon(Words);
    std::vector<CliRun> first = runAll(file);
    EXPECT_EQ(first[0].out, "CAT\nCOT\nCUT\n");
    std::vector<CliRun> second = runAll(file);
    std::vector<CliRun> third = runAll(file);
    expectSame(first, second, "second run");
    expectSame(first, third, "third run");
    // One entry for the one lexicon, beside the secret, in the user's cache.
    std::size_t entries = 0;
    for (const auto& item : fs::directory_iterator(folder.file("xdg-cache/tessaro")))
        entries += item.path().extension() == ".lexcache" ? 1 : 0;
    EXPECT_EQ(entries, 1u);
}

TEST_F(CliCache, ACacheFolderThatIsAFileChangesNothingButTheTime)
{
    std::string file = lexicon(Words);
    std::vector<CliRun> usual = runAll(file);
    fs::remove_all(folder.file("xdg-cache"));
    writeText("xdg-cache", "not a folder\n");
    expectSame(usual, runAll(file), "cache folder a file");
    EXPECT_EQ(slurp(folder.file("xdg-cache")), "not a folder\n");
}

} // namespace
