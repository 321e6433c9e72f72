#pragma once
// Judging many plays, or many words, in one run over one loaded lexicon.
#include "cli/LexiconChoice.h"

#include <string>
#include <vector>

namespace tessaro::cli {

// One play a line from standard input; for each, the line, a tab and its
// verdict. ExitOk when every play is acceptable, ExitNegative when one is
// not, ExitError when a line could not be judged.
int runJudgeLines(const LexiconChoice& choice);

// The lines of the files ("-" for standard input) that are not words of the
// lexicon, as they stand, one a line: what grep -vxFf with the lexicon's
// words prints, letter case aside. ExitOk when every line is a word,
// ExitNegative when one is not, ExitError when a file cannot be read.
int runMissingWords(const LexiconChoice& choice, const std::vector<std::string>& files);

} // namespace tessaro::cli
