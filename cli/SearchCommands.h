#pragma once
#include "cli/LexiconChoice.h"
#include "results/ResultList.h"
#include "study/StudyTable.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tessaro::cli {

struct SearchRequest {
    int searchType = 0;  // as the main window numbers them: pattern, anagram, build, fit
    std::string sort = "alphabet";
    bool smallCaps = false;
    bool hooks = false;  // each word with its hooks
    std::string input;   // "-" reads one input a line from standard input; for fit, the rack
    std::string board;   // for fit: the board pattern ("-" reads both from each line)
    int minLength = 0;   // the conditions; 0 and empty for none
    int maxLength = 0;
    std::string include;
    std::string exclude;
    LexiconChoice lexicon;
    std::int32_t limit = MaxWords; // words shown at most, as the window shows them
    bool all = false;          // no limit: in graph order the words are printed as they are found
    bool label = false;        // with "-": each word after its input line and a tab
    bool ranks = false;        // each word's probability rank before it, and a tab
    bool alphagrams = false;   // one row per set of letters: the alphagram, then its words
    bool markSides = false;    // "USA" or "UK" after a word only one side's dictionary holds
    StudyConditions study;     // a rank band and a number of anagrams; 0 for none
};

int runSearchCommand(const SearchRequest& request);

// The words of one search of the loaded lexicon, as its list shows them (the
// first request.limit in its order), for a quiz; the fault that stopped it,
// or nullptr.
const char* searchWords(const SearchRequest& request, std::vector<std::string>& words);

} // namespace tessaro::cli
