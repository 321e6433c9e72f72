#pragma once
// How many ways down from the top-level run reach each node: the number of
// distinct letter sequences that a walk from the top spells when it reads the
// node last. A pattern that fixes only a word's ending (`*ING`) counts its
// words as the sum, over the nodes where that ending starts, of this number
// times the endings that go on from there: nothing above the ending has to be
// walked. Worked out for a lexicon once, by the first search that asks.
#include "lexicon/LexiconFile.h"

#include <cstdint>

namespace tessaro {

// One number per node index; 0 for a node no walk reaches. Null when there is
// no memory for them, or when the graph's layout would take the sweep more
// than a few passes (child runs laid out before the nodes that name them,
// each such run behind another).
const std::uint32_t* pathsThrough(const Lexicon& lexicon);

} // namespace tessaro
