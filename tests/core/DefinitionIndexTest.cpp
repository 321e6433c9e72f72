// The definition index: written, read back, looked up with base forms, and
// every malformed piece refused.
#include "Fixtures.h"

#include "study/BaseForms.h"
#include "study/DefinitionLookup.h"
#include "study/DefinitionWriter.h"

namespace tessaro::test {
namespace {

std::map<std::string, WordDefinitions> fixtureDefinitions()
{
    std::map<std::string, WordDefinitions> words;
    words["CAT"].senses = {{ItemKind::Noun, "feline mammal"}, {ItemKind::Verb, "beat with a whip"}};
    words["CARRY"].senses = {{ItemKind::Verb, "move while supporting"}};
    words["GO"].senses = {{ItemKind::Verb, "change location"}};
    words["GOOD"].senses = {{ItemKind::Adjective, "having desirable qualities"}};
    words["BETTER"].senses = {{ItemKind::Adverb, "in a more excellent manner"}};
    words["BETTER"].baseForms = {"GOOD"};
    words["HOPE"].senses = {{ItemKind::Noun, "the general feeling that some desire will be fulfilled"}};
    words["NEWS"].senses = {{ItemKind::Noun, "information about recent events"}};
    words["NEW"].senses = {{ItemKind::Adjective, "not of long duration"}};
    words["STOP"].senses = {{ItemKind::Verb, "come to a halt"}};
    words["WENT"].baseForms = {"GO"};
    words["ZEBRA"].senses = {{ItemKind::Noun, "striped equine"}};
    return words;
}

const std::vector<std::string> LexiconWords = {"BETTER", "CARRIED", "CARRY", "CAT", "CATS", "GO", "GOOD", "HOP",
                                               "HOPE", "HOPED", "NEW", "NEWS", "STOP", "STOPPED", "WENT", "ZEBRA"};

DefinitionFiles writeFixture(std::size_t shardTarget)
{
    DefinitionFiles files;
    std::string error;
    EXPECT_TRUE(writeDefinitionFiles(fixtureDefinitions(), files, error, shardTarget)) << error;
    return files;
}

DefinitionSource memorySource(const DefinitionFiles& files)
{
    return [&files](std::int64_t piece, std::vector<unsigned char>& bytes) {
        if (piece == DirectoryPiece) {
            bytes = files.directory;
            return true;
        }
        if (piece < 0 || std::size_t(piece) >= files.shards.size())
            return false;
        bytes = files.shards[std::size_t(piece)];
        return true;
    };
}

// "WORD how: gloss | gloss" for each defined word found, how being = for the
// word itself, ~ for an irregular base and + for a regular one.
std::vector<std::string> describe(const std::vector<DefinedWord>& found)
{
    std::vector<std::string> out;
    for (const DefinedWord& d : found) {
        std::string line = d.word + (d.how == BaseHow::Itself ? " =" : d.how == BaseHow::Irregular ? " ~" : " +");
        for (const auto& sense : d.senses)
            line += std::string(" ") + partOfSpeechName(sense.first) + ":" + sense.second;
        out.push_back(line);
    }
    return out;
}

class DefinitionIndex : public ::testing::TestWithParam<std::size_t> {
protected:
    LoadedLexicon fixture{LexiconWords};
    DefinitionFiles files = writeFixture(GetParam());
    DefinitionReader reader;

    void SetUp() override
    {
        Message message;
        ASSERT_TRUE(openDefinitions(reader, memorySource(files), message)) << message.text;
    }

