// The definition index: written, read back, looked up with base forms, and
// every malformed piece refused.
#include "Fixtures.h"

#include "study/BaseForms.h"
#include "study/DefinitionLookup.h"
#include "study/DefinitionWriter.h"

namespace tessaro::test {
namespace {

// Builds the definitions the writer turns into the index. BETTER has a sense of its own and also
// names GOOD as its base; WENT has a base and no senses; OD has only a name sense; MICE has only a
// GCIDE name sense plus the base MOUSE. The lookup and quiz tests below depend on exactly these
// entries.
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
    // With no senses of its own, a lookup of WENT gives only the line for GO, marked as an
    // irregular base.
    words["WENT"].baseForms = {"GO"};
    words["ZEBRA"].senses = {{ItemKind::Noun, "striped equine"}};
    // Both sources and every kind of name sense.
    words["CAGE"].senses = {{ItemKind::Noun, "an enclosure of bars"},
                            {ItemKind::GcideVerb, "to shut up in a cage"},
                            {ItemKind::GcideInterjection, "a made-up cry"},
                            {ItemKind::Name, "a composer"},
                            {ItemKind::GcideName, "a family name"}};
    words["OD"].senses = {{ItemKind::Name, "a doctor of optometry"}};
    // Only a name of its own, and a common sense through its base.
    words["MICE"].senses = {{ItemKind::GcideName, "a place name"}};
    // The first-line test expects MOUSE's common noun to come before MICE's own name sense, so
    // this base must have a non-name sense.
    words["MICE"].baseForms = {"MOUSE"};
    words["MOUSE"].senses = {{ItemKind::GcideNoun, "a small rodent"}};
    return words;
}

// The lexicon the lookups run against. It holds inflected forms such as CATS, CARRIED, HOPED and
// CAGES that have no definitions of their own, and HOP, which has none at all. STOPS and GOES are
// left out, and AnswersNoneCleanly expects None for them even though STOP and GO are defined.
const std::vector<std::string> LexiconWords = {"BETTER", "CAGE", "CAGES", "CARRIED", "CARRY", "CAT",  "CATS",
                                               "GO",     "GOOD", "HOP",   "HOPE",    "HOPED", "MICE", "MOUSE",
                                               "NEW",    "NEWS", "OD",    "STOP",    "STOPPED", "WENT", "ZEBRA"};

// The shard target is passed straight to the writer; the parameterised suite uses ShardTargetBytes
// and 1. A writer failure is reported with EXPECT, not ASSERT, so the caller still gets whatever
// files were filled.
DefinitionFiles writeFixture(std::size_t shardTarget)
{
    DefinitionFiles files;
    std::string error;
    EXPECT_TRUE(writeDefinitionFiles(fixtureDefinitions(), files, error, shardTarget)) << error;
    return files;
}

// The lambda captures files by reference, so the DefinitionFiles must outlive every reader opened
// on this source. In the fixture both are members, so this holds for the whole test.
DefinitionSource memorySource(const DefinitionFiles& files)
{
    return [&files](std::int64_t piece, std::vector<unsigned char>& bytes) {
        if (piece == DirectoryPiece) {
            bytes = files.directory;
            return true;
        }
        // Any other index outside the shards answers false, as a piece that cannot be fetched.
        // ADamagedOrMissingShardIsReported relies on this after dropping the last shard.
        if (piece < 0 || std::size_t(piece) >= files.shards.size())
            return false;
        bytes = files.shards[std::size_t(piece)];
        return true;
    };
}

// "WORD how label:gloss label:gloss" for each defined word found, how being =
// for the word itself, ~ for an irregular base and + for a regular one; the
// label is the sense's (senseLabel), with "@GCIDE" after a GCIDE sense's.
std::vector<std::string> describe(const std::vector<DefinedWord>& found)
{
    std::vector<std::string> out;
    for (const DefinedWord& d : found) {
        std::string line = d.word + (d.how == BaseHow::Itself ? " =" : d.how == BaseHow::Irregular ? " ~" : " +");
        for (const auto& [kind, gloss] : d.senses) {
            std::string source = senseSourceName(kind);
            line += " " + senseLabel(kind) + (source == WordNetSourceName ? "" : "@" + source) + ":" + gloss;
        }
        out.push_back(line);
    }
    return out;
}

// Members are built in declaration order before SetUp runs, so files already holds the writer's
// output for this parameter when SetUp opens the reader over it.
class DefinitionIndex : public ::testing::TestWithParam<std::size_t> {
protected:
    LoadedLexicon fixture{LexiconWords};
    DefinitionFiles files = writeFixture(GetParam());
    DefinitionReader reader;

