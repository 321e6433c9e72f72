#include "cli/LexiconChoice.h"

#include "lexicon/InstallFolder.h"
#include "lexicon/LexiconCatalogue.h"

#include <cstdio>

namespace tessaro::cli {

bool loadChosenLexicon(const LexiconChoice& choice)
{
    Message message;
    bool loaded = false;
    if (!choice.file.empty()) {
        loaded = readLexiconFile(theLexicon(), choice.file, message);
    } else {
        LexiconCatalogue& catalogue = theCatalogue();
        catalogue.folder = installedLexiconFolder();
        discoverLexicons(catalogue);
        if (!choice.dictionary.empty()) {
            DictionaryKind kind = NoKind;
            if (!dictionaryFromName(choice.dictionary, kind)) {
                std::fprintf(stderr, "unknown dictionary \"%s\": use USA, UK or \"USA and UK\"\n",
                             choice.dictionary.c_str());
                return false;
            }
            loaded = loadDictionary(catalogue, theLexicon(), kind, message);
        } else {
            std::int32_t dictionary = 1;
            loaded = loadAtStartup(catalogue, theLexicon(), dictionary, message);
        }
    }
    if (!loaded)
        std::fprintf(stderr, "%s\n", message.text);
    return loaded;
}

} // namespace tessaro::cli
