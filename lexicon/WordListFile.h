#pragma once
// A word list file, compiled into a lexicon: a regular file, read a buffer at
// a time and compiled as it is read, by the command line's compile and the
// window's own lists alike.
#include "lexicon/LexiconCompiler.h"

#include <string>

namespace tessaro {

struct WordListJob {
    std::string path;
    std::string output; // where the lexicon goes; "-" for standard output
    std::string title;
    std::string description;
};

// False, with a reason in error, when the list is not a regular file that can
// be read to its end, when it changed while it was read, when the output is
// the list itself (through any link), or when the list cannot be compiled;
// reading holds what was read either way.
bool compileWordListFile(const WordListJob& job, WordListReading& reading, LexiconImage& image, std::string& error);

} // namespace tessaro