    // A fatal failure here stops the test body from running, so no lookup runs on a reader that
    // failed to open.
    void SetUp() override
    {
        Message message;
        ASSERT_TRUE(openDefinitions(reader, memorySource(files), message)) << message.text;
    }

    // Checks the lookup's result and returns the described lines. The list is empty when nothing
    // was found.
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
    // Of the candidates CARRI, CARRIE and CARRY that BaseForms.RegularCandidates expects for
    // CARRIED, only CARRY is defined, and it is marked as a regular base.
    EXPECT_EQ(lookUp("CARRIED", LookupResult::Found), (Lines{"CARRY + verb:move while supporting"}));
    EXPECT_EQ(lookUp("STOPPED", LookupResult::Found), (Lines{"STOP + verb:come to a halt"}));
    EXPECT_EQ(lookUp("HOPED", LookupResult::Found),
              (Lines{"HOPE + noun:the general feeling that some desire will be fulfilled"}));
    EXPECT_EQ(lookUp("WENT", LookupResult::Found), (Lines{"GO ~ verb:change location"}));
    // The word's own senses come first, then the line for its listed base.
    EXPECT_EQ(lookUp("BETTER", LookupResult::Found),
              (Lines{"BETTER = adverb:in a more excellent manner", "GOOD ~ adjective:having desirable qualities"}));
    // A word with senses of its own is not taken apart by the rules.
    EXPECT_EQ(lookUp("NEWS", LookupResult::Found), (Lines{"NEWS = noun:information about recent events"}));
    // Each sense keeps its source and its name mark through the index.
    EXPECT_EQ(lookUp("CAGES", LookupResult::Found),
              (Lines{"CAGE + noun:an enclosure of bars verb@GCIDE:to shut up in a cage "
                     "interjection@GCIDE:a made-up cry noun, a name:a composer noun, a name@GCIDE:a family name"}));
    // MICE's own GCIDE name sense comes first, and the MOUSE line follows as an irregular base.
    EXPECT_EQ(lookUp("MICE", LookupResult::Found),
              (Lines{"MICE = noun, a name@GCIDE:a place name", "MOUSE ~ noun@GCIDE:a small rodent"}));
}

TEST_P(DefinitionIndex, TellsWordsKnownOnlyAsNames)
{
    // CAGE has name senses but also common ones. MICE has only a name of its own, but its base
    // MOUSE adds a common sense, so it is not counted as names only.
    const std::pair<const char*, bool> cases[] = {{"OD", true}, {"CAGE", false}, {"MICE", false}, {"CAT", false}};
    for (const auto& [word, onlyNames] : cases) {
        std::vector<DefinedWord> found;
        Message message;
        ASSERT_EQ(lookupDefinitions(reader, fixture.lexicon, word, found, message), LookupResult::Found) << word;
        EXPECT_EQ(onlyNameSenses(found), onlyNames) << word;
    }
    // An empty list of found words is not "only names".
    EXPECT_FALSE(onlyNameSenses({}));
}

TEST_P(DefinitionIndex, AnswersNoneCleanly)
{
    // ANESTRI, AARDVARK and ZZZ are absent from the lexicon. HOP is present but has no definition.
    // STOPS and GOES are absent although their bases are defined. A is a single letter.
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
        {"CAGE", "(noun) an enclosure of bars"},
        // A common sense before a name's, even a base form's; a name's when there is no other.
        {"MICE", "MOUSE: (noun) a small rodent"},
        {"OD", "(noun, a name) a doctor of optometry"},
        {"HOP", ""},
        {"ZZZ", ""},
    };
    // An empty expected line means firstDefinitionLine answers an empty string when nothing is
    // defined.
    for (const Case& c : cases)
        EXPECT_EQ(firstDefinitionLine(reader, fixture.lexicon, c.word), c.line) << c.word;
}

