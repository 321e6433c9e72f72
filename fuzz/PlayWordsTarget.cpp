// The Word Judge's gathering of the words of a typed play, over any text of any
// length, and the judgement of each gathered word against the fixture lexicon.
#include "FixtureLexicon.h"
#include "FuzzCheck.h"
#include "lexicon/PlayWords.h"
#include "lexicon/WordGraph.h"

#include <cstdint>
#include <string>
#include <string_view>

using namespace tessaro;
using namespace tessaro::fuzz;

namespace {

bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
// A character outside ASCII, whatever its encoding, or the stand-in for one
// with no Latin-1 byte: part of a word, never a separator.
bool isForeign(char c) { return static_cast<unsigned char>(c) >= 0x80 || c == '\x1A'; }
bool joins(char c) { return isUpper(c) || isForeign(c); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> words = gatherPlayWords(text);
    FUZZ_CHECK(words.size() <= std::size_t(MaxPlayWords) + 1, std::to_string(words.size()) + " words gathered");

    // The gathered words must be the text's first runs of A to Z and foreign
    // characters that hold a capital, each whole, in order, none skipped.
    std::size_t cursor = 0;
    auto nextRun = [&](std::size_t& start) {
        for (;;) {
            while (start < text.size() && !joins(text[start]))
                ++start;
            std::size_t end = start;
            bool capital = false;
            for (; end < text.size() && joins(text[end]); ++end)
                capital = capital || isUpper(text[end]);
            if (capital || end == start)
                return end;
            start = end;
        }
    };
    for (std::size_t n = 0; n < words.size(); ++n) {
        const std::string& word = words[n];
        std::string where = "word " + std::to_string(n) + " " + printable(word);
        FUZZ_CHECK(!word.empty(), where + " is empty");
        std::size_t start = cursor;
        std::size_t end = nextRun(start);
        FUZZ_CHECK(text.substr(start, end - start) == word,
                   where + " is not the next run of the text, at " + std::to_string(start));
        cursor = end;
        bool foreign = false;
        for (char c : word)
            foreign = foreign || isForeign(c);
        // A word with a letter outside A to Z is in no lexicon.
        FUZZ_CHECK(!foreign || !lookupWord(fixtureLexicon().lexicon, word.c_str()), where + " was found");
    }
    if (!isTooLongPlay(words)) {
        std::size_t start = cursor;
        FUZZ_CHECK(nextRun(start) == start,
                   "a run from " + std::to_string(start) + " was left out after " + std::to_string(words.size()) + " words");
    }

    // Each word is judged by lookup, which must agree with the word list.
    const FixtureLexicon& fixture = fixtureLexicon();
    for (const std::string& word : words)
        FUZZ_CHECK(lookupWord(fixture.lexicon, word.c_str()) == fixture.holds(word),
                   "lookupWord of " + printable(word) + " disagrees with the word list");
    return 0;
}
