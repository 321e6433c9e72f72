#include "lexicon/PlayWords.h"

namespace tessaro {
namespace {
bool isUpperLetter(char c) { return c >= 'A' && c <= 'Z'; }
} // namespace

std::vector<std::string> gatherPlayWords(std::string_view text)
{
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size() && words.size() <= std::size_t(MaxPlayWords)) {
        while (i < text.size() && !isUpperLetter(text[i]))
            ++i;
        std::size_t start = i;
        while (i < text.size() && isUpperLetter(text[i]))
            ++i;
        if (i > start)
            words.emplace_back(text.substr(start, i - start));
    }
    return words;
}

} // namespace tessaro
