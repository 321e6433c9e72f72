#pragma once
// Gathers the words of a typed play: maximal runs of the letters A to Z.
#include "lexicon/Node.h"

#include <string>
#include <string_view>
#include <vector>

namespace tessaro {

constexpr int MaxPlayWords = 20;

// At most MaxPlayWords words, in the order they stand in the text; anything
// that is not A to Z (bytes of 128 and above included) separates words.
std::vector<std::string> gatherPlayWords(std::string_view text);

} // namespace tessaro
