#pragma once
// Gathers the words of a typed play: runs of the letters A to Z, together
// with any character outside ASCII joined to them.
#include "lexicon/Node.h"

#include <string>
#include <string_view>
#include <vector>

namespace tessaro {

constexpr int MaxPlayWords = 20;

inline constexpr const char* MsgTooManyPlayWords = "A play holds at most 20 words.";

// The words in the order they stand in the text. Spaces, line breaks, digits,
// punctuation and every other ASCII character that is not A to Z separate
// words. A byte of 128 and above (Latin-1 or UTF-8 alike) or NoLatin1Byte is
// part of a typed letter that no lexicon holds: joined to capitals it stays in
// their word, so RESUME with accents is one word the lexicon lacks rather than
// R, SUM and nothing. A run of such characters with no capital in it is passed
// over, as punctuation is. Gathering stops after
// MaxPlayWords + 1 words: a play that long is refused whole, because a verdict
// on the first twenty alone would call an unread word acceptable.
std::vector<std::string> gatherPlayWords(std::string_view text);
// True for a character that belongs to a word of a play.
bool isPlayWordCharacter(char c);
inline bool isTooLongPlay(const std::vector<std::string>& words) { return words.size() > std::size_t(MaxPlayWords); }

} // namespace tessaro
