#pragma once
// The anagrams of a word: the words of the lexicon spelt with exactly its letters.
#include "lexicon/LexiconFile.h"

#include <cstdint>
#include <functional>

namespace tessaro {

// How many words of the lexicon use exactly the letters of word, word itself
// included when it is one. Lower-case letters count as their capitals (a word
// shown with small caps); a word with any other character has no anagrams.
std::int32_t anagramCount(const Lexicon& lexicon, const char* word);

// The same words, each passed to visit in graph (alphabetical) order.
std::int32_t forEachAnagram(const Lexicon& lexicon, const char* word,
                            const std::function<void(const char* anagram)>& visit);

} // namespace tessaro
