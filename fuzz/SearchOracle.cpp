#include "SearchOracle.h"

#include "FuzzCheck.h"
#include "ProgramModel.h"
#include "lexicon/WordGraph.h"
#include "search/PatternMatcher.h"
#include "search/SearchWork.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace tessaro::fuzz {
namespace {

// Enough for any word the search decides within the fixture's work limit,
// unless the pattern splits a long word in very many ways.
constexpr std::uint64_t OracleMatchSteps = 20'000;
// Set when a match of the oracle gave up: its answer says nothing.
bool undecided = false;

bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool isLower(char c) { return c >= 'a' && c <= 'z'; }
char lowered(char c) { return char(c - 'A' + 'a'); }

// The tiles of a search input counted by byte value; '?' is the blank.
struct Tiles {
    int counts[256] = {};
    int total = 0;

    explicit Tiles(const std::string& text, bool skipStars = false)
    {
        for (unsigned char c : text) {
            if (skipStars && c == '*')
                continue;
            ++counts[c];
            ++total;
        }
    }

    enum Taken { None, Own, Blank };
    // A letter takes its own tile when one is left, a blank otherwise.
    Taken take(char letter)
    {
        auto c = static_cast<unsigned char>(letter);
        if (counts[c] > 0) {
            --counts[c];
            --total;
            return Own;
        }
        if (counts[static_cast<unsigned char>('?')] > 0) {
            --counts[static_cast<unsigned char>('?')];
            --total;
            return Blank;
        }
        return None;
    }
};

// Each character on its own, "*" as ".*" however many stand together: the
// search's own translation merges runs of "*", and must find the same words.
std::string plainTranslation(const std::string& text)
{
    std::string out = "^";
    for (char c : text)
        out += c == '*' ? ".*" : c == '.' ? "\\." : c == '?' ? "." : std::string(1, c);
    return out + "$";
}

std::vector<std::string> expectedPattern(const std::string& text, const std::vector<std::string>& words)
{
    std::vector<std::string> found;
    if (text.empty())
        return found;
    bool fixedLength = std::all_of(text.begin(), text.end(), [](char c) { return isUpper(c) || c == '?'; });
    if (fixedLength) {
        for (const std::string& w : words) {
            if (w.size() != text.size())
                continue;
            bool fits = true;
            for (std::size_t k = 0; k < w.size() && fits; ++k)
                fits = text[k] == '?' || text[k] == w[k];
            if (fits)
                found.push_back(w);
        }
        return found;
    }
    bool prefix = text.size() >= 2 && text.back() == '*'
                  && std::all_of(text.begin(), text.end() - 1, [](char c) { return isUpper(c); });
    if (prefix) {
        std::string letters = text.substr(0, text.size() - 1);
        for (const std::string& w : words)
            if (w.compare(0, letters.size(), letters) == 0)
                found.push_back(w);
        return found;
    }
    // Any other shape: the anchored expression, over the words that start
    // with the input's leading letters.
    std::size_t leading = 0;
    while (leading < text.size() && isUpper(text[leading]))
        ++leading;
    if (compilePattern(plainTranslation(text).c_str()) != nullptr) {
        // Too long unmerged: only the search's shorter program can tell.
        std::unique_ptr<char[]> merged = patternToExpression(text.c_str());
        undecided = compilePattern(merged.get()) == nullptr;
        return found;
    }
    // The matcher's own answer where only it can give one; elsewhere the
    // independent run, which takes the same time as the search's walk.
    std::span<const std::uint8_t> program = compiledProgram();
    bool backReferences = hasBackReference(program);
    ProgramRun run(program);
    for (const std::string& w : words) {
        if (w.compare(0, leading, text, 0, leading) != 0)
            continue;
        if (backReferences ? matchPattern(w.c_str()) != 0 : run.leftmostMatch(w).has_value())
            found.push_back(w);
        if (backReferences && matchAbandoned()) {
            undecided = true;
            break;
        }
    }
    return found;
}

// Whether every letter of the word takes one of the text's tiles, a real one
// before a blank; shown gets the word with blank letters in lower case when
// small caps are on.
bool spelledByTiles(const std::string& text, const std::string& word, bool smallCaps, std::string& shown)
{
    Tiles tiles(text);
    shown = word;
    for (std::size_t k = 0; k < word.size(); ++k) {
        Tiles::Taken taken = tiles.take(word[k]);
        if (taken == Tiles::None)
            return false;
        if (taken == Tiles::Blank && smallCaps)
            shown[k] = lowered(word[k]);
    }
    return true;
}

bool isRack(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return isUpper(c) || c == '?'; });
}

