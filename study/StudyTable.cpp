#include "study/StudyTable.h"

#include "lexicon/EightBitText.h"
#include "lexicon/LexiconCache.h"
#include "lexicon/WordGraph.h"
#include "results/TileProbability.h"
#include "study/Alphagrams.h"

#include <algorithm>
#include <cstring>

namespace tessaro {
namespace {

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
// order: each word's place in that order is its rank. Words of one length are
// drawn from as many tiles, so their draw counts alone, whole numbers worked
// out once a word, order them exactly.
void rankWords(StudyTable& table)
{
    const std::size_t count = table.starts.size();
    struct Weighed {
        DrawCount draws;
        std::uint32_t length;
        std::uint32_t number; // numbers run in byte order, so they settle ties
    };
    std::vector<Weighed> order(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const char* word = wordAtNumber(table, i);
        order[i] = {exactDrawCount(word), std::uint32_t(std::min<std::size_t>(std::strlen(word), MaxWordLength)), i};
    }
    std::sort(order.begin(), order.end(), [](const Weighed& a, const Weighed& b) {
        if (a.length != b.length)
            return a.length < b.length;
        if (a.draws != b.draws)
            return a.draws > b.draws;
        return a.number < b.number;
    });
    table.ranks.assign(count, 0);
    std::int32_t rank = 0;
    std::uint32_t length = 0;
    for (const Weighed& word : order) {
        if (word.length != length) {
            length = word.length;
            rank = 0;
        }
        table.ranks[word.number] = ++rank;
        ++table.wordsOfLength[length];
    }
}

// Words of the same letters have the same alphagram: sorted by it, each run
// of equal alphagrams is one set of anagrams.
void countAnagrams(StudyTable& table)
{
    const std::size_t count = table.starts.size();
    std::vector<std::pair<std::string, std::uint32_t>> byLetters(count);
    for (std::uint32_t i = 0; i < count; ++i)
        byLetters[i] = {alphagramOf(wordAtNumber(table, i)), i};
    std::sort(byLetters.begin(), byLetters.end());
    table.anagrams.assign(count, 0);
    for (std::size_t start = 0; start < count;) {
        std::size_t end = start + 1;
        while (end < count && byLetters[end].first == byLetters[start].first)
            ++end;
        for (std::size_t k = start; k < end; ++k)
            table.anagrams[byLetters[k].second] = std::int32_t(end - start);
        start = end;
    }
}

// The table as the lexicon cache keeps it: the word count, the words of each
// length, the ranks, the anagram numbers and the starts by word number, then
// the letters' size and the letters. A later run reads it whole, sparing the
// walk over every word as well as the sorting.
constexpr std::size_t LengthsCount = MaxWordLength + 1;

template <class T>
void append(std::vector<unsigned char>& out, const T* values, std::size_t count)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(values);
    out.insert(out.end(), bytes, bytes + count * sizeof(T));
}

void offerTable(const Lexicon& lexicon, const StudyTable& table)
{
    const std::uint32_t count = std::uint32_t(table.starts.size());
    const std::uint32_t letterBytes = std::uint32_t(table.letters.size());
    std::vector<unsigned char> kept;
    append(kept, &count, 1);
    append(kept, table.wordsOfLength, LengthsCount);
    append(kept, table.ranks.data(), count);
    append(kept, table.anagrams.data(), count);
    append(kept, table.starts.data(), count);
    append(kept, &letterBytes, 1);
    append(kept, table.letters.data(), letterBytes);
    offerToCache(lexicon, CachedTable::StudyTable, kept.data(), kept.size());
}

// Reads values from the bytes at `at`, moving on; false when they run out.
template <class T>
bool take(const std::vector<unsigned char>& bytes, std::size_t& at, T* values, std::size_t count)
{
    if (count > (bytes.size() - at) / sizeof(T))
        return false;
    std::memcpy(values, bytes.data() + at, count * sizeof(T));
    at += count * sizeof(T);
    return true;
}

// True when the cache kept this lexicon's table whole. Its words are only
// looked up as strings, so each must start inside the letters and the
// letters must end a word.
bool readTable(const Lexicon& lexicon, StudyTable& table)
{
    const std::vector<unsigned char> bytes = readCachedBytes(lexicon, CachedTable::StudyTable);
    std::size_t at = 0;
    std::uint32_t count = 0, letterBytes = 0;
    if (!take(bytes, at, &count, 1) || count > (bytes.size() - at) / (3 * sizeof(std::int32_t)))
        return false;
    StudyTable read;
    read.ranks.resize(count);
    read.anagrams.resize(count);
    read.starts.resize(count);
    if (!take(bytes, at, read.wordsOfLength, LengthsCount) || !take(bytes, at, read.ranks.data(), count) ||
        !take(bytes, at, read.anagrams.data(), count) || !take(bytes, at, read.starts.data(), count) ||
        !take(bytes, at, &letterBytes, 1) || letterBytes != bytes.size() - at)
        return false;
    read.letters.assign(reinterpret_cast<const char*>(bytes.data() + at), letterBytes);
    if (count != 0 && (read.letters.empty() || read.letters.back() != '\0'))
        return false;
    for (std::uint32_t start : read.starts)
        if (start >= letterBytes)
            return false;
    table = std::move(read);
    return true;
}

} // namespace

const StudyTable& studyTable(const Lexicon& lexicon)
{
    static StudyTable table;
    if (lexicon.loadNumber != 0 && lexicon.loadNumber == table.loadNumber)
        return table;
    table = StudyTable{};
    if (!readTable(lexicon, table)) {
        table = StudyTable{};
        gatherWords(lexicon, table);
        rankWords(table);
        countAnagrams(table);
        offerTable(lexicon, table);
    }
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
