#pragma once
// Which lexicon a command searches: a file, an installed dictionary, or the
// start-up choice (USA, then any installed one that loads).
#include <string>

namespace tessaro::cli {

struct LexiconChoice {
    std::string file;       // --lexicon
    std::string dictionary; // --dictionary
};

// Loads the chosen lexicon into the program's store. On failure prints the
// load's message alone on standard error and returns false.
bool loadChosenLexicon(const LexiconChoice& choice);

} // namespace tessaro::cli
