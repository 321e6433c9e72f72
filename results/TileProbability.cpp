#include "results/TileProbability.h"

#include <algorithm>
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

// The letters the word needs, A to Z; false for a character that is no letter.
bool countNeeds(const char* word, int (&needs)[26], int& length)
{
    length = 0;
    for (const char* c = word; *c != '\0'; ++c) {
        unsigned char letter = static_cast<unsigned char>(*c);
        if (letter >= 'a' && letter <= 'z')
            letter = static_cast<unsigned char>(letter - 'a' + 'A');
        if (letter < 'A' || letter > 'Z')
            return false;
        ++needs[letter - 'A'];
        ++length;
    }
    return true;
}

} // namespace

double drawCount(const char* word)
{
    int needs[26] = {};
    int length = 0;
    if (!countNeeds(word, needs, length) || length > BagSize)
        return 0;
    // ways[b]: draws of the letters so far that leave b of them to the blanks.
    double ways[BagBlanks + 1] = {1};
    for (int letter = 0; letter < 26; ++letter) {
        int need = needs[letter];
        if (need == 0)
            continue;
        double next[BagBlanks + 1] = {};
        for (int blanks = 0; blanks <= BagBlanks; ++blanks)
            for (int real = need; real >= 0 && blanks + need - real <= BagBlanks; --real)
                next[blanks + need - real] += ways[blanks] * choose(BagTiles[letter], real);
        std::memcpy(ways, next, sizeof ways);
    }
    double total = 0;
    for (int blanks = 0; blanks <= BagBlanks; ++blanks)
        total += ways[blanks] * choose(BagBlanks, blanks);
    return total;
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

bool moreProbable(const char* a, const char* b)
{
    double keyA = probabilityKey(a);
    double keyB = probabilityKey(b);
    if (keyA != keyB)
        return keyA > keyB;
    return std::strcmp(a, b) < 0;
}

std::int32_t compareProbability(const char* a, const char* b)
{
    double keyA = probabilityKey(a);
    double keyB = probabilityKey(b);
    if (keyA != keyB)
        return keyA > keyB ? -1 : 1;
    return std::strcmp(a, b);
}

void sortByProbability(ResultList& list)
{
    keepWithinLimit(list);
    // Each word's key worked out once, not at every comparison.
    struct Ranked {
        double key;
        const char* word;
    };
    std::vector<Ranked> ranked(static_cast<std::size_t>(list.count));
    for (std::int32_t i = 0; i < list.count; ++i)
        ranked[std::size_t(i)] = {probabilityKey(list.words[i]), list.words[i]};
    std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        return a.key != b.key ? a.key > b.key : std::strcmp(a.word, b.word) < 0;
    });
    for (std::int32_t i = 0; i < list.count; ++i)
        list.words[i] = ranked[std::size_t(i)].word;
}

} // namespace tessaro
