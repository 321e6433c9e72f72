// Anagram search: a rack of letters and blanks that must all be used, or, with
// a "*", an open pattern whose letters a word must contain.
#include "search/AnagramSearch.h"

#include "lexicon/WordGraph.h"
#include "search/LetterRack.h"
#include "results/ListCounting.h"
#include "search/speed/BranchCounts.h"
#include "search/speed/BranchSummaries.h"
#include "search/SearchWork.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace tessaro {
namespace {

// From this many blanks on, an exact rack's walk is worth the summaries' sweep.
constexpr int RackBlanksForSummaries = 2;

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
    SearchConditions conditions{};
    // With blanks the letters steer the walk little: there it passes over
    // every node whose words lack a letter whose own tile is still on the
    // rack, or are too short for the tiles left (BranchSummaries.h).
    const BranchSummary* branches = nullptr;
    std::uint32_t needed = 0; // the letters whose own tiles are still on the rack

    void start(std::uint32_t top, int length)
    {
        for (int letter = 'A'; letter <= 'Z'; ++letter)
            if (rack.counts[letter] > 0)
                needed |= summaryLetterBit(std::uint8_t(letter));
        walk(top, 0, length);
    }

    bool mayHoldWord(std::uint32_t i, int remaining) const
    {
        if (branches == nullptr)
            return true;
        BranchSummary branch = branches[i];
        return (needed & ~branch.letters()) == 0 && int(branch.height()) >= remaining;
    }

