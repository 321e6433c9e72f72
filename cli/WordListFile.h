#pragma once
// The word list that compile reads: a regular file, read a buffer at a time.
#include "lexicon/LexiconCompiler.h"

#include <string>

namespace tessaro::cli {

// False, with a reason in error, when path is not a regular file that can be
// read to its end.
bool readWordListFile(const std::string& path, WordListReading& reading, std::string& error);

} // namespace tessaro::cli
