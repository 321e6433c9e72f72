#pragma once
// The open-pattern test of the anagram search, shared with its tests.
#include "search/Searches.h"

#include <cstdint>
#include <memory>

namespace tessaro {

struct AnagramPattern {
    // Every character of the input but "*" and "?", in input order, then one
    // "?" for each "?" of the input.
    std::unique_ptr<char[]> characters;
    std::int32_t exact = 1;          // 0 when the input holds a "*"
    std::int32_t requiredLength = 0; // the fewest letters a matching word has

    explicit AnagramPattern(const char* text);
};

// 1 when the word matches, with shown holding the word to report (64 chars).
int acceptsWord(const AnagramPattern& pattern, const char* word, bool smallCaps, char* shown);

} // namespace tessaro