std::vector<std::string> expectedAnagram(const std::string& text, bool smallCaps, const std::vector<std::string>& words)
{
    std::vector<std::string> found;
    if (isRack(text)) {
        // Every tile used: the word is as long as the rack; a blank's letter
        // shows in lower case.
        if (text.empty())
            return found;
        std::string shown;
        for (const std::string& w : words)
            if (w.size() == text.size() && spelledByTiles(text, w, smallCaps, shown))
                found.push_back(shown);
        return found;
    }
    // Not a plain rack: every character but "*" is a tile that must be used.
    // With a "*" the word may hold more letters; without one it holds exactly
    // the tiles. Only a letter that took a real tile is a capital: one from a
    // blank or from the "*" shows in lower case, the real tiles going to each
    // letter's earliest places.
    bool open = text.find('*') != std::string::npos;
    for (const std::string& w : words) {
        Tiles tiles(text, true);
        if (!open && int(w.size()) != tiles.total)
            continue;
        std::string shown = w;
        bool everyLetterTaken = true;
        for (std::size_t k = 0; k < w.size(); ++k) {
            Tiles::Taken taken = tiles.take(w[k]);
            everyLetterTaken = everyLetterTaken && taken != Tiles::None;
            if (taken != Tiles::Own && smallCaps)
                shown[k] = lowered(w[k]);
        }
        if (tiles.total == 0 && (open || everyLetterTaken))
            found.push_back(open ? shown : w);
    }
    return found;
}

std::vector<std::string> expectedBuild(const std::string& text, bool smallCaps, const std::vector<std::string>& words)
{
    // Some of the tiles: every letter of the word takes one.
    std::vector<std::string> found;
    std::string shown;
    for (const std::string& w : words)
        if (spelledByTiles(text, w, smallCaps, shown))
            found.push_back(shown);
    return found;
}

} // namespace

std::string joined(const std::vector<std::string>& words, std::size_t limit)
{
    std::string out;
    for (std::size_t k = 0; k < words.size() && k < limit; ++k)
        out += (k ? " " : "") + words[k];
    if (words.size() > limit)
        out += " ... (" + std::to_string(words.size()) + ")";
    return out;
}

const char* searchName(SearchType type)
{
    switch (type) {
    case AnagramSearch:
        return "anagram";
    case BuildSearch:
        return "build";
    case FitSearch:
        return "fit";
    default:
        return "pattern";
    }
}

std::vector<std::string> expectedResults(SearchType type, const std::string& text, bool smallCaps,
                                         const std::vector<std::string>& words)
{
    switch (type) {
    case AnagramSearch:
        return expectedAnagram(text, smallCaps, words);
    case BuildSearch:
        return expectedBuild(text, smallCaps, words);
    default:
        return expectedPattern(text, words);
    }
}

std::optional<std::vector<std::string>> decidedResults(SearchType type, const std::string& text, bool smallCaps,
                                                       const std::vector<std::string>& words)
{
    std::uint64_t saved = matchStepLimit;
    matchStepLimit = OracleMatchSteps;
    undecided = false;
    std::vector<std::string> found = expectedResults(type, text, smallCaps, words);
    matchStepLimit = saved;
    if (undecided)
        return std::nullopt;
    return found;
}

std::optional<std::vector<std::string>> expectedFit(const std::string& rack, const std::string& board,
                                                    const std::vector<std::string>& words)
{
    // A "]" first in a set is a member: the plain reading below would miss it.
    if (board.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ?*[]^-") != std::string::npos
        || board.find("[]") != std::string::npos || board.find("[^]") != std::string::npos)
        return std::nullopt;
    std::array<int, 26> onBoard{}, own{};
    int blanks = 0;
    bool inSet = false;
    for (char c : board) {
        if (inSet || c == '[')
            inSet = c == '[' || c != ']';
        else if (isUpper(c))
            ++onBoard[std::size_t(c - 'A')];
    }
    for (char c : rack) {
        if (isUpper(c))
            ++own[std::size_t(c - 'A')];
        blanks += c == '?';
    }
    std::optional<std::vector<std::string>> matching = decidedResults(PatternSearch, board, false, words);
    if (!matching)
        return std::nullopt;
    std::vector<std::string> found;
    for (const std::string& w : *matching) {
        std::array<int, 26> counts{};
        for (char c : w)
            ++counts[std::size_t(c - 'A')];
        int fromRack = 0, blanksNeeded = 0;
        for (std::size_t k = 0; k < 26; ++k) {
            fromRack += counts[k] - onBoard[k];
            blanksNeeded += std::max(0, counts[k] - onBoard[k] - own[k]);
        }
        if (fromRack > 0 && blanksNeeded <= blanks)
            found.push_back(w);
    }
    return found;
}

