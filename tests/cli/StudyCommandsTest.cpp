// tessaro-cli define and --hooks on a fixture lexicon and definition index.
#include "CliFixture.h"

#include "study/DefinitionWriter.h"

namespace tessaro::test {
namespace {

// A Cli fixture that writes a definition index into its temporary folder before each test;
// define() then runs the define command against that index and a fixed lexicon.
class StudyCli : public Cli {
protected:
    // Folder holding the index's directory file and its shards, filled by SetUp.
    std::string definitions;

    // The words are written with writeDefinitionFiles, then the directory goes under
    // DirectoryFileName and shard i under shardFileName(i), so the command finds each piece by
    // those names.
    void SetUp() override
    {
        std::map<std::string, WordDefinitions> words;
        words["CAT"].senses = {{ItemKind::Noun, "feline mammal"}, {ItemKind::Verb, "beat with a whip"}};
        words["GO"].senses = {{ItemKind::Verb, "change location"}};
        // WENT has no senses of its own, only a base form; the define test expects GO's senses
        // printed under "GO, the base form of WENT".
        words["WENT"].baseForms = {"GO"};
        // Senses from several kinds: the GCIDE ones print with the tag [GCIDE], and the Name one
        // prints as "(noun, a name)".
        words["CAGE"].senses = {{ItemKind::Noun, "an enclosure of bars"},
                                {ItemKind::GcideNoun, "a box for birds"},
                                {ItemKind::GcideVerb, "to shut up"},
                                {ItemKind::Name, "a composer"}};
        // A word whose only sense is a name, which define introduces with "Known only as a name."
        words["OD"].senses = {{ItemKind::Name, "a doctor of optometry"}};
        DefinitionFiles files;
        std::string error;
        // A failed ASSERT here ends SetUp, and the test body is then skipped.
        ASSERT_TRUE(writeDefinitionFiles(words, files, error, 1)) << error;
        definitions = folder.file("definitions");
        std::filesystem::create_directory(definitions);
        writeBytes(definitions + "/" + DirectoryFileName, files.directory);
        for (std::size_t i = 0; i < files.shards.size(); ++i)
            writeBytes(definitions + "/" + shardFileName(std::uint32_t(i)), files.shards[i]);
    }

    // NEWT and SCAT are in the lexicon so that WENT and CATS each show two anagrams; the words are
    // passed as typed, in any case.
    CliRun define(std::vector<std::string> words)
    {
        std::vector<std::string> args = {"define", "--lexicon",
                                         lexicon({"ACT", "CAGE", "CAT", "CATS", "GO", "OD", "SCAT", "WENT", "NEWT"}),
                                         "--definitions", definitions};
        args.insert(args.end(), words.begin(), words.end());
        return run(args);
    }
};

// CATS has no entry in the index, yet its senses are shown as CAT's, its base form; the blank line
// only separates words.
TEST_F(StudyCli, DefinePrintsHooksAnagramsAndDefinitions)
{
    CliRun result = define({"cats", "WENT"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "CATS\n"
                          "hooks: - CATS -\n"
                          "anagrams: 2: CATS SCAT\n"
                          "CAT, the base form of CATS:\n"
                          "  1. (noun) feline mammal  [WordNet 3.0]\n"
                          "  2. (verb) beat with a whip  [WordNet 3.0]\n"
                          "\n"
                          "WENT\n"
                          "hooks: - WENT -\n"
                          "anagrams: 2: NEWT WENT\n"
                          "GO, the base form of WENT:\n"
                          "  1. (verb) change location  [WordNet 3.0]\n");
}

TEST_F(StudyCli, DefineNamesEachSensesSourceAndTheNames)
{
    CliRun result = define({"cage", "od"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "CAGE\n"
                          "hooks: - CAGE -\n"
                          "anagrams: 1: CAGE\n"
                          "  1. (noun) an enclosure of bars  [WordNet 3.0]\n"
                          "  2. (noun) a box for birds  [GCIDE]\n"
                          "  3. (verb) to shut up  [GCIDE]\n"
                          "  4. (noun, a name) a composer  [WordNet 3.0]\n"
                          "\n"
                          "OD\n"
                          "hooks: - OD -\n"
                          "anagrams: 1: OD\n"
                          "Known only as a name.\n"
                          "  1. (noun, a name) a doctor of optometry  [WordNet 3.0]\n");
}

// One word without a definition makes the exit status 1, while every word is still reported on
// standard output; a word with characters outside A to Z is reported there too, and nothing goes
// to the error stream.
TEST_F(StudyCli, AWordWithoutDefinitionExitsOne)
{
    CliRun result = define({"CAT", "SCAT", "C4T"});
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_NE(result.out.find("SCAT\nhooks: - SCAT -\nanagrams: 2: CATS SCAT\nNo definition.\n"), std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("C4T\nno definition: not a word of letters A to Z\n"), std::string::npos);
    EXPECT_EQ(result.err, "");
}

TEST_F(StudyCli, AMissingOrDamagedIndexIsAnError)
{
    // CAT's piece goes missing.
    std::string bytes = slurp(definitions + "/" + DirectoryFileName);
    // The directory is read to learn which shard holds CAT, so that only that file is removed.
    DefinitionDirectory directory;
    ASSERT_TRUE(readDefinitionDirectory(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), directory));
    std::filesystem::remove(definitions + "/" + shardFileName(std::uint32_t(shardOfWord(directory, "CAT"))));
    CliRun damaged = define({"CAT", "ACT"});
    EXPECT_EQ(damaged.status, 2);
    EXPECT_EQ(damaged.err, "Definition index damaged.\n");

    // With the whole folder gone, the message differs from the damaged case, and the status is
    // still 2.
    std::filesystem::remove_all(definitions);
    CliRun missing = define({"CAT"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err, "Unable to open the definition index\n");
}

TEST_F(StudyCli, SearchesShowHooksOnRequest)
{
    std::string file = lexicon({"ACT", "CARE", "CARED", "CARES", "CAT", "CATS", "SCARE", "SCAT"});
    CliRun plain = run({"pattern", "--lexicon", file, "CA??"});
    EXPECT_EQ(plain.out, "CARE\nCATS\n");
    CliRun hooked = run({"pattern", "--hooks", "--lexicon", file, "CA??"});
    EXPECT_EQ(hooked.status, 0);
    // Each word sits between its front and back hooks, with "-" where it has none: S makes SCARE,
    // and D and S make CARED and CARES.
    EXPECT_EQ(hooked.out, "s CARE ds\n- CATS -\n");
    CliRun smallCaps = run({"anagram", "--hooks", "--small-caps", "--lexicon", file, "CA?E"});
    // With small caps, the letter the blank stands for is shown small: the R in CArE.
    EXPECT_EQ(smallCaps.out, "s CArE ds\n");
}

TEST_F(StudyCli, TheJudgeShowsNoStudyAids)
{
    std::string file = lexicon({"CAT", "CATS", "SCAT"});
    CliRun judged = run({"judge", "--lexicon", file, "cat"});
    EXPECT_EQ(judged.out, "Play is Acceptable\n");
    // The judge refuses --hooks with status 2.
    EXPECT_EQ(run({"judge", "--hooks", "--lexicon", file, "cat"}).status, 2);
}

} // namespace
} // namespace tessaro::test