// One shard, and a shard for every word or two.
INSTANTIATE_TEST_SUITE_P(ShardSizes, DefinitionIndex, ::testing::Values(ShardTargetBytes, std::size_t(1)));

TEST(DefinitionIndexFiles, SmallShardsSplitTheIndex)
{
    // With a target of one byte, each defined word starts its own shard. There are 15 defined
    // words here, so there are 15 shards and 15 first words.
    DefinitionFiles files = writeFixture(1);
    DefinitionDirectory directory;
    ASSERT_TRUE(readDefinitionDirectory(files.directory.data(), files.directory.size(), directory));
    EXPECT_EQ(directory.firstWords.size(), files.shards.size());
    EXPECT_EQ(directory.firstWords.size(), fixtureDefinitions().size());
    // shardOfWord picks the last shard whose first word sorts at or before the word. AARDVARK
    // sorts before BETTER, so it gets -1. CATS sorts between CAT and GO, so it shares CAT's shard.
    // ZZZ sorts past ZEBRA, so it falls in the last shard.
    EXPECT_EQ(shardOfWord(directory, "AARDVARK"), -1);
    EXPECT_EQ(shardOfWord(directory, "CATS"), shardOfWord(directory, "CAT"));
    EXPECT_EQ(shardOfWord(directory, "ZZZ"), std::int64_t(files.shards.size()) - 1);
}

// Writes value little-endian into four existing bytes; at + 4 must not pass the end. For example,
// 0x01020304 is stored as 04 03 02 01.
void putU32(std::vector<unsigned char>& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<unsigned char>(value >> (8 * i));
}

// The inverse of putU32: reads four little-endian bytes from at.
std::uint32_t readU32(const unsigned char* at)
{
    return std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 | std::uint32_t(at[2]) << 16 | std::uint32_t(at[3]) << 24;
}

TEST(DefinitionIndexFiles, MalformedShardsAreRefused)
{
    const std::vector<unsigned char> good = writeFixture(ShardTargetBytes).shards.at(0);
    DefinitionShard shard;
    ASSERT_TRUE(readDefinitionShard(good, shard));
    std::uint32_t entries = shard.entryCount;
    std::uint32_t items = shard.itemCount;
    // A shard is laid out as the header, then entryCount entries of EntrySize bytes, then
    // itemCount items of four bytes, then the string offsets. These two positions are derived from
    // that layout so the damages below can hit each part.
    std::size_t itemsAt = ShardHeaderSize + entries * EntrySize;
    std::size_t offsetsAt = itemsAt + items * 4;
    // The words are in order: BETTER (an adverb, then its base GOOD), CAGE.
    const std::uint32_t cageEntry = 1;
    std::vector<ShardItem> found;
    // BETTER's second item must be its base form. The "base form before a sense" damage swaps
    // BETTER's first two items, the first two at itemsAt, to break that order.
    ASSERT_TRUE(findInShard(shard, "BETTER", found));
    ASSERT_EQ(found.size(), 2u);
    ASSERT_EQ(found[1].kind, ItemKind::BaseForm);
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
        {"unknown kind", [&](auto& b) { putU32(b, itemsAt, 0u << ItemKindShift); }},
        {"base form before a sense", [&](auto& b) {
             for (std::size_t i = 0; i < 4; ++i)
                 std::swap(b[itemsAt + i], b[itemsAt + 4 + i]);
         }},
        {"name before a common sense", [&](auto& b) {
             // Reads CAGE's first item index from its entry, then rewrites that item's kind as
             // Name while keeping its string index. This puts a name ahead of CAGE's common noun.
             std::uint32_t first = readU32(b.data() + ShardHeaderSize + EntrySize * cageEntry + 4);
             std::size_t at = itemsAt + 4 * std::size_t(first);
             putU32(b, at, std::uint32_t(ItemKind::Name) << ItemKindShift | (readU32(b.data() + at) & ItemStringMask));
         }},
        {"gloss as a base word", [&](auto& b) { b[itemsAt + 3] = 0xF0; }},
        {"first offset not 0", [&](auto& b) { putU32(b, offsetsAt, 1); }},
        {"offset backwards", [&](auto& b) { putU32(b, offsetsAt + 8, 0); }},
        {"control character", [](auto& b) { b.back() = '\x1b'; }},
        {"too large", [](auto& b) { b.resize(MaxShardBytes + 1); }},
    };
    // Each damage starts from a fresh copy of the good bytes, so it changes exactly one thing.
    for (const Damage& damage : damages) {
        std::vector<unsigned char> bytes = good;
        damage.apply(bytes);
        EXPECT_FALSE(readDefinitionShard(bytes, shard)) << damage.what;
        // The first refusal follows a successful read into the same shard. So this also checks
        // that a refused read clears what an earlier read left.
        EXPECT_EQ(shard.entryCount, 0u) << damage.what;
    }
}

