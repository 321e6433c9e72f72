#pragma once
// Turns a word list into a lexicon file: a minimal word graph whose runs are
// stored once each, with a run that equals the tail of another laid inside it.
#include "lexicon/LexiconFile.h"
#include "lexicon/SafeReplace.h"

#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace tessaro {

constexpr std::size_t SkippedExampleCount = 5;
// A word and its blanks fit many times over; a longer line is skipped unread.
constexpr std::size_t WordListLineLimit = 1024;

struct SkippedLine {
    std::size_t lineNumber = 0;
    std::string text;                   // at most WordListLineLimit bytes of it
    bool tooLong = false;               // longer than WordListLineLimit
};

struct WordListReading {
    std::vector<std::string> words;     // upper case, sorted, without duplicates
    std::size_t skipped = 0;            // lines that held no usable word
    std::vector<SkippedLine> skippedExamples;
};

// One word a line; a UTF-8 byte-order mark, CR, surrounding blanks, blank
// lines and lines starting with '#' are ignored. a to z fold to upper case;
// any other character, more than MaxWordLength letters, or a line longer than
// WordListLineLimit skips the line.
WordListReading readWordList(std::istream& input);

// A header text field from UTF-8: Latin-1, cut at a character to leave room
// for the field's NUL. A character with no Latin-1 byte, or a control
// character, is stored as "?" and listed in unkept.
struct HeaderField {
    std::string text;
    bool cut = false;
    std::string unkept; // UTF-8
};
HeaderField headerField(std::string_view utf8, std::size_t fieldSize);

struct LexiconImage {
    std::vector<unsigned char> bytes;   // the whole file
    std::uint32_t nodeCount = 0;
};

// words must be sorted and distinct, each 1 to MaxWordLength letters A to Z.
// Title and description are UTF-8, stored as headerField makes them. False,
// with a reason in error, when the graph needs more than MaxNodeCount nodes or
// would fail the load's own check of the graph: a compiled image always loads.
bool compileLexicon(const std::vector<std::string>& words, const std::string& title,
                    const std::string& description, LexiconImage& image, std::string& error);

// True when the image's header and node array pass the checks of a load.
bool imageLoads(const LexiconImage& image);

} // namespace tessaro
