#pragma once
// Which lexicon a command searches: a file, an installed dictionary, or the
// start-up choice (USA, then any installed one that loads).
#include <string>

namespace tessaro::cli {

struct LexiconChoice {
    std::string file;       // --lexicon
    std::string dictionary; // --dictionary
    bool fileGiven = false;
    bool dictionaryGiven = false;
};

// Loads the chosen lexicon into the program's store. On failure prints the
// load's message alone on standard error and returns false; an empty file
// name or an unknown dictionary name is refused with the valid choices.
bool loadChosenLexicon(const LexiconChoice& choice);

// The name a quiz question gives the loaded lexicon: the dictionary's ("USA",
// "UK", "USA and UK"), or for a file of --lexicon the file's own name.
std::string chosenLexiconName(const LexiconChoice& choice);

} // namespace tessaro::cli
