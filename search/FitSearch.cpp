// Fit search: one walk down the word graph that carries the board pattern's
// automaton state and the rack together, and leaves a branch as soon as the
// pattern cannot match along it or the rack cannot supply its letter.
#include "search/FitSearch.h"

#include "lexicon/WordGraph.h"
#include "search/ExpressionAutomaton.h"
#include "search/PatternMatcher.h"
#include "search/SearchWork.h"
#include "search/Searches.h"

#include <algorithm>
#include <array>
#include <bit>
#include <vector>

namespace tessaro {
namespace {

constexpr int SetBytes = 16;
constexpr int Letters = 26;

bool isUpper(unsigned char c) { return c >= 'A' && c <= 'Z'; }

// One letter-taking piece of a board pattern: a board letter, one rack tile
// from a set of letters ("?" and sets), or any run of them ("*", and "+").
struct FitToken {
    enum class Kind : std::uint8_t { Board, One, Many } kind;
    std::uint32_t letters;
};

// Without alternatives or repeated board letters, every way the pattern
// matches a word puts each board letter on exactly one of the word's letters:
// the rack then supplies the word's letters less the board's, whichever way
// it matched, and a letter can take a board letter first, a rack tile after.
struct FitPattern {
    std::vector<FitToken> tokens;
    std::array<std::int32_t, Letters> board{};
    int boardLetters = 0;
};

std::uint32_t setLetters(const std::uint8_t* bytes)
{
    std::uint32_t letters = 0;
    for (unsigned char c = 'A'; c <= 'Z'; ++c)
        if ((bytes[c / 8] >> (c % 8)) & 1u)
            letters |= std::uint32_t(1) << (c - 'A');
    return letters;
}

constexpr std::uint32_t AllLetters = (std::uint32_t(1) << Letters) - 1;

// Reads a letter operand (a character, any, a set) at pc; false for anything else.
bool readOperand(std::span<const std::uint8_t> program, std::size_t& pc, FitToken& token)
{
    std::uint8_t op = program[pc];
    if (op == OpChar && pc + 1 < program.size()) {
        unsigned char c = program[pc + 1];
        token = {FitToken::Kind::Board, isUpper(c) ? std::uint32_t(1) << (c - 'A') : 0};
        pc += 2;
        return true;
    }
    if (op == OpAny) {
        token = {FitToken::Kind::One, AllLetters};
        pc += 1;
        return true;
    }
    if (op == OpSet && pc + SetBytes < program.size()) {
        token = {FitToken::Kind::One, setLetters(&program[pc + 1])};
        pc += 1 + SetBytes;
        return true;
    }
    return false;
}

// The pattern's pieces from its compiled program: anchored at both ends, and
// nothing that hides which squares the board fills.
bool readProgram(std::span<const std::uint8_t> program, FitPattern& pattern)
{
    if (program.empty() || program[0] != OpSubjectStart)
        return false;
    for (std::size_t pc = 1; pc < program.size();) {
        std::uint8_t op = program[pc];
        FitToken token{};
        if (op == OpStop)
            return pc + 1 == program.size();
        if (op == OpSubjectEnd) {
            if (pc + 1 >= program.size() || program[pc + 1] != OpStop)
                return false;
            ++pc;
            continue;
        }
        if (op == OpRepeat) {
            ++pc;
            if (pc >= program.size() || !readOperand(program, pc, token) || token.kind == FitToken::Kind::Board
                || pc >= program.size() || program[pc] != OpStop)
                return false;
            ++pc;
            token.kind = FitToken::Kind::Many;
        } else if (!readOperand(program, pc, token)) {
            return false;
        } else if (token.kind == FitToken::Kind::Board && token.letters != 0) {
            ++pattern.board[std::size_t(std::countr_zero(token.letters))];
            ++pattern.boardLetters;
        }
        pattern.tokens.push_back(token);
    }
    return false;
}

// A "+" after "*" or after another "+". The matcher takes it as the repeat
// it follows (a repeat of a repeat changes nothing), so the program cannot
// show it; the text does. Read after the pattern compiled, so every set in it
// has its "]".
bool repeatsARepeat(const char* board)
{
    char last = '\0';
    for (std::size_t at = 0; board[at] != '\0'; ++at) {
        char c = board[at];
        if (c == '[') {
            std::size_t k = setEnd(board, at);
            if (board[k] == '\0')
                return false;
            at = k;
            last = ']';
        } else if (c == '\\' && board[at + 1] != '\0') {
            ++at;
            last = '\\';
        } else if (c == '+' && (last == '*' || last == '+')) {
            return true;
        } else {
            last = c;
        }
    }
    return false;
}

// Compiles the board pattern; leaves its program in the matcher's buffer.
const char* readFitPattern(const char* board, FitPattern& pattern)
{
    if (const char* fault = compilePattern(patternToExpression(board).get()))
        return fault;
    if (repeatsARepeat(board))
        return MsgFitUnsupported;
    return readProgram(compiledProgram(), pattern) ? nullptr : MsgFitUnsupported;
}

struct FitRack {
    std::array<std::int32_t, Letters> own{};
    std::int32_t blanks = 0;
    std::int32_t tiles = 0;
};

// Letters and blanks; any other character is a tile no square takes.
FitRack readRack(const char* text)
{
    FitRack rack;
    for (; *text != '\0'; ++text) {
        auto c = static_cast<unsigned char>(*text);
        if (isUpper(c))
            ++rack.own[std::size_t(c - 'A')];
        else if (c == '?')
            ++rack.blanks;
        else
            continue;
        ++rack.tiles;
    }
    return rack;
}

// How a found word shows with small caps: one way the pattern matches it
// decides which letters are the board's, and of the rest each letter takes
// its own tiles first, left to right, and blanks after.
void showBlanks(const FitPattern& pattern, const FitRack& rack, char* word, int length)
{
    std::size_t count = pattern.tokens.size();
    std::vector<std::vector<bool>> reach(count + 1, std::vector<bool>(std::size_t(length) + 1, false));
    reach[count][std::size_t(length)] = true;
    auto takes = [&](std::size_t j, int i) {
        return i < length && (pattern.tokens[j].letters & (std::uint32_t(1) << (word[i] - 'A'))) != 0;
    };
    for (std::size_t j = count; j-- > 0;) {
        for (int i = length; i >= 0; --i) {
            bool many = pattern.tokens[j].kind == FitToken::Kind::Many;
            reach[j][std::size_t(i)] = many ? reach[j + 1][std::size_t(i)] || (takes(j, i) && reach[j][std::size_t(i) + 1])
                                            : takes(j, i) && reach[j + 1][std::size_t(i) + 1];
        }
    }
    std::array<std::int32_t, Letters> own = rack.own;
    std::size_t j = 0;
    for (int i = 0; i < length;) {
        const FitToken& token = pattern.tokens[j];
        if (token.kind == FitToken::Kind::Many && reach[j + 1][std::size_t(i)]) {
            ++j;
            continue;
        }
        std::size_t letter = std::size_t(word[i] - 'A');
        if (token.kind != FitToken::Kind::Board && own[letter]-- <= 0)
            word[i] = char(word[i] + ('a' - 'A'));
        if (token.kind != FitToken::Kind::Many)
            ++j;
        ++i;
    }
}

struct FitWalk {
    const Lexicon& lexicon;
    ResultList& list;
    const FitPattern& pattern;
    const FitRack& tiles;
    const SearchConditions& conditions;
    ExpressionAutomaton& automaton;
    bool smallCaps;
    std::array<std::int32_t, Letters> board{}; // board letters not yet placed
    FitRack rack{};                             // tiles still on the rack
    int maxDepth = 0;
    char word[WordBufferSize] = {};
    WalkBudget budget{};