std::vector<std::string> meetingConditions(const std::vector<std::string>& words, const SearchConditions& conditions)
{
    std::vector<std::string> kept;
    for (const std::string& w : words) {
        std::string upper = upperCased(w);
        bool meets = int(upper.size()) >= conditions.minLength
                     && (conditions.maxLength == 0 || int(upper.size()) <= conditions.maxLength);
        for (int k = 0; k < 26 && meets; ++k) {
            bool held = upper.find(char('A' + k)) != std::string::npos;
            meets = !(held && ((conditions.exclude >> k) & 1u)) && !(!held && ((conditions.include >> k) & 1u));
        }
        if (meets)
            kept.push_back(w);
    }
    return kept;
}

std::vector<std::string> listWords(const ResultList& list, std::int32_t from)
{
    std::vector<std::string> words;
    for (std::int32_t k = from; k < resultCount(list); ++k)
        words.emplace_back(wordAt(list, k));
    return words;
}

void checkShownWords(const Lexicon& lexicon, const ResultList& list, std::int32_t from, bool lowerAllowed,
                     const std::string& what)
{
    FUZZ_CHECK(resultCount(list) >= 0 && resultCount(list) <= MaxWords,
               what + ": the list holds " + std::to_string(resultCount(list)) + " words");
    for (std::int32_t k = from; k < resultCount(list); ++k) {
        const char* word = wordAt(list, k);
        std::size_t length = std::strlen(word);
        FUZZ_CHECK(length >= 1 && length <= std::size_t(MaxWordLength),
                   what + ": a word of " + std::to_string(length) + " letters: " + printable(word));
        for (std::size_t c = 0; c < length; ++c)
            FUZZ_CHECK(isUpper(word[c]) || (lowerAllowed && isLower(word[c])),
                       what + ": not only letters of the allowed case: " + printable(word));
        FUZZ_CHECK(lookupWord(lexicon, upperCased(word).c_str()),
                   what + ": not a word of the lexicon: " + printable(word));
    }
}

void checkLengthOrder(const ResultList& list, const std::string& what)
{
    FUZZ_CHECK(resultCount(list) <= MaxWords, what + ": more than MaxWords words");
    for (std::int32_t k = 0; k + 1 < resultCount(list); ++k)
        FUZZ_CHECK(compareWords(wordAt(list, k), wordAt(list, k + 1)) <= 0,
                   what + ": out of length order at " + std::to_string(k) + ": " + printable(wordAt(list, k))
                       + " before " + printable(wordAt(list, k + 1)));
}

void checkAdded(const ResultList& list, std::int32_t before, std::int32_t returned, std::int32_t refusedBefore,
                const std::vector<std::string>& expected, const std::string& what)
{
    if (returned == SearchRefused) {
        FUZZ_CHECK(searchWork.spent > searchWork.limit,
                   what + ": refused after " + std::to_string(searchWork.spent) + " of "
                       + std::to_string(searchWork.limit) + " units");
        FUZZ_CHECK(resultCount(list) == before && list.refused == refusedBefore,
                   what + ": refused, but the list holds " + std::to_string(resultCount(list) - before)
                       + " of its words");
        return;
    }
    FUZZ_CHECK(searchWork.spent <= searchWork.limit, what + ": finished past its work limit");
    std::size_t room = std::size_t(MaxWords - before);
    std::size_t fits = std::min(expected.size(), room);
    std::vector<std::string> added = listWords(list, before);
    FUZZ_CHECK(returned == resultCount(list) - before,
               what + ": returned " + std::to_string(returned) + " but the list took "
                   + std::to_string(resultCount(list) - before));
    std::vector<std::string> wanted(expected.begin(), expected.begin() + std::ptrdiff_t(fits));
    FUZZ_CHECK(added == wanted, what + ": found [" + joined(added) + "] expected [" + joined(wanted) + "]");
    // The walk goes on past the full list and counts every word it turns away.
    std::size_t turnedAway = expected.size() - fits;
    FUZZ_CHECK(std::size_t(list.refused - refusedBefore) == turnedAway,
               what + ": turned away " + std::to_string(list.refused - refusedBefore) + " words, expected "
                   + std::to_string(turnedAway));
}

} // namespace tessaro::fuzz