    std::vector<std::string> lookUp(const std::string& word, LookupResult expected)
    {
        std::vector<DefinedWord> found;
        Message message;
        EXPECT_EQ(lookupDefinitions(reader, fixture.lexicon, word, found, message), expected) << word;
        return describe(found);
    }
};

TEST_P(DefinitionIndex, FindsWordsAndTheirBaseForms)
{
    using Lines = std::vector<std::string>;
    EXPECT_EQ(lookUp("CAT", LookupResult::Found), (Lines{"CAT = noun:feline mammal verb:beat with a whip"}));
    EXPECT_EQ(lookUp("CATS", LookupResult::Found), (Lines{"CAT + noun:feline mammal verb:beat with a whip"}));
    EXPECT_EQ(lookUp("CARRIED", LookupResult::Found), (Lines{"CARRY + verb:move while supporting"}));
    EXPECT_EQ(lookUp("STOPPED", LookupResult::Found), (Lines{"STOP + verb:come to a halt"}));
    EXPECT_EQ(lookUp("HOPED", LookupResult::Found),
              (Lines{"HOPE + noun:the general feeling that some desire will be fulfilled"}));
    EXPECT_EQ(lookUp("WENT", LookupResult::Found), (Lines{"GO ~ verb:change location"}));
    EXPECT_EQ(lookUp("BETTER", LookupResult::Found),
              (Lines{"BETTER = adverb:in a more excellent manner", "GOOD ~ adjective:having desirable qualities"}));
    // A word with senses of its own is not taken apart by the rules.
    EXPECT_EQ(lookUp("NEWS", LookupResult::Found), (Lines{"NEWS = noun:information about recent events"}));
}

TEST_P(DefinitionIndex, AnswersNoneCleanly)
{
    for (const char* word : {"ANESTRI", "AARDVARK", "ZZZ", "HOP", "STOPS", "GOES", "A"})
        EXPECT_TRUE(lookUp(word, LookupResult::None).empty()) << word;
}

// What a quiz shows beside a missed word: the first sense found, naming the
// base form it came from.
TEST_P(DefinitionIndex, FirstLinesForAQuiz)
{
    struct Case {
        const char* word;
        const char* line;
    } cases[] = {
        {"CAT", "(noun) feline mammal"},
        {"CATS", "CAT: (noun) feline mammal"},
        {"WENT", "GO: (verb) change location"},
        {"BETTER", "(adverb) in a more excellent manner"},
        {"HOP", ""},
        {"ZZZ", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(firstDefinitionLine(reader, fixture.lexicon, c.word), c.line) << c.word;
}

// One shard, and a shard for every word or two.
INSTANTIATE_TEST_SUITE_P(ShardSizes, DefinitionIndex, ::testing::Values(ShardTargetBytes, std::size_t(1)));

TEST(DefinitionIndexFiles, SmallShardsSplitTheIndex)
{
    DefinitionFiles files = writeFixture(1);
    DefinitionDirectory directory;
    ASSERT_TRUE(readDefinitionDirectory(files.directory.data(), files.directory.size(), directory));
    EXPECT_EQ(directory.firstWords.size(), files.shards.size());
    EXPECT_EQ(directory.firstWords.size(), fixtureDefinitions().size());
    EXPECT_EQ(shardOfWord(directory, "AARDVARK"), -1);
    EXPECT_EQ(shardOfWord(directory, "CATS"), shardOfWord(directory, "CAT"));
    EXPECT_EQ(shardOfWord(directory, "ZZZ"), std::int64_t(files.shards.size()) - 1);
}

void putU32(std::vector<unsigned char>& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<unsigned char>(value >> (8 * i));
}

TEST(DefinitionIndexFiles, MalformedShardsAreRefused)
{
    const std::vector<unsigned char> good = writeFixture(ShardTargetBytes).shards.at(0);
    DefinitionShard shard;
    ASSERT_TRUE(readDefinitionShard(good, shard));
    std::uint32_t entries = shard.entryCount;
    std::uint32_t items = shard.itemCount;
    std::size_t itemsAt = ShardHeaderSize + entries * EntrySize;
    std::size_t offsetsAt = itemsAt + items * 4;
    struct Damage {
        const char* what;
        std::function<void(std::vector<unsigned char>&)> apply;
    };
    const Damage damages[] = {
        {"empty", [](auto& b) { b.clear(); }},
        {"magic", [](auto& b) { b[3] = '2'; }},
        {"one byte short", [](auto& b) { b.pop_back(); }},
        {"one byte over", [](auto& b) { b.push_back(0); }},
        {"entry count huge", [](auto& b) { putU32(b, 4, 0xFFFFFFFF); }},
        {"no entries", [](auto& b) { putU32(b, 4, 0); }},
        {"text size off", [](auto& b) { putU32(b, 16, 1); }},
        {"word string out of range", [](auto& b) { putU32(b, ShardHeaderSize, 0x0FFFFFFF); }},
        {"items past the end", [&](auto& b) { putU32(b, ShardHeaderSize + 4, items); }},
        {"zero items", [](auto& b) { putU32(b, ShardHeaderSize + 8, 0); }},
        {"entries out of order", [&](auto& b) {
             for (std::size_t i = 0; i < EntrySize; ++i)
                 std::swap(b[ShardHeaderSize + i], b[ShardHeaderSize + EntrySize + i]);
         }},
        {"unknown kind", [&](auto& b) { putU32(b, itemsAt, 7u << ItemKindShift); }},
        {"gloss as a base word", [&](auto& b) { b[itemsAt + 3] = 0xF0; }},
        {"first offset not 0", [&](auto& b) { putU32(b, offsetsAt, 1); }},
        {"offset backwards", [&](auto& b) { putU32(b, offsetsAt + 8, 0); }},
        {"control character", [](auto& b) { b.back() = '\x1b'; }},
        {"too large", [](auto& b) { b.resize(MaxShardBytes + 1); }},
    };
    for (const Damage& damage : damages) {
        std::vector<unsigned char> bytes = good;
        damage.apply(bytes);
        EXPECT_FALSE(readDefinitionShard(bytes, shard)) << damage.what;
        EXPECT_EQ(shard.entryCount, 0u) << damage.what;
    }
}

TEST(DefinitionIndexFiles, MalformedDirectoriesAreRefused)
{
    auto directory = [](std::vector<std::string> words, std::uint32_t count) {
        std::vector<unsigned char> bytes(DirectoryMagic, DirectoryMagic + 4);
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<unsigned char>(count >> (8 * i)));
        for (const std::string& w : words) {
            bytes.push_back(static_cast<unsigned char>(w.size()));
            bytes.insert(bytes.end(), w.begin(), w.end());
        }
        return bytes;
    };
    DefinitionDirectory read;
    auto bytes = directory({"AB", "CAT"}, 2);
    EXPECT_TRUE(readDefinitionDirectory(bytes.data(), bytes.size(), read));
    const std::pair<const char*, std::vector<unsigned char>> bad[] = {
        {"no shards", directory({}, 0)},
        {"count beyond the words", directory({"AB"}, 2)},
        {"bytes after the words", directory({"AB", "CAT"}, 1)},
        {"descending", directory({"CAT", "AB"}, 2)},
        {"repeated", directory({"AB", "AB"}, 2)},
        {"lower case", directory({"ab"}, 1)},
        {"empty word", directory({""}, 1)},
        {"too many shards", directory({"AB"}, MaxShards + 1)},
        {"short", std::vector<unsigned char>(DirectoryMagic, DirectoryMagic + 4)},
    };
    for (const auto& [what, b] : bad)
        EXPECT_FALSE(readDefinitionDirectory(b.data(), b.size(), read)) << what;
}

TEST(DefinitionIndexFiles, ADamagedOrMissingShardIsReported)
{
    LoadedLexicon fixture(LexiconWords);
    DefinitionFiles files = writeFixture(1);
    files.shards[0].back() = '\x07';
    files.shards.pop_back(); // the last shard cannot be fetched
    DefinitionReader reader;
    Message message;
    ASSERT_TRUE(openDefinitions(reader, memorySource(files), message));
    std::vector<DefinedWord> found;
    for (const char* word : {"BETTER", "ZEBRA"}) {
        EXPECT_EQ(lookupDefinitions(reader, fixture.lexicon, word, found, message), LookupResult::Damaged) << word;
        EXPECT_STREQ(message.text, MsgIndexDamaged);
        EXPECT_TRUE(found.empty());
    }
    EXPECT_EQ(lookupDefinitions(reader, fixture.lexicon, "CAT", found, message), LookupResult::Found);

    DefinitionReader none;
    EXPECT_FALSE(openDefinitions(none, definitionFolderSource(fixture.folder.file("no-such-folder")), message));
    EXPECT_STREQ(message.text, MsgIndexMissing);
}

// WordNet glosses as the build's tool reads them: the examples go, after a
// ";" or a ":" and any spaces; a quotation that is part of the definition stays.
TEST(DefinitionGlosses, ExamplesAreTakenOff)
{
    const std::pair<std::string, std::string> cases[] = {
        {"feline mammal; \"domestic cats\"; \"wildcats\"  ", "feline mammal"},
        {"to cause to do through pressure or necessity :\"She forced him to take a job in the city\"; \"He squeezed\"",
         "to cause to do through pressure or necessity"},
        {"relating to or involving classification:\"classificatory criteria\"  ",
         "relating to or involving classification"},
        {"a complete extent or range: \"a face that expressed a gamut of emotions\"", "a complete extent or range"},
        {"strong and sharp;\"the pungent taste of radishes\"", "strong and sharp"},
        {"psychologically painful;\"few experiences are more traumatic than losing a child\";  ",
         "psychologically painful"},
        // Quoted words inside the definition, before its examples.
        {"promise of reward as in \"carrot and stick\"; \"used the carrot of subsidized housing\";",
         "promise of reward as in \"carrot and stick\""},
        {"killed; `slain' is formal or literary as in \"slain warriors\"; \"the slain dragon\"",
         "killed; `slain' is formal or literary as in \"slain warriors\""},
        {"a workplace; as in the expression \"on the job\";  ", "a workplace; as in the expression \"on the job\""},
        {"(of a ball) \"a ball that is out of play is dead\"", "(of a ball) \"a ball that is out of play is dead\""},
        {"a ratio: two to one", "a ratio: two to one"},
        {"no examples at all  ", "no examples at all"},
        {"caf\xc3\xa9 au lait", ""}, // not printable ASCII: no definition
    };
    for (const auto& [gloss, definition] : cases)
        EXPECT_EQ(glossDefinition(gloss), definition) << gloss;
}

TEST(BaseForms, RegularCandidates)
{
    using Bases = std::vector<std::string>;
    const std::pair<const char*, Bases> cases[] = {
        {"CATS", {"CAT"}},
        {"BOXES", {"BOXE", "BOX"}},
        {"CARRIES", {"CARRIE", "CARRY"}},
        {"HOPED", {"HOP", "HOPE"}},
        {"STOPPING", {"STOPP", "STOPPE", "STOP"}},
        {"CARRIED", {"CARRI", "CARRIE", "CARRY"}},
        {"BIGGEST", {"BIGG", "BIGGE", "BIG"}},
        {"HAPPIER", {"HAPPI", "HAPPIE", "HAPPY"}},
        {"GLASS", {}},
        {"AS", {}},   // no base of one letter
        {"ING", {}},  // the ending alone is no inflection
        {"FREED", {"FRE", "FREE"}},
    };
    for (const auto& [word, bases] : cases)
        EXPECT_EQ(regularBaseCandidates(word), bases) << word;
}

} // namespace
} // namespace tessaro::test