    // A new automaton transition spends from the search's budget itself.
    std::int32_t next(std::int32_t state, unsigned char letter)
    {
        return nextState(automaton, state, letter, budget);
    }

    enum class Source : std::uint8_t { None, Board, Own, Blank };

    Source take(std::size_t k)
    {
        if (board[k] > 0) {
            --board[k];
            return Source::Board;
        }
        if (rack.own[k] > 0) {
            --rack.own[k];
            --rack.tiles;
            return Source::Own;
        }
        if (rack.blanks > 0) {
            --rack.blanks;
            --rack.tiles;
            return Source::Blank;
        }
        return Source::None;
    }

    void putBack(std::size_t k, Source source)
    {
        if (source == Source::Board) {
            ++board[k];
            return;
        }
        ++rack.tiles;
        ++(source == Source::Own ? rack.own[k] : rack.blanks);
    }

    void keep(int length)
    {
        word[length] = '\0';
        if (rack.tiles == tiles.tiles || !meetsConditions(conditions, word))
            return; // a word must take at least one rack tile
        if (!smallCaps || rack.blanks == tiles.blanks) {
            addWord(list, word);
            return;
        }
        char shown[WordBufferSize];
        for (int k = 0; k <= length; ++k)
            shown[k] = word[k];
        showBlanks(pattern, tiles, shown, length);
        addWord(list, shown);
    }

