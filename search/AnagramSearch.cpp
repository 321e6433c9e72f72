// Anagram search: a rack of letters and blanks that must all be used, or, with
// a "*", an open pattern whose letters a word must contain.
#include "search/AnagramSearch.h"

#include "lexicon/WordGraph.h"
#include "search/LetterRack.h"
#include "search/RunSummaries.h"
#include "search/SearchWork.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace tessaro {
namespace {

bool isUpperLetter(unsigned char c) { return c >= 'A' && c <= 'Z'; }

bool isRack(const char* text)
{
    for (; *text != '\0'; ++text)
        if (!isUpperLetter(static_cast<unsigned char>(*text)) && *text != '?')
            return false;
    return true;
}

struct RackWalk {
    const Lexicon& lexicon;
    ResultList& list;
    SearchMark mark;
    bool smallCaps;
    LetterRack rack;
    char word[WordBufferSize];
    WalkBudget budget{};

    void walk(std::uint32_t i, int depth, int remaining)
    {
        if (depth >= MaxWordLength)
            return;
        for (;; ++i) {
            const Node& node = lexicon.nodes[i];
            if (!visitNode(budget))
                return;
            int slot = takeTile(rack, node.letter());
            if (slot != NoTile) {
                word[depth] = shownLetter(node.letter(), slot != node.letter(), smallCaps);
                if (remaining == 1) {
                    if (node.endsWord()) {
                        word[depth + 1] = '\0';
                        if (addWord(list, word) < 0)
                            stopIfListFull(budget, list, mark);
                    }
                } else if (node.childIndex() != 0) {
                    walk(node.childIndex(), depth + 1, remaining - 1);
                }
                returnTile(rack, slot);
            }
            if (node.lastInRun())
                break;
        }
    }
};

// The walk for patterns. It takes each letter's tile as it goes down and puts
// it back on the way up, so at every word end the rack holds exactly what
// acceptsWord would find after taking that word's letters first to last: the
// same words, marked the same way, without refilling a rack per word. A letter
// with no tile left is an extra one, allowed only in an open pattern.
struct PatternWalk {
    const Lexicon& lexicon;
    ResultList& list;
    SearchMark mark;
    bool smallCaps;
    const AnagramPattern& pattern;
    LetterRack rack;
    char shown[WordBufferSize];
    WalkBudget budget{};

    bool accepts(int length) const
    {
        if (length < pattern.requiredLength)
            return false;
        return pattern.exact ? length == pattern.requiredLength : rack.total == 0;
    }

    void walk(std::uint32_t i, int depth)
    {
        if (depth >= MaxWordLength || (pattern.exact && depth >= pattern.requiredLength))
            return;
        for (;; ++i) {
            const Node& node = lexicon.nodes[i];
            if (!visitNode(budget))
                return;
            int slot = takeTile(rack, node.letter());
            if (slot != NoTile || !pattern.exact) {
                bool extra = slot == NoTile;
                shown[depth] = shownLetter(node.letter(), extra, smallCaps);
                if (node.endsWord() && accepts(depth + 1)) {
                    shown[depth + 1] = '\0';
                    if (addWord(list, shown) < 0)
                        stopIfListFull(budget, list, mark);
                }
                if (node.childIndex() != 0)
                    walk(node.childIndex(), depth + 1);
                if (!extra)
                    returnTile(rack, slot);
            }
            if (node.lastInRun())
                break;
        }
    }
};

// The walk for open patterns: the same words as PatternWalk, but it learns what
// each run it reads holds below (RunSummaries) and leaves a run met again
// whose words cannot take the tiles still on the rack: one lacks a letter
// still needed, or the longest is too short for the tiles left. Such a run
// would give no word, so leaving it changes nothing.
// It runs once for every node it reads, so it keeps the rack as counts per
// node letter, takes a tile without a branch on the outcome, and puts the rack
// back by restoring what it saved rather than by working it out again.
struct OpenPatternWalk {
    const Lexicon& lexicon;
    ResultList& list;
    SearchMark mark;
    bool smallCaps;
    const AnagramPattern& pattern;
    LetterRack rack;
    char shown[WordBufferSize];
    std::array<std::int32_t, 256> own{}; // a letter's own tiles still on the rack
    std::int32_t blanks = 0;
    std::int32_t total = 0;   // every tile still on the rack
    std::uint32_t needed = 0; // the letter sets' bits of the tiles still on the rack, blanks aside
    std::array<std::uint32_t, 256> bitOf{};
    std::array<char, 256> extraShown{}; // how a letter the "*" supplies shows
    WalkBudget budget{};

    // A tile of a byte of 128 or more is never taken, so no run can hold it.
    static constexpr std::uint32_t UnplaceableBit = std::uint32_t(1) << (OtherLetterBit + 1);

    static std::uint32_t neededBit(int slot)
    {
        return slot == BlankSlot ? 0 : slot == UnplaceableSlot ? UnplaceableBit : letterBit(std::uint8_t(slot));
    }

    // Lays the rack out for the walk, with takeTile's rules: a letter takes its
    // own tile first, then a blank; a byte of 128 or more has none of its own.
    void prepare()
    {
        for (int slot = 0; slot < RackSlots; ++slot) {
            if (rack.counts[slot] > 0)
                needed |= neededBit(slot);
            if (slot != UnplaceableSlot && slot != BlankSlot)
                own[std::size_t(slot)] = rack.counts[slot];
        }
        blanks = rack.counts[BlankSlot];
        total = rack.total;
        for (int letter = 0; letter < 256; ++letter) {
            bitOf[std::size_t(letter)] = letterBit(std::uint8_t(letter));
            extraShown[std::size_t(letter)] = shownLetter(std::uint8_t(letter), true, smallCaps);
        }
    }

