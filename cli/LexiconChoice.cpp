/*
 * Loads the lexicon a command asked for into the program's store, either a file given with
 * --lexicon or an installed dictionary, and later names what was loaded. loadChosenLexicon picks
 * the path by fileGiven. For a dictionary, the shared catalogue's folder is set and its lexicons
 * discovered before any load. chosenLexiconName reads the catalogue's loadedKind, so for a
 * dictionary its answer follows the last load. Every failure prints one line on standard error and
 * answers false.
 */
#include "cli/LexiconChoice.h"

#include "lexicon/InstallFolder.h"
#include "lexicon/LexiconCatalogue.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string_view>

namespace tessaro::cli {
namespace {

bool loadFile(const LexiconChoice& choice, Message& message)
{
    // An empty file name is refused before readLexiconFile is asked, and the message names the
    // other way of choosing.
    if (choice.file.empty()) {
        std::fprintf(stderr, "--lexicon needs the name of a lexicon file; or use --dictionary with USA, UK or "
                             "\"USA and UK\"\n");
        return false;
    }
    bool loaded = readLexiconFile(theLexicon(), choice.file, message);
    if (!loaded)
        std::fprintf(stderr, "%s\n", message.text);
    return loaded;
}

// Typed on a command line, a dictionary's name is taken in any letter case.
DictionaryKind installedKind(const std::string& name)
{
    // Every kind from FirstKind to LastKind inclusive is tried. The length check comes first so
    // std::equal never reads past the end of the typed name. Bytes are cast to unsigned char
    // because tolower on a negative char is undefined. Example: "usa and uk" matches "USA and UK".
    for (DictionaryKind kind = FirstKind; kind <= LastKind; ++kind) {
        std::string_view known = dictionaryName(kind);
        if (known.size() == name.size()
            && std::equal(known.begin(), known.end(), name.begin(),
                          [](char a, char b) { return std::tolower((unsigned char)a) == std::tolower((unsigned char)b); }))
            return kind;
    }
    // No kind matched; the caller refuses the name and lists the valid choices.
    return NoKind;
}

// A default that did not load must not pass unseen: a damaged list of the
// user's would otherwise have every word judged by another dictionary. The
// answer still comes, from the dictionary named here.
void reportFallback(DictionaryKind wanted, DictionaryKind used, const Message& message)
{
    std::fprintf(stderr, "tessaro-cli: the \"%s\" lexicon did not load (%s); using \"%s\"\n", dictionaryName(wanted),
                 message.text, dictionaryName(used));
}

bool loadInstalled(const LexiconChoice& choice, Message& message)
{
    LexiconCatalogue& catalogue = theCatalogue();
    catalogue.folder = installedLexiconFolder();
    bool loaded = false;
    if (choice.dictionaryGiven) {
        DictionaryKind kind = installedKind(choice.dictionary);
        if (kind == NoKind) {
            std::fprintf(stderr, "unknown dictionary \"%s\": use USA, UK or \"USA and UK\"\n",
                         choice.dictionary.c_str());
            return false;
        }
        // Discovery runs only once the name is known, so an unknown name is refused without
        // scanning the folder.
        discoverLexicons(catalogue);
        loaded = loadDictionary(catalogue, theLexicon(), kind, message);
    } else {
        discoverLexicons(catalogue);
        // Starts at FirstKind; when loadAtStartup answers with another kind, that kind loaded in
        // its place. The fallback is then reported on standard error, but the command goes on.
        std::int32_t dictionary = FirstKind;
        loaded = loadAtStartup(catalogue, theLexicon(), dictionary, message);
        if (loaded && dictionary != FirstKind)
            reportFallback(FirstKind, dictionary, message);
    }
    if (!loaded)
        std::fprintf(stderr, "%s\n", message.text);
    return loaded;
}

} // namespace

// A file's name is its last path component, so /a/b/words.lex gives words.lex. Otherwise it is the
// name of the catalogue's loaded kind, or an empty string when dictionaryName gives none.
std::string chosenLexiconName(const LexiconChoice& choice)
{
    if (choice.fileGiven)
        return std::filesystem::path(choice.file).filename().string();
    const char* name = dictionaryName(theCatalogue().loadedKind);
    return name != nullptr ? name : "";
}

bool loadChosenLexicon(const LexiconChoice& choice)
{
    Message message;
    // The message is filled by the load and printed by loadFile or loadInstalled; only the bool
    // leaves here.
    return choice.fileGiven ? loadFile(choice, message) : loadInstalled(choice, message);
}

} // namespace tessaro::cli
