// How many words of a lexicon have a definition: the share with at least one
// sense, their own or a base form's, as `tessaro-cli define` would show them,
// in all and for 2-, 3- and 4-letter words; beside it the share that show a
// WordNet sense, and the share that show names' senses alone.
//   definition_coverage [LEXICON_FILE [DEFINITION_FOLDER]]
// Defaults: the built "USA and UK" lexicon and the built definition index.
#include "lexicon/LexiconFile.h"
#include "lexicon/WordGraph.h"
#include "study/DefinitionLookup.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using namespace tessaro;

namespace {

struct Tally {
    std::size_t words = 0;
    std::size_t defined = 0;     // by any source
    std::size_t byWordNet = 0;   // by a WordNet sense
    std::size_t onlyNames = 0;   // by name senses alone
};

std::string share(std::size_t part, std::size_t whole)
{
    char text[32];
    std::snprintf(text, sizeof text, "%6zu %5.1f %%", part, whole == 0 ? 0.0 : 100.0 * double(part) / double(whole));
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 3 || (argc > 1 && std::strcmp(argv[1], "--help") == 0)) {
        std::fprintf(stderr, "usage: definition_coverage [LEXICON_FILE [DEFINITION_FOLDER]]\n");
        return 2;
    }
    std::string lexiconPath = argc > 1 ? argv[1] : TESSARO_DEFAULT_LEXICON;
    std::string folder = argc > 2 ? argv[2] : TESSARO_DEFINITIONS;
    Lexicon& lexicon = theLexicon();
    Message message;
    if (!readLexiconFile(lexicon, lexiconPath, message)) {
        std::fprintf(stderr, "%s: %s\n", lexiconPath.c_str(), message.text);
        return 2;
    }
    DefinitionReader reader;
    if (!openDefinitions(reader, definitionFolderSource(folder), message)) {
        std::fprintf(stderr, "%s: %s\n", folder.c_str(), message.text);
        return 2;
    }
    std::vector<std::string> words;
    forEachWord(lexicon, [&](const char* word) { words.emplace_back(word); });

    Tally all;
    Tally byLength[5]; // 2, 3 and 4 letters
    std::vector<DefinedWord> found;
    for (const std::string& word : words) {
        LookupResult result = lookupDefinitions(reader, lexicon, word, found, message);
        if (result == LookupResult::Damaged) {
            std::fprintf(stderr, "%s: %s (at %s)\n", folder.c_str(), message.text, word.c_str());
            return 2;
        }
        bool wordNet = false;
        bool common = false;
        for (const DefinedWord& defined : found)
            for (const auto& sense : defined.senses) {
                wordNet = wordNet || std::strcmp(senseSourceName(sense.first), WordNetSourceName) == 0;
                common = common || !isNameSense(sense.first);
            }
        for (Tally* tally : {&all, word.size() >= 2 && word.size() <= 4 ? &byLength[word.size()] : nullptr}) {
            if (tally == nullptr)
                continue;
            ++tally->words;
            tally->defined += result == LookupResult::Found;
            tally->byWordNet += wordNet;
            tally->onlyNames += result == LookupResult::Found && !common;
        }
    }
    std::printf("%.32s\n%s\n\n", lexicon.header.title, folder.c_str());
    std::printf("%-7s %6s  %-14s  %-14s  %-14s\n", "letters", "words", "defined", "by WordNet", "by names only");
    auto row = [](const char* name, const Tally& t) {
        std::printf("%-7s %6zu  %s  %s  %s\n", name, t.words, share(t.defined, t.words).c_str(),
                    share(t.byWordNet, t.words).c_str(), share(t.onlyNames, t.words).c_str());
    };
    row("2", byLength[2]);
    row("3", byLength[3]);
    row("4", byLength[4]);
    row("all", all);
    return 0;
}
