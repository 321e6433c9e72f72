#pragma once
// Study aids on the command line: a word's definitions, hooks and anagrams.
#include "cli/LexiconChoice.h"

#include <string>
#include <vector>

namespace tessaro::cli {

struct DefineRequest {
    std::vector<std::string> words;
    std::string definitions; // the index folder; the installed one when empty
    LexiconChoice lexicon;
};

// Prints each word's hooks, anagrams and definitions. Exit 0 when every word
// has a definition, 1 when some has none, 2 on an error (no index, a damaged
// one, a lexicon that does not load).
int runDefine(const DefineRequest& request);

// One found word as the searches print it with --hooks.
std::string hookedResult(const char* word);

} // namespace tessaro::cli
