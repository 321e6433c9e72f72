#pragma once
// Alphagrams: a word's letters in alphabetical order, the unit players learn.
// A list shown as alphagrams has one row per set of letters, holding every
// word of the list made of exactly those letters.
#include "results/ResultList.h"

#include <string>
#include <string_view>
#include <vector>

namespace tessaro {

// The word's letters in alphabetical order, as capitals: a letter a search
// shows in lower case (from a blank or a *) is the same letter of the word.
std::string alphagramOf(std::string_view word);

struct AlphagramRow {
    std::string alphagram;
    std::vector<const char*> words; // in the list's order, as the list shows them
};

// The list's words grouped by alphagram. Rows come in the order of each
// row's first word in the list, so the rows follow the list's own order
// (longest first, most probable first, alphabetical); every word of the
// list is in exactly one row.
std::vector<AlphagramRow> alphagramRows(const ResultList& list);

} // namespace tessaro
