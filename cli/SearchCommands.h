#pragma once
#include "cli/LexiconChoice.h"

#include <string>

namespace tessaro::cli {

struct SearchRequest {
    int searchType = 0;  // as the main window numbers them: pattern, anagram, build
    std::string sort = "alphabet";
    bool smallCaps = false;
    bool hooks = false;  // each word with its hooks
    std::string input;   // "-" reads one input a line from standard input
    LexiconChoice lexicon;
};

int runSearchCommand(const SearchRequest& request);

} // namespace tessaro::cli
