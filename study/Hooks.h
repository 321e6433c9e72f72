#pragma once
// Hooks: the letters that can be put before or after a word to make another word.
#include "lexicon/LexiconFile.h"

#include <cstdint>

namespace tessaro {

// A set of letters A to Z: bit i stands for 'A' + i.
using LetterSet = std::uint32_t;

// Front hooks of word: the letters X for which X followed by word is a word of the lexicon.
LetterSet frontHooks(const Lexicon& lexicon, const char* word);
// Back hooks of word: the letters X for which word followed by X is a word.
LetterSet backHooks(const Lexicon& lexicon, const char* word);

struct Hooks {
    LetterSet front = 0;
    LetterSet back = 0;
};
Hooks hooksOf(const Lexicon& lexicon, const char* word);

// Room for the letters of a full set and the terminator.
constexpr int LetterSetTextSize = 27;
// The set's letters in alphabetical order, in lower case, as hooks are shown.
void hookLetters(LetterSet set, char (&text)[LetterSetTextSize]);

} // namespace tessaro

#include <string>

namespace tessaro {

// The word with its hooks, as every face shows them: the front hooks in lower
// case, a space, the word as given, a space, the back hooks in lower case,
// with "-" for a side that has none: "s CARE drstx", "- QI ns". The line is
// always three fields, so the word is the middle one, whatever its case: a
// word shown with small caps keeps its blanks' letters in lower case here too
// ("bcfm aa hls"), for the faces set the word apart by its place.
std::string hookedLine(const Lexicon& lexicon, const char* word);

} // namespace tessaro
