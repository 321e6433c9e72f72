/*
 * Tests how the catalogue finds the NA, UK and UKNA lexicon files in a folder, loads one at
 * startup (falling back to other kinds), loads a chosen dictionary, maps dictionary names to
 * kinds, and builds the summary text from each file's header. It also tests the line that names a
 * dictionary's word-list source. Each test builds an Installed, whose temp folder is the catalogue
 * folder. It writes files first, then calls discoverLexicons before loading or summarising.
 * Discovery is a snapshot and is not refreshed, so files written after it are not seen.
 */
#include "Fixtures.h"

#include "lexicon/DictionarySource.h"
#include "lexicon/LexiconCatalogue.h"
#include "lexicon/WaitCursor.h"
#include "lexicon/WordGraph.h"

#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

using namespace tessaro;
using namespace tessaro::test;

namespace {

// Global count of hook calls with show true; tests reset it before installing the hook because it
// outlives each test.
int cursorShows = 0;
void countCursor(bool show)
{
    if (show)
        ++cursorShows;
}

// Owns a fresh temp folder per instance, so installed files never leak between cases; lexicon
// receives whatever a load puts in it.
struct Installed {
    TempFolder folder;
    LexiconCatalogue catalogue;
    Lexicon lexicon;

    Installed() { catalogue.folder = folder.path().string(); }
    void install(const char* file, const std::vector<std::string>& words) { writeLexicon(folder, file, words); }
    void installBytes(const char* file, const std::vector<unsigned char>& bytes) { writeBytes(folder.file(file), bytes); }

    struct Startup {
        bool loaded;
        std::int32_t dictionary;
        std::string message;
    };
    // Discovers first so files installed before the call are seen. loadAtStartup writes back the
    // dictionary it settled on, which is why the returned dictionary can differ from the one asked
    // for (asked 2, got 1 below).
    Startup start(std::int32_t dictionary)
    {
        discoverLexicons(catalogue);
        Message message;
        bool loaded = loadAtStartup(catalogue, lexicon, dictionary, message);
        return {loaded, dictionary, message.text};
    }

    // The u16string is built up to the first NUL, so this relies on lexiconSummary terminating its
    // text within SummaryCapacity.
    std::u16string summary()
    {
        char16_t text[SummaryCapacity];
        lexiconSummary(catalogue, text);
        return text;
    }
};

} // namespace

TEST(Catalogue, StartupFallsBackInKindOrder)
{
    {
        // UK (2) is asked for but only NA is present, so startup falls back to kind 1.
        Installed only; // Dictionary 2, only NA installed
        only.install("NA.wgd", {"COLOR"});
        auto s = only.start(2);
        EXPECT_TRUE(s.loaded);
        EXPECT_EQ(s.dictionary, 1);
        EXPECT_EQ(only.catalogue.loadedKind, 1);
        EXPECT_TRUE(lookupWord(only.lexicon, "COLOR"));
    }
    {
        // Ten zero bytes cannot be a valid header, so NA fails and startup moves on to UK.
        Installed damaged; // NA damaged, UK good
        damaged.installBytes("NA.wgd", std::vector<unsigned char>(10, 0));
        damaged.install("UK.wgd", {"COLOUR"});
        auto s = damaged.start(1);
        EXPECT_TRUE(s.loaded);
        EXPECT_EQ(s.dictionary, 2);
        EXPECT_TRUE(lookupWord(damaged.lexicon, "COLOUR"));
    }
    // Neither 0 nor 7 names a dictionary, so the only file present, UKNA (3), is loaded, and the
    // hook counts exactly one cursor shown.
    for (std::int32_t noKind : {0, 7}) {
        Installed onlyBoth;
        onlyBoth.install("UKNA.wgd", {"COLOR", "COLOUR"});
        cursorShows = 0;
        setWaitCursorHook(countCursor);
        auto s = onlyBoth.start(noKind);
        setWaitCursorHook(nullptr);
        EXPECT_TRUE(s.loaded);
        EXPECT_EQ(s.dictionary, 3);
        EXPECT_EQ(cursorShows, 1) << "the attempt with no kind shows no cursor";
    }
}

TEST(Catalogue, StartupFailureMessages)
{
    Installed none;
    auto noKind = none.start(0);
    EXPECT_FALSE(noKind.loaded);
    EXPECT_EQ(noKind.message, MsgVerifyLexicon);
    auto kind = none.start(1);
    EXPECT_FALSE(kind.loaded);
    EXPECT_EQ(kind.message, MsgUnableToOpen);

    // NA is ten zero bytes and UKNA claims one node past MaxNodeCount. Both attempts fail, the
    // message is that of the last one, and the dictionary stays as asked.
    Installed broken; // the last attempt's text is left
    broken.installBytes("NA.wgd", std::vector<unsigned char>(10, 0));
    broken.installBytes("UKNA.wgd", rawLexicon({}, MaxNodeCount + 1));
    auto s = broken.start(1);
    EXPECT_FALSE(s.loaded);
    EXPECT_EQ(s.dictionary, 1);
    EXPECT_EQ(s.message, MsgNoMemory);
    EXPECT_EQ(broken.catalogue.loadedKind, NoKind);
}