    void walk(std::uint32_t i, int depth, int remaining)
    {
        if (depth >= MaxWordLength)
            return;
        for (;; ++i) {
            const Node& node = lexicon.nodes[i];
            if (!visitNode(budget))
                return;
            int slot = letterAllowed(conditions, node.letter()) && mayHoldWord(i, remaining)
                           ? takeTile(rack, node.letter()) : NoTile;
            if (slot != NoTile) {
                // The letter's last own tile leaves the letters still needed.
                std::uint32_t used = slot == node.letter() && rack.counts[slot] == 0 ? summaryLetterBit(node.letter()) : 0;
                needed &= ~used;
                word[depth] = shownLetter(node.letter(), slot != node.letter(), smallCaps);
                if (remaining == 1) {
                    if (node.endsWord()) {
                        word[depth + 1] = '\0';
                        if (meetsConditions(conditions, word))
                            addWord(list, word);
                    }
                } else if (node.childIndex() != 0) {
                    walk(node.childIndex(), depth + 1, remaining - 1);
                }
                needed |= used;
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
    SearchConditions conditions{};
    int maxDepth = MaxWordLength;

    bool accepts(int length) const
    {
        if (length < pattern.requiredLength)
            return false;
        return pattern.exact ? length == pattern.requiredLength : rack.total == 0;
    }

    void walk(std::uint32_t i, int depth)
    {
        if (depth >= maxDepth || (pattern.exact && depth >= pattern.requiredLength))
            return;
        for (;; ++i) {
            const Node& node = lexicon.nodes[i];
            if (!visitNode(budget))
                return;
            if (!letterAllowed(conditions, node.letter())) {
                if (node.lastInRun())
                    break;
                continue;
            }
            int slot = takeTile(rack, node.letter());
            if (slot != NoTile || !pattern.exact) {
                bool extra = slot == NoTile;
                // Only a letter's own tile shows it as a capital: a blank's
                // letter and the "*"'s are both wild.
                shown[depth] = shownLetter(node.letter(), slot != node.letter(), smallCaps);
                if (node.endsWord() && accepts(depth + 1)) {
                    shown[depth + 1] = '\0';
                    if (meetsConditions(conditions, shown))
                        addWord(list, shown);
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

// The walk for open patterns: the same words as PatternWalk, but it passes
// over every node whose words cannot take the rack (BranchSummaries): they
// lack a letter still needed, or the longest is too short for the tiles left.
// Such a node gives no word, so passing it over changes nothing.
// It runs once for every node it reads, so it keeps its own stack, with the
// rack's totals in it, takes a tile without a branch on the outcome, and keeps
// the letters of the word so far as 16-bit values, whose stores the compiler
// knows cannot change the rack's counts.
struct OpenPatternWalk {
    const Lexicon& lexicon;
    ResultList& list;
    SearchMark mark;
    bool smallCaps;
    const AnagramPattern& pattern;
    LetterRack rack;
    const BranchSummary* branches = nullptr;
    std::array<std::int32_t, 256> own{}; // a letter's own tiles still on the rack
    std::array<std::uint32_t, 256> bitOf{};
    std::array<std::uint16_t, 256> wildShown{}; // how a letter a blank or the "*" supplies shows
    std::array<std::uint16_t, WordBufferSize> path{}; // the word so far, as it shows
    WalkBudget budget{};
    // Used when a search has worked them out: the few branches a used-up rack
    // leaves to count cost less to read than a sweep of the whole graph.
    const std::uint32_t* runCounts = nullptr;

    // With every tile placed, each word through the node matches: a list that
    // only counts takes their number at once. False when it must walk them.
    bool countedWhole(std::uint32_t node)
    {
        if (runCounts == nullptr || !onlyCounting(list))
            return false;
        std::uint32_t words = wordsThrough(lexicon, runCounts, node);
        if (words == UnknownWordCount)
            return false;
        countPastLimit(list, words);
        return true;
    }

    // Where the walk stands in a run: the rack it was reached with, the nodes
    // of the run still to walk, and the node it is below.
    struct Frame {
        std::uint32_t run;      // the run's first node
        std::uint32_t waiting;  // bit k: node run + k, whose words can take the rack, not walked yet
        std::int32_t total;     // every tile on the rack
        std::uint32_t needed;   // the letters of those tiles, blanks aside
        std::int32_t blanks;
        std::uint32_t node;     // the node walked last
        std::int32_t ownTaken;  // 1 while the walk is below a node that took its own tile
    };
    // Letters ascend in a run, so a run a walk reaches holds at most 26 nodes.
    static constexpr std::uint32_t MaxRunNodes = 32;
    static constexpr std::uint32_t RunChunk = 4;
    std::array<Frame, MaxWordLength> frames{};

    // Whether a branch's words can take the rack: they hold every letter still
    // needed, and the longest is as long as the tiles left. Height and letters
    // share the summary's word, so the length test compares whole words.
    // Both tests always, joined without a branch: the answers follow no pattern.
    struct RackTest {
        std::uint32_t needed;
        std::uint64_t tilesAsHeight;
        explicit RackTest(const Frame& rack)
            : needed(rack.needed), tilesAsHeight(std::uint64_t(rack.total) << BranchSummary::HeightShift) {}
        bool fits(BranchSummary branch) const
        {
            return ((needed & ~branch.bits) == 0) & (std::uint64_t(branch.bits) >= tilesAsHeight);
        }
    };

    // Lays the rack out with takeTile's rules (a letter takes its own tile
    // first, then a blank; a byte of 128 or more has none of its own) and
    // walks from the top-level run.
    void start()
    {
        std::uint32_t needed = 0;
        for (int slot = 0; slot < RackSlots; ++slot) {
            if (rack.counts[slot] == 0 || slot == BlankSlot)
                continue;
            std::uint32_t bit = summaryLetterBit(std::uint8_t(slot));
            if (bit == 0)
                return; // a tile no node takes (no word holds a byte outside A to Z) is never used up
            needed |= bit;
            own[std::size_t(slot)] = rack.counts[slot];
        }
        for (int letter = 0; letter < 256; ++letter) {
            bitOf[std::size_t(letter)] = summaryLetterBit(std::uint8_t(letter));
            wildShown[std::size_t(letter)] = std::uint8_t(shownLetter(std::uint8_t(letter), true, smallCaps));
        }
        std::uint32_t top = topLevelRun(lexicon);
        if (top != 0)
            walk(Frame{top, 0, rack.total, needed, rack.counts[BlankSlot], top, 0});
    }

    void keep(int length)
    {
        char word[WordBufferSize];
        for (int k = 0; k < length; ++k)
            word[k] = char(path[std::size_t(k)]);
        word[length] = '\0';
        addWord(list, word);
    }

    // Reads the frame's run and marks the nodes whose words can take its
    // rack, so that the walk then goes from one to the next without asking
    // node by node; false when the walk must stop. Most runs are short, so it
    // reads them four nodes at a time, past the run's end if need be, and
    // finds the end from the four last-in-run bits: a loop that stopped at the
    // end would be mispredicted at nearly every run.
    [[gnu::always_inline]] bool reach(Frame& frame)
    {
        const RackTest test(frame);
        std::uint32_t waiting = 0;
        for (std::uint32_t k = 0; k < MaxRunNodes; k += RunChunk) {
            std::uint32_t first = frame.run + k;
            if (first + RunChunk > lexicon.nodeCount) [[unlikely]]
                return reachOneByOne(frame, test, k, waiting);
            std::uint32_t fitting = 0, ends = 0;
#pragma GCC unroll 4
            for (std::uint32_t j = 0; j < RunChunk; ++j) {
                fitting |= std::uint32_t(test.fits(branches[first + j])) << j;
                ends |= std::uint32_t(lexicon.nodes[first + j].lastInRun()) << j;
            }
            if (ends != 0) [[likely]] {
                std::uint32_t length = std::uint32_t(std::countr_zero(ends)) + 1;
                frame.waiting = waiting | (fitting & ((1u << length) - 1)) << k;
                return visitNodes(budget, length);
            }
            waiting |= fitting << k;
            if (!visitNodes(budget, RunChunk))
                return false;
        }
        frame.waiting = waiting;
        return true;
    }

    // The same near the array's end, where four nodes would reach past it.
    bool reachOneByOne(Frame& frame, const RackTest& test, std::uint32_t k, std::uint32_t waiting)
    {
        for (; k < MaxRunNodes; ++k) {
            if (!visitNode(budget))
                return false;
            waiting |= std::uint32_t(test.fits(branches[frame.run + k])) << k;
            if (lexicon.nodes[frame.run + k].lastInRun())
                break;
        }
        frame.waiting = waiting;
        return true;
    }

    // Depth first, without a call a step. Every tile is on a letter of the
    // word when the total reaches 0, so the word is then long enough.
    void walk(Frame top)
    {
        int depth = 0;
        frames[0] = top;
        if (!reach(frames[0]))
            return;
        for (;;) {
            Frame& at = frames[std::size_t(depth)];
            if (at.waiting == 0) {
                if (depth == 0)
                    return;
                Frame& parent = frames[std::size_t(--depth)];
                own[lexicon.nodes[parent.node].letter()] += parent.ownTaken;
                continue;
            }
            at.node = at.run + std::uint32_t(std::countr_zero(at.waiting));
            at.waiting &= at.waiting - 1;
            const Node here = lexicon.nodes[at.node];
            std::size_t letter = here.letter();
            std::int32_t ownTile = own[letter] > 0;
            std::int32_t blankTile = (ownTile ^ 1) & std::int32_t(at.blanks > 0);
            std::int32_t tileTaken = ownTile | blankTile;
            std::int32_t totalBelow = at.total - tileTaken;
            std::uint32_t lastOfLetter = -std::uint32_t(ownTile & std::int32_t(own[letter] == 1));
            std::uint32_t neededBelow = at.needed & ~(bitOf[letter] & lastOfLetter);
            // Picked by mask: whether a letter took its own tile follows no
            // pattern. A blank's letter shows as the "*"'s do.
            path[std::size_t(depth)] = std::uint16_t(wildShown[letter] ^ ((wildShown[letter] ^ letter) & -ownTile));
            if (totalBelow == 0 && countedWhole(at.node))
                continue;
            if (totalBelow == 0 && here.endsWord())
                keep(depth + 1);
            std::uint32_t child = here.childIndex();
            if (child != 0 && depth + 1 < MaxWordLength) {
                own[letter] -= ownTile;
                at.ownTaken = ownTile;
                Frame& below = frames[std::size_t(++depth)];
                below.run = child;
                below.total = totalBelow;
                below.needed = neededBelow;
                below.blanks = at.blanks - blankTile;
                if (!reach(below))
                    return;
            }
        }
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

    if (pattern.exact && length > pattern.requiredLength)
        return 0;
    // First to last, so that a letter takes its own tiles at its first places
    // and a blank or the "*" the later ones; only its own tile shows it as a
    // capital.
    for (std::int32_t k = 0; k < length; ++k) {
        auto letter = static_cast<unsigned char>(word[k]);
        int slot = takeTile(rack, letter);
        if (slot == NoTile && pattern.exact)
            return 0;
        if (slot != letter)
            shown[k] = shownLetter(letter, true, smallCaps);
    }
    return rack.total == 0 ? 1 : 0;
}

std::int32_t searchAnagram(const Lexicon& lexicon, const char* text, ResultList& list, int smallCaps,
                           const SearchConditions& conditions)
{
    if (lexicon.nodeCount < 2)
        return 0;
    SearchMark mark = beginSearchWork(list);
    std::uint32_t top = topLevelRun(lexicon);
    if (isRack(text)) {
        RackWalk walk{lexicon, list, mark, smallCaps != 0, {}, {}};
        countLetters(walk.rack, text);
        walk.conditions = conditions;
        int length = static_cast<int>(std::strlen(text));
        // One blank leaves the letters enough to steer by: the summaries are
        // worked out for two or more, and used whenever they are at hand.
        walk.branches = walk.rack.counts[BlankSlot] >= RackBlanksForSummaries ? branchSummaries(lexicon)
                                                                             : readyBranchSummaries(lexicon);
        walk.budget = takeWork();
        if (top != 0 && length > 0)
            walk.start(top, length);
        returnWork(walk.budget);
    } else if (AnagramPattern pattern(text);
               !pattern.exact && !anyConditions(conditions) && branchSummaries(lexicon) != nullptr) {
        OpenPatternWalk walk{lexicon, list, mark, smallCaps != 0, pattern, {}};
        countLetters(walk.rack, pattern.characters.get());
        walk.branches = branchSummaries(lexicon);
        walk.runCounts = readyRunWordCounts(lexicon);
        walk.budget = takeWork();
        walk.start();
        returnWork(walk.budget);
    } else { // an exact pattern, an open one under conditions, or without the memory for summaries
        PatternWalk walk{lexicon, list, mark, smallCaps != 0, pattern, {}, {}};
        countLetters(walk.rack, pattern.characters.get());
        walk.conditions = conditions;
        walk.maxDepth = depthLimit(conditions);
        walk.budget = takeWork();
        if (top != 0)
            walk.walk(top, 0);
        returnWork(walk.budget);
    }
    return endSearchWork(list, mark);
}

} // namespace tessaro
