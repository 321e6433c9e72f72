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

// Asks the processor for the child runs of a run's nodes before a walk goes
// down into the first of them. A listing walk is bound by memory latency, and
// this lets the loads of sibling subtrees overlap instead of waiting in turn.
inline void prefetchChildRuns(const Lexicon& lexicon, std::uint32_t i)
{
    for (;; ++i) {
        const Node& node = lexicon.nodes[i];
        __builtin_prefetch(&lexicon.nodes[node.childIndex()]);
        if (node.lastInRun())
            break;
    }
}

} // namespace tessaro

#include <functional>

namespace tessaro {

// Every word of the lexicon in graph order: depth first, runs in stored order,
// each word before its extensions.
void forEachWord(const Lexicon& lexicon, const std::function<void(const char* word)>& visit);

} // namespace tessaro