TEST(DefinitionIndexFiles, TheWriterRefusesMisplacedOrUnknownKinds)
{
    // The writer refuses a name sense ahead of a common one for either source, kind 0, and the
    // base-form kind used as a sense. Each refusal must come with a message.
    const std::pair<const char*, Senses> bad[] = {
        {"name first", {{ItemKind::Name, "a composer"}, {ItemKind::Noun, "an enclosure"}}},
        {"GCIDE name first", {{ItemKind::GcideName, "a family"}, {ItemKind::GcideVerb, "to confine"}}},
        {"kind 0", {{ItemKind(0), "nothing"}}},
        {"base kind as a sense", {{ItemKind::BaseForm, "GO"}}},
    };
    for (const auto& [what, senses] : bad) {
        std::map<std::string, WordDefinitions> words;
        words["CAGE"].senses = senses;
        DefinitionFiles files;
        std::string error;
        EXPECT_FALSE(writeDefinitionFiles(words, files, error)) << what;
        EXPECT_FALSE(error.empty()) << what;
    }
}

TEST(DefinitionIndexFiles, EveryKindNamesItsPartAndSource)
{
    struct Case {
        ItemKind kind;
        const char* part;
        const char* source;
        bool name;
    } cases[] = {
        {ItemKind::Noun, "noun", "WordNet 3.0", false},
        {ItemKind::Verb, "verb", "WordNet 3.0", false},
        {ItemKind::Adjective, "adjective", "WordNet 3.0", false},
        {ItemKind::Adverb, "adverb", "WordNet 3.0", false},
        {ItemKind::Name, "noun", "WordNet 3.0", true},
        {ItemKind::GcideNoun, "noun", "GCIDE", false},
        {ItemKind::GcideVerb, "verb", "GCIDE", false},
        {ItemKind::GcideAdjective, "adjective", "GCIDE", false},
        {ItemKind::GcideAdverb, "adverb", "GCIDE", false},
        {ItemKind::GcideName, "noun", "GCIDE", true},
        {ItemKind::GcideInterjection, "interjection", "GCIDE", false},
        {ItemKind::GcidePreposition, "preposition", "GCIDE", false},
        {ItemKind::GcideConjunction, "conjunction", "GCIDE", false},
        {ItemKind::GcidePronoun, "pronoun", "GCIDE", false},
        {ItemKind::BaseForm, "", "", false},
    };
    // BaseForm has no part of speech and no source, and only the two name kinds count as names.
    for (const Case& c : cases) {
        EXPECT_STREQ(partOfSpeechName(c.kind), c.part) << int(c.kind);
        EXPECT_STREQ(senseSourceName(c.kind), c.source) << int(c.kind);
        EXPECT_EQ(isNameSense(c.kind), c.name) << int(c.kind);
    }
    // A name's label is its part of speech followed by ", a name".
    EXPECT_EQ(senseLabel(ItemKind::GcideName), "noun, a name");
    EXPECT_EQ(senseLabel(ItemKind::GcidePronoun), "pronoun");
}

