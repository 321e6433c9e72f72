#pragma once
// Gathers the words of a typed play: maximal runs of the letters A to Z.
#include "lexicon/Node.h"

#include <string>
#include <string_view>
#include <vector>

namespace tessaro {

constexpr int MaxPlayWords = 20;

inline constexpr const char* MsgTooManyPlayWords = "A play holds at most 20 words.";

// The words in the order they stand in the text; anything that is not A to Z
// (bytes of 128 and above included) separates words. Gathering stops after
// MaxPlayWords + 1 words: a play that long is refused whole, because a verdict
// on the first twenty alone would call an unread word acceptable.
std::vector<std::string> gatherPlayWords(std::string_view text);
inline bool isTooLongPlay(const std::vector<std::string>& words) { return words.size() > std::size_t(MaxPlayWords); }

} // namespace tessaro