    bool cannotFit(const RunSummary& below) const
    {
        return (needed & ~below.letters) != 0 || std::uint32_t(total) > below.height;
    }

    // Walks a run; false when the walk stopped before reading all of it, and
    // then `summary` is incomplete.
    bool walk(std::uint32_t first, int depth, RunSummary& summary)
    {
        if (knownRunSummary(first, summary) && cannotFit(summary))
            return visitNode(budget); // a run left costs as much as reading one node
        if (depth >= MaxWordLength)
            return false;
        std::uint32_t letters = 0;
        std::uint32_t height = 0;
        bool canEnd = depth + 1 >= pattern.requiredLength;
        const std::int32_t totalBefore = total;
        const std::uint32_t neededBefore = needed;
        for (const Node* node = &lexicon.nodes[first];; ++node) {
            const Node here = *node;
            if (!visitNode(budget))
                return false;
            std::size_t letter = here.letter();
            std::int32_t ownTile = own[letter] > 0;
            std::int32_t blankTile = (ownTile ^ 1) & std::int32_t(blanks > 0);
            own[letter] -= ownTile;
            blanks -= blankTile;
            total = totalBefore - (ownTile | blankTile);
            std::uint32_t lastOfLetter = -std::uint32_t(ownTile & std::int32_t(own[letter] == 0));
            needed = neededBefore & ~(bitOf[letter] & lastOfLetter);
            shown[depth] = (ownTile | blankTile) != 0 ? char(letter) : extraShown[letter];
            if (total == 0 && canEnd && here.endsWord()) {
                shown[depth + 1] = '\0';
                if (addWord(list, shown) < 0)
                    stopIfListFull(budget, list, mark);
            }
            RunSummary below;
            bool whole = here.childIndex() == 0 || walk(here.childIndex(), depth + 1, below);
            own[letter] += ownTile;
            blanks += blankTile;
            if (!whole)
                return false;
            letters |= bitOf[letter] | below.letters;
            height = std::max(height, below.height + 1);
            if (here.lastInRun())
                break;
        }
        total = totalBefore;
        needed = neededBefore;
        summary = {letters, height};
        rememberRunSummary(first, summary);
        return true;
    }
};

} // namespace

AnagramPattern::AnagramPattern(const char* text)
{
    std::size_t length = std::strlen(text);
    characters = std::make_unique<char[]>(length + 1);
    std::size_t kept = 0;
    int blanks = 0;
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c == '*')
            exact = 0;
        else if (*c == '?')
            ++blanks;
        else
            characters[kept++] = *c;
    }
    while (blanks-- > 0)
        characters[kept++] = '?';
    characters[kept] = '\0';
    requiredLength = static_cast<std::int32_t>(kept);
}

int acceptsWord(const AnagramPattern& pattern, const char* word, bool smallCaps, char* shown)
{
    auto length = static_cast<std::int32_t>(std::strlen(word));
    if (length < pattern.requiredLength)
        return 0;
    std::memcpy(shown, word, std::size_t(length) + 1);
    LetterRack rack;
    countLetters(rack, pattern.characters.get());

    if (pattern.exact) {
        if (length > pattern.requiredLength)
            return 0;
        for (const char* c = word; *c != '\0'; ++c)
            if (takeTile(rack, static_cast<unsigned char>(*c)) == NoTile)
                return 0;
        return 1;
    }
    for (std::int32_t k = 0; k < length; ++k) {
        auto letter = static_cast<unsigned char>(word[k]);
        if (takeTile(rack, letter) == NoTile)
            shown[k] = shownLetter(letter, true, smallCaps); // an extra letter, supplied by the "*"
    }
    return rack.total == 0 ? 1 : 0;
}

std::int32_t searchAnagram(const Lexicon& lexicon, const char* text, ResultList& list, int smallCaps)
{
    if (lexicon.nodeCount < 2)
        return 0;
    SearchMark mark = beginSearchWork(list);
    std::uint32_t top = topLevelRun(lexicon);
    if (isRack(text)) {
        RackWalk walk{lexicon, list, mark, smallCaps != 0, {}, {}};
        countLetters(walk.rack, text);
        int length = static_cast<int>(std::strlen(text));
        walk.budget = takeWork();
        if (top != 0 && length > 0)
            walk.walk(top, 0, length);
        returnWork(walk.budget);
    } else if (AnagramPattern pattern(text); !pattern.exact) {
        OpenPatternWalk walk{lexicon, list, mark, smallCaps != 0, pattern, {}, {}};
        countLetters(walk.rack, pattern.characters.get());
        walk.prepare();
        forgetRunSummaries();
        RunSummary summary;
        walk.budget = takeWork();
        if (top != 0)
            walk.walk(top, 0, summary);
        returnWork(walk.budget);
    } else {
        PatternWalk walk{lexicon, list, mark, smallCaps != 0, pattern, {}, {}};
        countLetters(walk.rack, pattern.characters.get());
        walk.budget = takeWork();
        if (top != 0)
            walk.walk(top, 0);
        returnWork(walk.budget);
    }
    return endSearchWork(list, mark);
}

} // namespace tessaro
