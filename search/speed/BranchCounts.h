#pragma once
// How many words each run of the word graph holds from a node to the run's
// end, counting every word below too. A walk whose list is full and that
// only counts the words it can no longer keep adds a whole branch at once
// where the search would take every word of it, rather than reading each
// node. Worked out for a lexicon once, by the first search that asks.
#include "lexicon/LexiconFile.h"

#include <cstdint>

namespace tessaro {

// A run tail whose count the sweep cannot settle (below a child run laid out
// before its parent): a walk then reads it as before.
constexpr std::uint32_t UnknownWordCount = ~std::uint32_t(0);

// One count per node index: the words through the node and through every
// later node of its run. Index 0 (no run) holds 0. Null when there is no
// memory for them.
const std::uint32_t* runWordCounts(const Lexicon& lexicon);
// The same when a search has already worked them out for this load; null
// otherwise, and nothing is worked out.
const std::uint32_t* readyRunWordCounts(const Lexicon& lexicon);

// The words through node i alone (its own and every word below it), or
// UnknownWordCount.
inline std::uint32_t wordsThrough(const Lexicon& lexicon, const std::uint32_t* counts, std::uint32_t i)
{
    const Node node = lexicon.nodes[i];
    std::uint32_t below = counts[node.childIndex()];
    return below == UnknownWordCount ? UnknownWordCount : below + (node.endsWord() ? 1 : 0);
}

} // namespace tessaro