TEST(DefinitionSenses, TheSameSenseInOtherWords)
{
    struct Case {
        const char* one;
        const char* other;
        bool same;
    } cases[] = {
        {"a small feline", "A small feline.", true},
        {"a  small, feline", "a small feline", true},
        {"a small feline", "A small feline; kept as a pet", true}, // three words begin the longer
        {"a feline", "a feline kept as a pet", false},             // too few to tell
        {"a small feline", "a small dog", false},
        {"to shut up in a cage", "To confine in a cage", false},
        {"", "", true},
    };
    // sameSense must not depend on argument order, so each case is checked both ways round.
    for (const Case& c : cases) {
        EXPECT_EQ(sameSense(c.one, c.other), c.same) << c.one << " | " << c.other;
        EXPECT_EQ(sameSense(c.other, c.one), c.same) << c.other << " | " << c.one;
    }
}

// WordNet's senses first, GCIDE's after, names last, and nothing said twice.
TEST(DefinitionSenses, ArrangedForAPlayer)
{
    const Senses given = {
        {ItemKind::Noun, "an enclosure of bars"},
        {ItemKind::Name, "a United States composer"},
        {ItemKind::Verb, "confine in a cage"},
        {ItemKind::GcideNoun, "An enclosure of bars."},          // WordNet's first sense again
        {ItemKind::GcideNoun, "a box for birds or other animals"},
        {ItemKind::GcideName, "a family name"},
        {ItemKind::GcideVerb, "Confine in a cage; to shut up."}, // begins with WordNet's verb
        {ItemKind::GcideAdverb, "in the manner of a cage"},
    };
    const Senses arranged = {
        {ItemKind::Noun, "an enclosure of bars"},
        {ItemKind::Verb, "confine in a cage"},
        {ItemKind::GcideNoun, "a box for birds or other animals"},
        {ItemKind::GcideAdverb, "in the manner of a cage"},
        {ItemKind::Name, "a United States composer"},
        {ItemKind::GcideName, "a family name"},
    };
    EXPECT_EQ(arrangeSenses(given), arranged);
}

TEST(DefinitionIndexFiles, MalformedDirectoriesAreRefused)
{
    // A directory is the four magic bytes, a four-byte little-endian shard count, then each first
    // word as a length byte followed by its letters.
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
    // This well-formed directory is accepted, so each bad case below is refused for its one
    // change.
    auto bytes = directory({"AB", "CAT"}, 2);
    EXPECT_TRUE(readDefinitionDirectory(bytes.data(), bytes.size(), read));
    // The count must equal the number of words and lie between 1 and MaxShards. The words must be
    // non-empty, upper case and strictly ascending. No bytes may follow them.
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
    // With one shard per word, shard 0 begins at BETTER, and its last byte becomes a control
    // character. The shard popped next is ZEBRA's, the last one.
    files.shards[0].back() = '\x07';
    files.shards.pop_back(); // the last shard cannot be fetched
    DefinitionReader reader;
    Message message;
    // Opening still succeeds here: the damaged and missing shards are reported only when a lookup
    // reaches them.
    ASSERT_TRUE(openDefinitions(reader, memorySource(files), message));
    std::vector<DefinedWord> found;
    for (const char* word : {"BETTER", "ZEBRA"}) {
        EXPECT_EQ(lookupDefinitions(reader, fixture.lexicon, word, found, message), LookupResult::Damaged) << word;
        EXPECT_STREQ(message.text, MsgIndexDamaged);
        // The found list is reused across words, so a Damaged lookup must leave it empty.
        EXPECT_TRUE(found.empty());
    }
    // CAT lives in a shard that is neither damaged nor missing, so it is still found.
    EXPECT_EQ(lookupDefinitions(reader, fixture.lexicon, "CAT", found, message), LookupResult::Found);

    DefinitionReader none;
    EXPECT_FALSE(openDefinitions(none, definitionFolderSource(fixture.folder.file("no-such-folder")), message));
    EXPECT_STREQ(message.text, MsgIndexMissing);
}

// WordNet glosses as the build's tool reads them: the examples go, after a
// ";" or a ":" and any spaces; a quotation that is part of the definition stays.
TEST(DefinitionGlosses, ExamplesAreTakenOff)
{
    // Trailing spaces are trimmed. A ":" followed by plain text stays, as in "a ratio: two to
    // one". A quotation with no ";" or ":" before it stays too. A gloss with any byte outside
    // printable ASCII gives an empty definition.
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
