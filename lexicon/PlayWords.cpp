/*
 * Splits text into play words: runs of word characters holding at least one capital A to Z, at
 * most one more than MaxPlayWords.
 */
#include "lexicon/PlayWords.h"

#include "lexicon/EightBitText.h"

namespace tessaro {
namespace {
bool isUpperLetter(char c) { return c >= 'A' && c <= 'Z'; }
} // namespace

bool isPlayWordCharacter(char c)
{
    return isUpperLetter(c) || static_cast<unsigned char>(c) >= 0x80 || c == NoLatin1Byte;
}

std::vector<std::string> gatherPlayWords(std::string_view text)
{
    std::vector<std::string> words;
    std::size_t i = 0;
    // Stops once the list holds MaxPlayWords + 1 words, e.g. 21 when the limit is 20, which is
    // enough for isTooLongPlay to refuse the play.
    while (i < text.size() && words.size() <= std::size_t(MaxPlayWords)) {
        while (i < text.size() && !isPlayWordCharacter(text[i]))
            ++i;
        std::size_t start = i;
        bool hasLetter = false;
        for (; i < text.size() && isPlayWordCharacter(text[i]); ++i)
            hasLetter = hasLetter || isUpperLetter(text[i]);
        if (hasLetter)
            words.emplace_back(text.substr(start, i - start));
    }
    return words;
}

} // namespace tessaro
