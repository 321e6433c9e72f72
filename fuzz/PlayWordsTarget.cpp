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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> words = gatherPlayWords(text);
    FUZZ_CHECK(words.size() <= std::size_t(MaxPlayWords) + 1, std::to_string(words.size()) + " words gathered");

    // The gathered words must be the text's first runs of A to Z, each whole,
    // in order, none skipped.
    std::size_t cursor = 0;
    for (std::size_t n = 0; n < words.size(); ++n) {
        const std::string& word = words[n];
        std::string where = "word " + std::to_string(n) + " " + printable(word);
        FUZZ_CHECK(!word.empty(), where + " is empty");
        for (char c : word)
            FUZZ_CHECK(isUpper(c), where + " holds a character that is not A to Z");
        std::size_t start = cursor;
        while (start < text.size() && !isUpper(text[start]))
            ++start;
        FUZZ_CHECK(text.compare(start, word.size(), word) == 0,
                   where + " is not the next run of the text, at " + std::to_string(start));
        cursor = start + word.size();
        FUZZ_CHECK(cursor == text.size() || !isUpper(text[cursor]), where + " is not the whole run");
    }
    if (!isTooLongPlay(words))
        for (std::size_t k = cursor; k < text.size(); ++k)
            FUZZ_CHECK(!isUpper(text[k]),
                       "a run from " + std::to_string(k) + " was left out after " + std::to_string(words.size()) + " words");

    // Each word is judged by lookup, which must agree with the word list.
    const FixtureLexicon& fixture = fixtureLexicon();
    for (const std::string& word : words)
        FUZZ_CHECK(lookupWord(fixture.lexicon, word.c_str()) == fixture.holds(word),
                   "lookupWord of " + printable(word) + " disagrees with the word list");
    return 0;
}
