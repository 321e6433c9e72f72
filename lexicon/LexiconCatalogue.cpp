/*
 * Maps the three dictionary kinds to their names and files, finds each file in the user's folder
 * before the installed one, records which kinds are present and their headers, loads one kind
 * behind a wait cursor, and builds a wide-character summary of the present lexicons.
 * discoverLexicons fills present and headers, which lexiconSummary and the fallback in
 * loadAtStartup read, so it must run before them. theCatalogue builds the shared instance once, on
 * its first call.
 */
#include "lexicon/LexiconCatalogue.h"

#include "lexicon/EightBitText.h"
#include "lexicon/InstallFolder.h"
#include "lexicon/WaitCursor.h"

#include <cstdio>
#include <sys/stat.h>

namespace tessaro {
namespace {

struct KindEntry {
    const char* name;
    const char* fileName;
};
// Indexed by kind - 1, so kind 1 gives "USA" and "NA.wgd"; the order must follow FirstKind to
// LastKind.
constexpr KindEntry Kinds[KindCount] = {{"USA", "NA.wgd"}, {"UK", "UK.wgd"}, {"USA and UK", "UKNA.wgd"}};

// Any successful stat counts, so a folder bearing the file's name also counts as present.
bool pathExists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// An entry's longest text: a title and a description that fill their fields
// without a NUL (32 and 20 characters), the count "-2147483648", and the fixed
// "\n  ", ", ", " words" and final break; plus the terminator. Three such
// entries and "Lexicons:\n" still fit the summary's 256 characters.
constexpr std::size_t SummaryLineCapacity = 32 + 20 + 11 + 12 + 1;
// With KindCount 3 this is 10 + 3 * 75 = 235 < 256, so the append in lexiconSummary never cuts an
// entry short.
static_assert(10 + KindCount * (SummaryLineCapacity - 1) < SummaryCapacity);

struct WideLine {
    char16_t text[SummaryLineCapacity] = {};
    std::size_t length = 0;

