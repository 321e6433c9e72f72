#pragma once
// The two ways the load can vouch for a node array. checkWordGraph (declared
// with the store) tries the sweep first and walks only when the sweep cannot
// vouch; both are here so that tests can hold the sweep to the walk.
#include "lexicon/Node.h"

#include <cstdint>

namespace tessaro {

// Settles every node from 2 up, from the last to the first, and sees each
// node's child run already settled when the array is laid out with every child
// run after the nodes that name it. True only when every node of the array
// (reachable or not) passes what checkReachableNodes asks of reachable ones; a
// false answer vouches for nothing either way.
bool checkEveryNodeFromTheEnd(const Node* nodes, std::uint32_t nodeCount);

// The same sweep in a scratch the caller provides: nodeCount words, all zero.
bool checkEveryNodeFromTheEnd(const Node* nodes, std::uint32_t nodeCount, std::uint32_t* zeroedScratch);

// The walk from the top-level run over every reachable node, for any layout.
bool checkReachableNodes(const Node* nodes, std::uint32_t nodeCount);

} // namespace tessaro
