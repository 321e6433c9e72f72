// Hooks and anagram counts of any word against the per-word oracle: X+W and
// W+X looked up one by one, and the fixture's words whose letters sort alike.
#include "FixtureLexicon.h"
#include "FuzzCheck.h"

#include "lexicon/WordGraph.h"
#include "study/AnagramCount.h"
#include "study/Hooks.h"

#include <algorithm>

using namespace tessaro;
using namespace tessaro::fuzz;

namespace {

// Small caps show a blank's letter in lower case: it is still that letter.
std::string folded(std::string word)
{
    for (char& c : word)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return word;
}

void checkWord(const FixtureLexicon& fixture, const std::string& typed)
{
    Hooks hooks = hooksOf(fixture.lexicon, typed.c_str());
    std::string word = folded(typed);
    for (char x = 'A'; x <= 'Z'; ++x) {
        LetterSet bit = LetterSet(1) << (x - 'A');
        bool front = !word.empty() && fixture.holds(std::string(1, x) + word);
        bool back = !word.empty() && fixture.holds(word + std::string(1, x));
        FUZZ_CHECK(((hooks.front & bit) != 0) == front, "front hook " + std::string(1, x) + " of " + printable(word));
        FUZZ_CHECK(((hooks.back & bit) != 0) == back, "back hook " + std::string(1, x) + " of " + printable(word));
    }
    std::string letters = word;
    std::sort(letters.begin(), letters.end());
    std::int32_t expected = 0;
    bool onlyLetters = std::all_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
    if (onlyLetters && !word.empty() && word.size() <= std::size_t(MaxWordLength))
        for (const std::string& w : fixture.words) {
            std::string sorted = w;
            std::sort(sorted.begin(), sorted.end());
            expected += sorted == letters;
        }
    FUZZ_CHECK(anagramCount(fixture.lexicon, typed.c_str()) == expected, "anagrams of " + printable(word));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The first byte picks the lexicon, the rest is the word, cut at a NUL as a C string is.
    if (size == 0)
        return 0;
    const FixtureLexicon& fixture = data[0] & 1 ? realisticLexicon() : fixtureLexicon();
    std::string word(reinterpret_cast<const char*>(data + 1), size - 1);
    word = word.substr(0, word.find('\0'));
    checkWord(fixture, word);
    return 0;
}
