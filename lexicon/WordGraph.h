#pragma once
// Reading the loaded word graph: where it starts and the exact lookup of a word.
#include "lexicon/LexiconFile.h"

namespace tessaro {

// The first node of the top-level run, or 0 when the lexicon holds no words
// (fewer than two nodes, or a root with no child run).
inline std::uint32_t topLevelRun(const Lexicon& lexicon)
{
    if (lexicon.nodeCount < 2)
        return 0;
    return lexicon.nodes[RootIndex].childIndex();
}

bool lookupWord(const Lexicon& lexicon, const char* word);

} // namespace tessaro

#include <functional>

namespace tessaro {

// Every word of the lexicon in graph order: depth first, runs in stored order,
// each word before its extensions.
void forEachWord(const Lexicon& lexicon, const std::function<void(const char* word)>& visit);

} // namespace tessaro