// Each case puts something at NA.wgd that exists but is not a regular file, while UK.wgd is a good
// lexicon.
TEST(Catalogue, FifosAndFoldersInTheLexiconFolderAreSkippedWithoutHanging)
{
    // A blocking open of the FIFO would hang: CTest's time limit fails it.
    struct Case {
        const char* name;
        const char* entry; // NA.wgd is this entry; UK.wgd is a good lexicon
    } cases[] = {{"fifo", "fifo"}, {"folder", "folder"}};
    for (const Case& c : cases) {
        Installed odd;
        std::string path = odd.folder.file("NA.wgd");
        if (std::string(c.entry) == "fifo") {
            ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        } else {
            std::filesystem::create_directory(path);
        }
        odd.installBytes("UK.wgd", compileWords({"COLOUR"}, "British", "Small"));

        auto s = odd.start(1);
        // Presence is judged by the name existing, not by a successful read.
        EXPECT_TRUE(odd.catalogue.present[0]) << c.name << ": it exists, though it cannot be read";
        EXPECT_EQ(odd.summary(), u"Lexicons:\n\n  , 0 words\nBritish\n  Small, 1 words\n") << c.name;
        EXPECT_TRUE(s.loaded) << c.name;
        EXPECT_EQ(s.dictionary, 2) << c.name;

        // A direct load of kind 1 still fails cleanly with MsgUnableToOpen.
        Message message;
        EXPECT_FALSE(loadDictionary(odd.catalogue, odd.lexicon, 1, message)) << c.name;
        EXPECT_STREQ(message.text, MsgUnableToOpen) << c.name;
    }
}

// After a failure the loaded kind stays 1, yet the lexicon is left with no nodes.
TEST(Catalogue, LoadDictionaryKeepsLoadedKindOnFailure)
{
    Installed both;
    both.install("NA.wgd", {"COLOR"});
    discoverLexicons(both.catalogue);
    Message message;
    setMessage(message, "before");
    // An unknown kind fails without touching the message, so "before" survives.
    EXPECT_FALSE(loadDictionary(both.catalogue, both.lexicon, 9, message));
    EXPECT_STREQ(message.text, "before");
    ASSERT_TRUE(loadDictionary(both.catalogue, both.lexicon, 1, message));
    EXPECT_FALSE(loadDictionary(both.catalogue, both.lexicon, 2, message));
    EXPECT_STREQ(message.text, MsgUnableToOpen);
    EXPECT_EQ(both.catalogue.loadedKind, 1);
    EXPECT_EQ(both.lexicon.nodeCount, 0u);
}

TEST(Catalogue, NamesAndKinds)
{
    // Names match exactly: lower case or a trailing space is unknown and leaves kind 0.
    struct Case {
        const char* name;
        bool known;
        DictionaryKind kind;
    } cases[] = {
        {"USA", true, 1}, {"UK", true, 2}, {"USA and UK", true, 3}, {"usa", false, 0}, {"USA ", false, 0}, {"", false, 0},
    };
    for (const Case& c : cases) {
        DictionaryKind kind = NoKind;
        EXPECT_EQ(dictionaryFromName(c.name, kind), c.known) << c.name;
        EXPECT_EQ(kind, c.kind) << c.name;
        if (c.known) {
            EXPECT_STREQ(dictionaryName(kind), c.name);
        }
    }
    EXPECT_EQ(dictionaryName(0), nullptr);
    EXPECT_EQ(dictionaryName(4), nullptr);
}

TEST(Catalogue, SummaryEntries)
{
    Installed uk;
    uk.installBytes("UK.wgd", compileWords({"A", "B"}, "British", "Small"));
    discoverLexicons(uk.catalogue);
    EXPECT_EQ(uk.summary(), u"Lexicons:\nBritish\n  Small, 2 words\n");

    Installed both;
    both.installBytes("UKNA.wgd", compileWords({"A"}, "Both", "Tiny"));
    discoverLexicons(both.catalogue);
    EXPECT_EQ(both.summary(), u"Lexicons:\nBoth\n  Tiny, 1 words");

    // Header layout used here and below: title at byte 8 (32 bytes), description at 40 (20 bytes),
    // little-endian word count at 60. A 40-byte file keeps only its title, so the description is
    // empty and the count 0. Four 0xFF bytes read as -1.
    Installed odd; // a 0-byte file, a 40-byte file and a negative count
    odd.installBytes("NA.wgd", {});
    std::vector<unsigned char> forty = compileWords({"A"}, "Forty", "Cut");
    forty.resize(40);
    odd.installBytes("UK.wgd", forty);
    std::vector<unsigned char> negative = compileWords({"A"}, "Neg", "D");
    negative[60] = negative[61] = negative[62] = negative[63] = 0xFF;
    odd.installBytes("UKNA.wgd", negative);
    discoverLexicons(odd.catalogue);
    EXPECT_TRUE(odd.catalogue.present[0]);
    EXPECT_EQ(odd.summary(), u"Lexicons:\n\n  , 0 words\nForty\n  , 0 words\nNeg\n  D, -1 words");
}

