#pragma once
// Counting the words of a fixed-length pattern (letters and "?") that a walk
// left unread once its list was full, one letter position at a time rather
// than branch by branch. The word graph shares its tails, so many branches
// lead into the same run at the same position: each such run is read once a
// position, with the number of ways that lead into it, and a sum of those
// numbers over the word-ending nodes of the last position is the count.
#include "lexicon/LexiconFile.h"
#include "search/SearchWork.h"

#include <cstdint>
#include <vector>

namespace tessaro {

// A run tail the walk did not read: from node `start` to its run's end, the
// letter at position `depth` of the word.
struct UnreadTail {
    std::uint32_t start;
    int depth;
};

// Whether the counter has room for its tables; when not, the walk counts
// branch by branch as before.
bool canCountByLevel();

// The words of the pattern (`length` letters and "?") that the tails hold,
// one node of the budget a node read. Stops short when the budget runs out;
// `budget.over` then says so.
std::uint64_t countTailsByLevel(const Lexicon& lexicon, const char* pattern, int length,
                                const std::vector<UnreadTail>& tails, WalkBudget& budget);

} // namespace tessaro