    void walk(std::uint32_t i, int depth, std::int32_t state)
    {
        if (depth >= maxDepth)
            return;
        for (;; ++i) {
            const Node node = lexicon.nodes[i];
            if (!visitNode(budget))
                return;
            unsigned char letter = node.letter();
            if (isUpper(letter) && letterAllowed(conditions, letter)) {
                std::int32_t after = next(state, letter);
                Source source = after == ExpressionAutomaton::Dead ? Source::None : take(std::size_t(letter - 'A'));
                if (source != Source::None) {
                    word[depth] = char(letter);
                    if (node.endsWord() && automaton.accepts(after))
                        keep(depth + 1);
                    if (node.childIndex() != 0 && automaton.canGoOn(after))
                        walk(node.childIndex(), depth + 1, after);
                    putBack(std::size_t(letter - 'A'), source);
                }
            }
            if (node.lastInRun())
                break;
        }
    }
};

} // namespace

const char* fitPatternFault(const char* board)
{
    FitPattern pattern;
    if (const char* fault = readFitPattern(board, pattern))
        return fault;
    ExpressionAutomaton automaton;
    return automaton.build(compiledProgram()) ? nullptr : MsgTooComplex;
}

std::int32_t searchFit(const Lexicon& lexicon, const char* rackText, const char* board, ResultList& list,
                       int smallCaps, const SearchConditions& conditions)
{
    if (lexicon.nodeCount < 2)
        return 0;
    SearchMark mark = beginSearchWork(list);
    FitPattern pattern;
    ExpressionAutomaton automaton;
    FitRack tiles = readRack(rackText);
    std::uint32_t top = topLevelRun(lexicon);
    if (readFitPattern(board, pattern) != nullptr || tiles.tiles == 0 || top == 0)
        return endSearchWork(list, mark);
    if (!automaton.build(compiledProgram())) { // more pieces than the automaton holds
        endSearchWork(list, mark);
        return SearchRefused;
    }
    FitWalk walk{lexicon, list, pattern, tiles, conditions, automaton, smallCaps != 0};
    walk.board = pattern.board;
    walk.rack = tiles;
    // A word holds the board's letters and the rack's tiles at most.
    walk.maxDepth = std::min(depthLimit(conditions), pattern.boardLetters + tiles.tiles);
    walk.budget = takeWork();
    if (automaton.canGoOn(automaton.start()))
        walk.walk(top, 0, automaton.start());
    returnWork(walk.budget);
    return endSearchWork(list, mark);
}

} // namespace tessaro