TEST(Catalogue, SummaryFieldsWithoutNulAndLongLinesStayInBounds)
{
    Installed all;
    std::vector<unsigned char> full = compileWords({"A"});
    // Fields with no NUL must stop at their field's end, 32 and 20 characters, not run into the
    // next field.
    std::memset(full.data() + 8, 'T', 32);  // title without a NUL
    std::memset(full.data() + 40, 'D', 20); // description without a NUL
    // Little-endian bytes 3F 42 0F 00 give 0x000F423F = 999999.
    full[60] = 0x3F; full[61] = 0x42; full[62] = 0x0F; full[63] = 0x00; // 999,999
    for (const char* file : {"NA.wgd", "UK.wgd", "UKNA.wgd"})
        all.installBytes(file, full);
    discoverLexicons(all.catalogue);
    std::u16string text = all.summary();
    std::u16string line = std::u16string(32, u'T') + u"\n  " + std::u16string(20, u'D') + u", 999999 words";
    EXPECT_EQ(text, u"Lexicons:\n" + line + u"\n" + line + u"\n" + line);
}

TEST(Catalogue, SummaryKeepsEveryLegalEntryWhole)
{
    struct Case {
        const char* name;
        std::string title, description;
        std::int32_t wordCount;
    } cases[] = {
        {"longest legal title and description", std::string(31, 'T'), std::string(19, 'D'), 242844},
        {"lowest count", "Low", "Count", INT32_MIN},
        {"Latin-1 text", "Caf\xE9", "\xC0 la carte", 7},
    };
    for (const Case& c : cases) {
        Installed all;
        std::vector<unsigned char> bytes = compileWords({"A"});
        // Zeroes bytes 8 to 59 first, so titles and descriptions shorter than their fields end
        // with a NUL.
        std::memset(bytes.data() + 8, 0, 52);
        std::memcpy(bytes.data() + 8, c.title.data(), c.title.size());
        std::memcpy(bytes.data() + 40, c.description.data(), c.description.size());
        std::memcpy(bytes.data() + 60, &c.wordCount, 4);
        for (const char* file : {"NA.wgd", "UK.wgd", "UKNA.wgd"})
            all.installBytes(file, bytes);
        discoverLexicons(all.catalogue);
        std::u16string entry;
        // Each Latin-1 byte widens to the same code point; going through unsigned char keeps 0xE9
        // as U+00E9 rather than a negative value.
        for (unsigned char ch : c.title)
            entry += char16_t(ch);
        entry += u"\n  ";
        for (unsigned char ch : c.description)
            entry += char16_t(ch);
        for (char ch : ", " + std::to_string(c.wordCount) + " words")
            entry += char16_t(ch);
        EXPECT_EQ(all.summary(), u"Lexicons:\n" + entry + u"\n" + entry + u"\n" + entry) << c.name;
    }
}

// NA is written after discovery, so it stays absent and the summary lists nothing.
TEST(Catalogue, DiscoveryIsNotRefreshed)
{
    Installed later;
    discoverLexicons(later.catalogue);
    later.install("NA.wgd", {"A"});
    EXPECT_FALSE(later.catalogue.present[0]);
    EXPECT_EQ(later.summary(), u"Lexicons:\n");
}

TEST(DictionarySource, TheShippedTitleAloneReadsAsTheOpenList)
{
    struct Case {
        const char* dictionary;
        std::string title;
        std::string line;
    };
    // The shipped word list's tag; only a dictionary whose title is its own shipped title gets it.
    const std::string open = std::string(" \u2014 from ") + shippedWordListName() +
                             " (an open word list, not an official tournament list)";
    const Case cases[] = {
        {"USA", shippedTitle("USA"), "USA" + open},
        {"USA and UK", shippedTitle("USA and UK"), "USA and UK" + open},
        // Another dictionary's shipped title, or the user's own, is not this one's.
        {"UK", shippedTitle("USA"), "UK \u2014 your own word list \u201c" + shippedTitle("USA") + "\u201d"},
        {"USA", "my-words", "USA \u2014 your own word list \u201cmy-words\u201d"},
        // A Latin-1 title comes out as UTF-8.
        {"UK", "caf\xe9", "UK \u2014 your own word list \u201c" "caf\u00e9\u201d"},
    };
    for (const Case& c : cases) {
        LexiconHeader header{};
        // The copy is clipped to the field, and the zeroed header leaves shorter titles
        // terminated.
        std::memcpy(header.title, c.title.data(), std::min(c.title.size(), sizeof header.title));
        EXPECT_EQ(dictionarySourceLine(c.dictionary, header), c.line) << c.title;
    }
    // A title that fills its field has no terminator and is read to the field's end.
    LexiconHeader full{};
    std::memset(full.title, 'A', sizeof full.title);
    EXPECT_EQ(dictionarySourceLine("UK", full), "UK \u2014 your own word list \u201c" + std::string(32, 'A') + "\u201d");
    EXPECT_EQ(ownListSourceLine("Club list 2026"), "Club list 2026 \u2014 your own word list");
}
