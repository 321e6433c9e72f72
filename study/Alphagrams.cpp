/*
 * Groups a result list's words by alphagram. alphagramOf raises ASCII lower-case letters to
 * capitals and sorts the bytes. alphagramRows maps each alphagram to the index of its row in a
 * hash map, so a new alphagram opens a row in the order it is first seen.
 */
#include "study/Alphagrams.h"

#include <algorithm>
#include <unordered_map>

namespace tessaro {

std::string alphagramOf(std::string_view word)
{
    std::string letters(word);
    for (char& c : letters)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    std::sort(letters.begin(), letters.end());
    return letters;
}

std::vector<AlphagramRow> alphagramRows(const ResultList& list)
{
    std::vector<AlphagramRow> rows;
    std::unordered_map<std::string, std::size_t> rowOf;
    rowOf.reserve(std::size_t(resultCount(list)));
    for (std::int32_t i = 0; i < resultCount(list); ++i) {
        const char* word = wordAt(list, i);
        std::string alphagram = alphagramOf(word);
        // The index offered is the row count before the push, so the third distinct alphagram gets
        // row 2. A repeat finds the index already there and only adds the word to that row.
        auto [at, added] = rowOf.try_emplace(alphagram, rows.size());
        if (added)
            rows.push_back({std::move(alphagram), {}});
        rows[at->second].words.push_back(word);
    }
    return rows;
}

} // namespace tessaro
