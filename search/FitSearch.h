#pragma once
// Fit search: the words a rack can make through a board pattern. The
// pattern's letters are on the board; every other letter of a word comes from
// the rack ("?" a blank), and a word must take at least one rack tile.
#include "lexicon/LexiconFile.h"
#include "results/ResultList.h"
#include "search/SearchConditions.h"

#include <cstdint>

namespace tessaro {

// A board pattern may hold what the Pattern search takes except what leaves
// unclear which squares the board fills: back-references and their tags,
// word edges, and "+" after anything but "?" or a set (a board letter, "*",
// another "+").
inline constexpr const char* MsgFitUnsupported =
    "a board pattern takes letters, ?, *, [sets] and + after ? or a set; not \\( \\) \\1 \\< \\>, or + after a "
    "letter, * or +";

// nullptr when the board pattern can be searched, else its fault: the
// matcher's own text for a malformed pattern, or MsgFitUnsupported.
const char* fitPatternFault(const char* board);

std::int32_t searchFit(const Lexicon& lexicon, const char* rack, const char* board, ResultList& list, int smallCaps,
                       const SearchConditions& conditions = {});

} // namespace tessaro
