#pragma once
// Turns a word list into a lexicon file: a minimal word graph whose runs are
// stored once each, with a run that equals the tail of another laid inside it.
#include "lexicon/LexiconFile.h"

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

namespace tessaro {

constexpr std::size_t SkippedExampleCount = 5;

struct WordListReading {
    std::vector<std::string> words;     // upper case, sorted, without duplicates
    std::size_t skipped = 0;            // lines that held no usable word
    std::vector<std::string> skippedExamples;
};

// One word a line; CR, surrounding blanks, blank lines and lines starting with
// '#' are ignored. a to z fold to upper case; any other character, or more than
// MaxWordLength letters, skips the line.
WordListReading readWordList(std::istream& input);

struct LexiconImage {
    std::vector<unsigned char> bytes;   // the whole file
    std::uint32_t nodeCount = 0;
};

// words must be sorted and distinct, each 1 to MaxWordLength letters A to Z.
// Title and description are cut to fit their fields. False, with a reason in
// error, when the graph needs more than MaxNodeCount nodes.
bool compileLexicon(const std::vector<std::string>& words, const std::string& title,
                    const std::string& description, LexiconImage& image, std::string& error);

// Writes through a temporary file and a rename, so an existing file is never
// left half-written.
bool writeFileAtomically(const std::string& path, const std::vector<unsigned char>& bytes, std::string& error);

} // namespace tessaro
