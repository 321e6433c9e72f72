#pragma once
// Turns a word list into a lexicon file: a minimal word graph whose runs are
// stored once each, with a run that equals the tail of another laid inside it.
#include "lexicon/LexiconFile.h"
#include "lexicon/MinimalGraph.h"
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

inline constexpr const char* MsgNoWords = "the word list holds no words";
inline constexpr const char* MsgNotText =
    "this is not a word list: it holds a NUL byte, as a lexicon file, a picture or other binary data does";
inline constexpr const char* MsgNoMemoryToCompile = "there is not enough memory to compile the word list";

struct WordListReading {
    std::vector<std::string> words;     // readWordList only: upper case, sorted, without duplicates
    std::size_t wordCount = 0;          // distinct words read
    std::size_t skipped = 0;            // lines that held no usable word
    std::vector<SkippedLine> skippedExamples;
    std::size_t linesRead = 0;          // up to the line where reading stopped, if it stopped early
    std::size_t nulLine = 0;            // the line of the first NUL byte, 0 for none
    std::string refusal;                // readWordList only: why the list cannot be compiled
};

// What compiling a word list may use. The words are gathered chunkBytes at a
// time; each chunk is sorted and merged into the minimal graph of the words
// before it, and reading stops as soon as that graph passes a limit of the
// lexicon, so memory follows the graph and the chunk, never the whole list.
struct WordListLimits {
    GraphLimits graph{MaxNodeCount - RootIndex - 1, MaxWalkNodes};
    std::size_t chunkBytes = std::size_t(4) << 20;
};

// One word a line; a UTF-8 byte-order mark, CR, surrounding blanks, blank
// lines and lines starting with '#' are ignored. a to z fold to upper case;
// any other character, more than MaxWordLength letters, or a line longer than
// WordListLineLimit skips the line. A NUL byte ends the reading: the input is
// not text. The words of a list that cannot make a lexicon are not listed;
// refusal says why.
WordListReading readWordList(std::istream& input, const WordListLimits& limits = {});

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

// Reads a word list as readWordList does and compiles it, without ever holding
// the list whole. False, with a reason in error, for input that is not text,
// a list with no words, one whose graph passes a limit (reading stops there),
// or a lack of memory; the reading's counts and examples are filled either way.
bool compileWordList(std::istream& input, const std::string& title, const std::string& description,
                     WordListReading& reading, LexiconImage& image, std::string& error,
                     const WordListLimits& limits = {});

// words must be sorted and distinct, each 1 to MaxWordLength letters A to Z.
// Title and description are UTF-8, stored as headerField makes them. False,
// with a reason in error, when there are no words, the graph needs more than
// MaxNodeCount nodes or would fail the load's own check of the graph: a
// compiled image always loads.
bool compileLexicon(const std::vector<std::string>& words, const std::string& title,
                    const std::string& description, LexiconImage& image, std::string& error);

// True when the image's header and node array pass the checks of a load.
bool imageLoads(const LexiconImage& image);

} // namespace tessaro
