#include "results/TileProbability.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <vector>

namespace tessaro {
namespace {

double choose(int n, int k)
{
    if (k < 0 || k > n)
        return 0;
    double result = 1;
    for (int i = 1; i <= k; ++i)
        result = result * (n - k + i) / i;
    return result;
}

// C(n, k) for n up to the most tiles of one letter, 0 where k > n.
constexpr int MostTiles = 12;
constexpr auto SmallChoose = [] {
    std::array<std::array<std::uint32_t, MostTiles + 1>, MostTiles + 1> table{};
    for (int n = 0; n <= MostTiles; ++n) {
        table[std::size_t(n)][0] = 1;
        for (int k = 1; k <= n; ++k)
            table[std::size_t(n)][std::size_t(k)] =
                table[std::size_t(n - 1)][std::size_t(k - 1)] + (k < n ? table[std::size_t(n - 1)][std::size_t(k)] : 0);
    }
    return table;
}();

// C(100, n), every one of them whole.
constexpr auto AllDraws = [] {
    std::array<DrawCount, BagSize + 1> row{};
    row[0] = 1;
    for (int n = 1; n <= BagSize; ++n)
        for (int k = n; k > 0; --k)
            row[std::size_t(k)] += row[std::size_t(k - 1)];
    return row;
}();

constexpr std::uint64_t Low64 = ~std::uint64_t(0);

// A product of two counts below 2^128, in 256 bits.
struct Wide {
    DrawCount high;
    DrawCount low;
};

Wide multiply(DrawCount a, DrawCount b)
{
    DrawCount a0 = a & Low64, a1 = a >> 64, b0 = b & Low64, b1 = b >> 64;
    DrawCount low = a0 * b0, cross1 = a0 * b1, cross2 = a1 * b0, high = a1 * b1;
    // Below 3 * 2^64: the carries out of the low half.
    DrawCount middle = (low >> 64) + (cross1 & Low64) + (cross2 & Low64);
    return {high + (cross1 >> 64) + (cross2 >> 64) + (middle >> 64), (middle << 64) | (low & Low64)};
}

std::int32_t compareWide(Wide a, Wide b)
{
    if (a.high != b.high)
        return a.high < b.high ? -1 : 1;
    if (a.low != b.low)
        return a.low < b.low ? -1 : 1;
    return 0;
}

// The letters a word needs, A to Z, and which of them it holds at all.
struct Needs {
    int counts[26] = {};
    std::uint32_t present = 0; // bit k: the word holds letter 'A' + k
    int length = 0;
};

// False for a word with a character that is no letter.
bool countNeeds(const char* word, Needs& needs)
{
    for (const char* c = word; *c != '\0'; ++c) {
        unsigned char letter = static_cast<unsigned char>(*c);
        if (letter >= 'a' && letter <= 'z')
            letter = static_cast<unsigned char>(letter - 'a' + 'A');
        if (letter < 'A' || letter > 'Z')
            return false;
        ++needs.counts[letter - 'A'];
        needs.present |= 1u << (letter - 'A');
        ++needs.length;
    }
    return true;
}

// Every count of draws of this many tiles or fewer, C(100, 17) the largest,
// fits in 64 bits, and so does every count the sum below holds on the way:
// the draws of some of a word's letters are at most C(98, 17).
constexpr int MostLettersIn64Bits = 17;
static_assert(AllDraws[MostLettersIn64Bits] <= Low64 && AllDraws[MostLettersIn64Bits + 1] > Low64);

// OwnDraws[letter][need][j]: the draws of the letter's own tiles that leave j
// of the `need` it is wanted to the blanks. A letter wanted more often than
// its tiles and the blanks can cover is never drawn.
constexpr int MostNeeded = MostTiles + BagBlanks;
constexpr auto OwnDraws = [] {
    std::array<std::array<std::array<std::uint32_t, BagBlanks + 1>, MostNeeded + 1>, 26> table{};
    for (int letter = 0; letter < 26; ++letter) {
        int tiles = BagTiles[letter];
        for (int need = 0; need <= MostNeeded; ++need)
            for (int j = 0; j <= BagBlanks; ++j)
                table[std::size_t(letter)][std::size_t(need)][std::size_t(j)] =
                    j <= need && need - j <= tiles ? SmallChoose[std::size_t(tiles)][std::size_t(need - j)] : 0;
    }
    return table;
}();

// How many draws spell a word that needs these letters, in Count's arithmetic.
template <typename Count>
Count countDraws(const Needs& needs)
{
    static_assert(BagBlanks == 2, "the sum below is written out for two blanks");
    // ways[b]: draws of the letters so far that leave b of them to the blanks.
    Count ways[BagBlanks + 1] = {1, 0, 0};
    // Only the letters the word holds, without a test of each of the 26.
    for (std::uint32_t left = needs.present; left != 0; left &= left - 1) {
        int letter = std::countr_zero(left);
        int need = needs.counts[letter];
        if (need > BagTiles[letter] + BagBlanks)
            return 0;
        const auto& own = OwnDraws[std::size_t(letter)][std::size_t(need)];
        ways[2] = ways[2] * own[0] + ways[1] * own[1] + ways[0] * own[2];
        ways[1] = ways[1] * own[0] + ways[0] * own[1];
        ways[0] = ways[0] * own[0];
    }
    // Two blanks: one of them in C(2, 1) ways.
    return Count(ways[0] + 2 * ways[1] + ways[2]);
}

// A word's odds, its letters counted once.
DrawOdds oddsOf(const char* word)
{
    Needs needs;
    if (!countNeeds(word, needs) || needs.length > BagSize)
        return {0, 0};
    return {needs.length <= MostLettersIn64Bits ? countDraws<std::uint64_t>(needs) : countDraws<DrawCount>(needs),
            needs.length};
}

// The cross-multiplication of compareOdds where a count or a number of all
// draws takes more than 64 bits: words of 18 letters or more.
[[gnu::noinline]] std::int32_t compareWideOdds(DrawCount drawsA, DrawCount allA, DrawCount drawsB, DrawCount allB)
{
    return -compareWide(multiply(drawsA, allB), multiply(drawsB, allA));
}

// compareOdds, inlined where the lists sort.
inline std::int32_t compareOddsInline(const DrawOdds& a, const DrawOdds& b)
{
    // A word never drawn (of no letters A to Z, or too many of one) is the
    // least probable whatever its length.
    if (a.draws == 0 || b.draws == 0) [[unlikely]]
        return (a.draws == 0) - (b.draws == 0);
    if (a.tiles == b.tiles)
        return a.draws == b.draws ? 0 : a.draws > b.draws ? -1 : 1;
    // a.draws / C(100, a.tiles) against b.draws / C(100, b.tiles). A word
    // that is drawn at all has at most 100 letters.
    DrawCount allA = AllDraws[std::size_t(a.tiles)], allB = AllDraws[std::size_t(b.tiles)];
    if (((a.draws | b.draws | allA | allB) >> 64) != 0) [[unlikely]]
        return compareWideOdds(a.draws, allA, b.draws, allB);
    DrawCount left = a.draws * allB, right = b.draws * allA;
    return left == right ? 0 : left > right ? -1 : 1;
}

// The first eight bytes of a word, the first in the highest byte: in the
// order of the texts wherever they differ there.
std::uint64_t leadingBytes(const char* word)
{
    std::uint64_t bytes = 0;
    for (int k = 0; k < 8 && word[k] != '\0'; ++k)
        bytes |= std::uint64_t(static_cast<unsigned char>(word[k])) << (56 - 8 * k);
    return bytes;
}

// Players study the words of one length at a time, so the order groups them
// by length, the longest first, before it weighs their odds.
inline std::int32_t compareLengths(std::size_t a, std::size_t b)
{
    return a == b ? 0 : a > b ? -1 : 1;
}

// A kept key holds the word's length in one byte; longer words, which no
// lexicon holds, keep 255 and are measured again when they meet.
constexpr std::size_t LongestKeptLength = 255;

void weighForList(const char* word, unsigned char* key)
{
    DrawOdds odds = oddsOf(word);
    std::memcpy(key, &odds.draws, sizeof odds.draws);
    key[sizeof odds.draws] = static_cast<unsigned char>(std::min(std::strlen(word), LongestKeptLength));
}

// The kept odds: a word that is drawn at all has as many tiles as letters,
// and one never drawn is told by its lack of draws whatever its tiles.
DrawOdds keptOdds(const unsigned char* key)
{
    DrawOdds odds;
    std::memcpy(&odds.draws, key, sizeof odds.draws);
    odds.tiles = key[sizeof odds.draws];
    return odds;
}

std::size_t keptLength(const unsigned char* key, const char* word)
{
    std::size_t length = key[sizeof(DrawCount)];
    return length < LongestKeptLength ? length : std::strlen(word);
}

std::int32_t compareKeptOdds(const unsigned char* keyA, const char* a, const unsigned char* keyB, const char* b)
{
    if (std::int32_t order = compareLengths(keptLength(keyA, a), keptLength(keyB, b)))
        return order;
    if (std::int32_t order = compareOddsInline(keptOdds(keyA), keptOdds(keyB)))
        return order;
    return std::strcmp(a, b);
}

} // namespace

DrawCount exactDrawCount(const char* word)
{
    return oddsOf(word).draws;
}

double drawCount(const char* word)
{
    return static_cast<double>(exactDrawCount(word));
}

double drawProbability(const char* word)
{
    double count = drawCount(word);
    return count == 0 ? 0 : count / choose(BagSize, static_cast<int>(std::strlen(word)));
}

double probabilityKey(const char* word)
{
    return drawProbability(word);
}

DrawOdds drawOdds(const char* word)
{
    return oddsOf(word);
}

std::int32_t compareOdds(const DrawOdds& a, const DrawOdds& b)
{
    return compareOddsInline(a, b);
}

bool moreProbable(const char* a, const char* b)
{
    return compareProbability(a, b) < 0;
}

std::int32_t compareProbability(const char* a, const char* b)
{
    if (std::int32_t order = compareLengths(std::strlen(a), std::strlen(b)))
        return order;
    if (std::int32_t order = compareOddsInline(oddsOf(a), oddsOf(b)))
        return order;
    return std::strcmp(a, b);
}

// Weighing a word takes about as long as a walk takes to read eight nodes.
const KeyedOrder ProbabilityOrder{sizeof(DrawCount) + 1, weighForList, compareKeptOdds, 8};

void sortByProbability(ResultList& list)
{
    keepWithinLimit(list);
    // Each word's odds worked out once, or read where the list keeps them,
    // and beside its address, so that no comparison follows it.
    // Equally probable words are many (every word's anagrams), so their
    // first bytes stand beside them too, and settle nearly every such tie.
    struct Ranked {
        std::size_t length;
        DrawOdds odds;
        std::uint64_t leading;
        const char* word;
    };
    std::vector<Ranked> ranked(static_cast<std::size_t>(list.count));
    bool kept = list.keyed == &ProbabilityOrder;
    for (std::int32_t i = 0; i < list.count; ++i) {
        const char* word = list.words[i];
        if (kept) {
            const unsigned char* key = keyOf(list, word);
            ranked[std::size_t(i)] = {keptLength(key, word), keptOdds(key), leadingBytes(word), word};
        } else {
            ranked[std::size_t(i)] = {std::strlen(word), oddsOf(word), leadingBytes(word), word};
        }
    }
    if (!kept)
        list.orderWork += std::uint64_t(list.count) * ProbabilityOrder.weighWork;
    std::uint64_t comparisons = 0;
    std::sort(ranked.begin(), ranked.end(), [&comparisons](const Ranked& a, const Ranked& b) {
        ++comparisons;
        if (a.length != b.length)
            return a.length > b.length;
        if (std::int32_t order = compareOddsInline(a.odds, b.odds))
            return order < 0;
        if (a.leading != b.leading)
            return a.leading < b.leading;
        return std::strcmp(a.word, b.word) < 0;
    });
    list.orderWork += comparisons;
    for (std::int32_t i = 0; i < list.count; ++i)
        list.words[i] = ranked[std::size_t(i)].word;
}

} // namespace tessaro