    void put(char16_t c)
    {
        // Keeps one slot unused and silently drops characters past SummaryLineCapacity - 1; the
        // text is never NUL-terminated here, length bounds it.
        if (length + 1 < SummaryLineCapacity)
            text[length++] = c;
    }
    void putAscii(const char* s)
    {
        while (*s != '\0')
            put(static_cast<unsigned char>(*s++));
    }
    // A header field is 8-bit text; it ends at its NUL or at the field's end.
    void putField(const char* field, std::size_t fieldSize)
    {
        for (std::size_t i = 0; i < fieldSize && field[i] != '\0'; ++i)
            put(static_cast<unsigned char>(field[i]));
    }
};

void formatEntry(WideLine& line, const LexiconHeader& header, bool finalBreak)
{
    char count[16];
    // The longest int32 text, "-2147483648", is 11 characters and fits the 16-byte buffer.
    std::snprintf(count, sizeof count, "%ld", long(header.wordCount));
    line.putField(header.title, sizeof header.title);
    line.putAscii("\n  ");
    line.putField(header.description, sizeof header.description);
    line.putAscii(", ");
    line.putAscii(count);
    line.putAscii(" words");
    // Only the last kind's entry lacks a break; if that kind is absent, the summary ends with the
    // previous entry's break.
    if (finalBreak)
        line.put(u'\n');
}

} // namespace

LexiconCatalogue& theCatalogue()
{
    // The lambda runs once, so both folders are looked up only on the first call.
    static LexiconCatalogue catalogue = [] {
        LexiconCatalogue folders;
        folders.folder = installedLexiconFolder();
        folders.userFolder = userLexiconFolder();
        return folders;
    }();
    return catalogue;
}

bool isDictionaryKind(DictionaryKind kind) { return kind >= FirstKind && kind <= LastKind; }

const char* lexiconFileName(DictionaryKind kind)
{
    return isDictionaryKind(kind) ? Kinds[kind - 1].fileName : nullptr;
}

namespace {

std::string pathIn(std::string folder, DictionaryKind kind)
{
    // "/lex" and "/lex/" both give "/lex/NA.wgd"; an empty folder gives the bare file name, taken
    // relative to the working directory.
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder + lexiconFileName(kind);
}

} // namespace

std::string lexiconPath(const LexiconCatalogue& catalogue, DictionaryKind kind)
{
    if (!catalogue.userFolder.empty()) {
        std::string own = pathIn(catalogue.userFolder, kind);
        if (pathExists(own))
            return own;
    }
    return pathIn(catalogue.folder, kind);
}

void discoverLexicons(LexiconCatalogue& catalogue)
{
    for (DictionaryKind kind = FirstKind; kind <= LastKind; ++kind)
        catalogue.present[kind - 1] = pathExists(lexiconPath(catalogue, kind));
    // Clears headers from an earlier discovery, so a kind no longer present shows an all-zero
    // header.
    for (LexiconHeader& header : catalogue.headers)
        header = LexiconHeader{};
    // A header that cannot be read keeps zero bytes past what was read.
    for (DictionaryKind kind = FirstKind; kind <= LastKind; ++kind)
        if (catalogue.present[kind - 1])
            readLexiconHeader(lexiconPath(catalogue, kind), catalogue.headers[kind - 1]);
}

bool loadDictionary(LexiconCatalogue& catalogue, Lexicon& lexicon, DictionaryKind kind, Message& message)
{
    if (!isDictionaryKind(kind))
        return false;
    showWaitCursor(true);
    bool loaded = readLexiconFile(lexicon, lexiconPath(catalogue, kind), message);
    showWaitCursor(false);
    // loadedKind changes only on success; a failed load leaves the earlier kind recorded.
    if (loaded)
        catalogue.loadedKind = kind;
    return loaded;
}

bool loadAtStartup(LexiconCatalogue& catalogue, Lexicon& lexicon, std::int32_t& dictionary, Message& message)
{
    // Set before any attempt; the loads get the same message and may replace it.
    setMessage(message, MsgVerifyLexicon);
    // The preferred kind is tried even when not marked present; a value outside 1..3 fails at
    // once. If it fails, the loop may try it again when present.
    if (loadDictionary(catalogue, lexicon, dictionary, message))
        return true;
    for (DictionaryKind kind = FirstKind; kind <= LastKind; ++kind) {
        if (catalogue.present[kind - 1] && loadDictionary(catalogue, lexicon, kind, message)) {
            dictionary = kind;
            return true;
        }
    }
    return false;
}

bool dictionaryFromName(std::string_view name, DictionaryKind& kind)
{
    for (DictionaryKind k = FirstKind; k <= LastKind; ++k) {
        // An exact, case-sensitive match; "usa" finds nothing and leaves kind untouched.
        if (name == Kinds[k - 1].name) {
            kind = k;
            return true;
        }
    }
    return false;
}

const char* dictionaryName(DictionaryKind kind)
{
    return isDictionaryKind(kind) ? Kinds[kind - 1].name : nullptr;
}

void lexiconSummary(const LexiconCatalogue& catalogue, char16_t (&destination)[SummaryCapacity])
{
    WideLine lines[KindCount];
    for (DictionaryKind kind = FirstKind; kind <= LastKind; ++kind)
        if (catalogue.present[kind - 1])
            formatEntry(lines[kind - 1], catalogue.headers[kind - 1], kind != LastKind);

    std::size_t length = 0;
    auto append = [&](const char16_t* text, std::size_t count) {
        // Stops one short of SummaryCapacity so the terminator written after the loop always fits.
        for (std::size_t i = 0; i < count && length + 1 < SummaryCapacity; ++i)
            destination[length++] = text[i];
    };
    append(u"Lexicons:\n", 10);
    for (const WideLine& line : lines)
        append(line.text, line.length);
    destination[length] = u'\0';
}

std::string lexiconSummaryText(const LexiconCatalogue& catalogue)
{
    char16_t summary[SummaryCapacity];
    lexiconSummary(catalogue, summary);
    std::string latin1;
    for (const char16_t* c = summary; *c != u'\0'; ++c)
        latin1 += char(*c); // every character of the summary is an 8-bit one widened
    return utf8FromLatin1(latin1);
}

} // namespace tessaro
