#include "study/StudyTable.h"

#include "lexicon/EightBitText.h"
#include "lexicon/WordGraph.h"
#include "results/TileProbability.h"
#include "study/Alphagrams.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <unordered_map>

namespace tessaro {
namespace {

// Far above the rounding of a double's probability key: keys further apart
// than this are in their true order.
constexpr double KeyTolerance = 1e-9;

const char* wordAtNumber(const StudyTable& table, std::uint32_t number)
{
    return table.letters.data() + table.starts[number];
}

void gatherWords(const Lexicon& lexicon, StudyTable& table)
{
    forEachWord(lexicon, [&](const char* word) {
        table.starts.push_back(std::uint32_t(table.letters.size()));
        table.letters.append(word, std::strlen(word) + 1);
    });
    // A compiled graph lists its words in byte order; a hand-made one may
    // not, and the look-ups need that order.
    auto before = [&](std::uint32_t a, std::uint32_t b) {
        return std::strcmp(table.letters.data() + a, table.letters.data() + b) < 0;
    };
    if (!std::is_sorted(table.starts.begin(), table.starts.end(), before))
        std::sort(table.starts.begin(), table.starts.end(), before);
}

// Within each length, the most probable first, equally probable words in byte
// order: each word's place in that order is its rank.
void rankWords(StudyTable& table)
{
    const std::size_t count = table.starts.size();
    std::vector<std::uint32_t> order(count);
    std::iota(order.begin(), order.end(), 0u);
    std::vector<double> keys(count);
    std::vector<std::uint8_t> lengths(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const char* word = wordAtNumber(table, i);
        lengths[i] = std::uint8_t(std::min<std::size_t>(std::strlen(word), MaxWordLength));
        keys[i] = probabilityKey(word);
    }
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        if (lengths[a] != lengths[b])
            return lengths[a] < lengths[b];
        // Keys this far apart cannot have been swapped by rounding; closer
        // ones are settled by the probability order itself, exact and slower.
        if (std::abs(keys[a] - keys[b]) > KeyTolerance * std::max(keys[a], keys[b]))
            return keys[a] > keys[b];
        return moreProbable(wordAtNumber(table, a), wordAtNumber(table, b));
    });
    table.ranks.assign(count, 0);
    std::int32_t rank = 0;
    std::uint8_t length = 0;
    for (std::uint32_t number : order) {
        if (lengths[number] != length) {
            length = lengths[number];
            rank = 0;
        }
        table.ranks[number] = ++rank;
        ++table.wordsOfLength[length];
    }
}

void countAnagrams(StudyTable& table)
{
    const std::size_t count = table.starts.size();
    std::unordered_map<std::string, std::int32_t> byLetters;
    byLetters.reserve(count);
    std::vector<std::string> alphagrams(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        alphagrams[i] = alphagramOf(wordAtNumber(table, i));
        ++byLetters[alphagrams[i]];
    }
    table.anagrams.resize(count);
    for (std::uint32_t i = 0; i < count; ++i)
        table.anagrams[i] = byLetters[alphagrams[i]];
}

} // namespace

const StudyTable& studyTable(const Lexicon& lexicon)
{
    static StudyTable table;
    if (lexicon.loadNumber != 0 && lexicon.loadNumber == table.loadNumber)
        return table;
    table = StudyTable{};
    gatherWords(lexicon, table);
    rankWords(table);
    countAnagrams(table);
    table.loadNumber = lexicon.loadNumber;
    return table;
}

std::int32_t wordNumber(const StudyTable& table, const char* word)
{
    std::string capitals = upperCased(word);
    auto at = std::lower_bound(table.starts.begin(), table.starts.end(), capitals,
                               [&](std::uint32_t start, const std::string& sought) {
                                   return std::strcmp(table.letters.data() + start, sought.c_str()) < 0;
                               });
    if (at == table.starts.end() || capitals != table.letters.data() + *at)
        return -1;
    return std::int32_t(at - table.starts.begin());
}

std::int32_t probabilityRank(const Lexicon& lexicon, const char* word)
{
    const StudyTable& table = studyTable(lexicon);
    std::int32_t number = wordNumber(table, word);
    return number < 0 ? 0 : table.ranks[std::size_t(number)];
}

StudyWordTest::StudyWordTest(const Lexicon& lexicon, const StudyConditions& study)
    : table_(studyTable(lexicon)), study_(study)
{
}

bool StudyWordTest::passes(const char* word) const
{
    std::int32_t number = wordNumber(table_, word);
    if (number < 0)
        return false;
    std::int32_t rank = table_.ranks[std::size_t(number)];
    std::int32_t anagrams = table_.anagrams[std::size_t(number)];
    return rank >= study_.minRank && (study_.maxRank == 0 || rank <= study_.maxRank)
           && anagrams >= study_.minAnagrams && (study_.maxAnagrams == 0 || anagrams <= study_.maxAnagrams);
}

} // namespace tessaro
