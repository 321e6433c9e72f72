// Pattern search. Letters and "?" take a fixed-length walk, letters and a final
// "*" list a subtree; everything else becomes an anchored expression that is
// matched against the words below the input's leading letters.
#include "lexicon/WordGraph.h"
#include "results/ListCounting.h"
#include "search/speed/BranchCounts.h"
#include "search/speed/BranchSummaries.h"
#include "search/speed/CountMemo.h"
#include "search/speed/DeadEnds.h"
#include "search/ExpressionAutomaton.h"
#include "search/ExpressionRewrite.h"
#include "search/speed/LevelCounts.h"
#include "search/speed/PathCounts.h"
#include "search/PatternMatcher.h"
#include "search/SearchWork.h"
#include "search/Searches.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace tessaro {
namespace {

// Room for more letters than any word has, so a walk never writes past it.
constexpr int PatternWordBufferSize = 68;

bool isLetter(char c) { return c >= 'A' && c <= 'Z'; }

bool isFixedLength(const char* text)
{
    for (; *text != '\0'; ++text)
        if (!isLetter(*text) && *text != '?')
            return false;
    return true;
}

// Letters and nothing else, at least one.
bool isWord(const char* text)
{
    if (*text == '\0')
        return false;
    for (; *text != '\0'; ++text)
        if (!isLetter(*text))
            return false;
    return true;
}

bool isPrefix(const char* text, std::size_t length)
{
    if (length < 2 || text[length - 1] != '*')
        return false;
    for (std::size_t k = 0; k + 1 < length; ++k)
        if (!isLetter(text[k]))
            return false;
    return true;
}

struct PatternWalk {
    const Lexicon& lexicon;
    ResultList& list;
    SearchMark mark;
    char word[PatternWordBufferSize] = {};
    // Set for a walk from the top-level run, which meets most of the graph,
    // when the pattern needs some letter or length: there the summaries are
    // worth working out, and the walk passes over every node whose words
    // cannot take what the pattern still needs.
    const BranchSummary* branches = nullptr;
    WalkBudget budget{};
    SearchConditions conditions{};
    int maxDepth = MaxWordLength; // no word under the conditions is longer
    // Past a full list the walk only counts; with no conditions to test a
    // word by, a branch's count then stands for its words (BranchCounts.h).
    bool countWhole = false;
    const std::uint32_t* runCounts = nullptr;
    // Per automaton state: 0 not asked yet, 1 every word going on from it
    // matches, 2 not.
    std::vector<std::uint8_t> takesAll{};
    // For a pattern that fixes only the ending's letters ("*ING"), those
    // letters: past a full list, the words left are counted at once from the
    // ways down to each node where the ending can start (PathCounts.h),
    // rather than by walking every branch that might hold one.
    const char* ending = nullptr;
    int endingLength = 0;
    bool countedAll = false;
    // Past a full list, a fixed-length walk leaves the run tails it has not
    // read for one count by letter position at the end (LevelCounts.h);
    // without room for that count's tables it counts each tail as it goes.
    std::vector<UnreadTail> unreadTails{};
    enum class ByLevel { Unasked, Yes, No } byLevel = ByLevel::Unasked;

    bool countsByLevel()
    {
        if (byLevel == ByLevel::Unasked)
            byLevel = canCountByLevel() ? ByLevel::Yes : ByLevel::No;
        return byLevel == ByLevel::Yes;
    }

    bool visit() { return visitNode(budget); }

    bool counting() const { return countWhole && onlyCounting(list); }

    // The words of the run tail from node i on, read at the cost of one node;
    // false when they are not known.
    bool countTail(std::uint32_t i)
    {
        if (runCounts == nullptr)
            runCounts = runWordCounts(lexicon);
        if (runCounts == nullptr || runCounts[i] == UnknownWordCount || !visit())
            return false;
        countPastLimit(list, runCounts[i]);
        return true;
    }

    void keep(const char* w)
    {
        if (meetsConditions(conditions, w))
            addWord(list, w);
    }

    // A branch through a letter the conditions exclude holds no word for them.
    bool passOver(const Node& node) const { return !letterAllowed(conditions, node.letter()); }

    // The matcher and a new automaton transition spend from the search's
    // budget itself, so the walk hands its share back around them.
    bool matches(const char* w)
    {
        returnWork(budget);
        bool matched = matchPattern(w) != 0;
        budget = takeWork();
        return matched;
    }

    std::int32_t next(ExpressionAutomaton& automaton, std::int32_t state, unsigned char letter)
    {
        return nextState(automaton, state, letter, budget);
    }

    void fixedLength(const char* text, int length, std::uint32_t i, int depth)
    {
        if (depth >= MaxWordLength)
            return;
        for (std::uint32_t first = i;; ++i) {
            if (counting()) {
                if (countsByLevel())
                    unreadTails.push_back(UnreadTail{i, depth});
                else
                    countPastLimit(list, countFixed(text, length, i, depth, i == first));
                return;
            }
            const Node& node = lexicon.nodes[i];
            if (!visit())
                return;
            if ((text[depth] == '?' || static_cast<unsigned char>(text[depth]) == node.letter()) && !passOver(node)) {
                word[depth] = char(node.letter());
                if (depth == length - 1) {
                    if (node.endsWord()) {
                        word[depth + 1] = '\0';
                        keep(word);
                    }
                } else if (node.childIndex() != 0) {
                    fixedLength(text, length, node.childIndex(), depth + 1);
                }
            }
            if (node.lastInRun())
                break;
        }
    }

    // The words of fixedLength's run tail from node i on, each whole run
    // counted once a depth.
    std::uint64_t countFixed(const char* text, int length, std::uint32_t i, int depth, bool wholeRun)
    {
        std::uint64_t words = 0;
        if (depth >= MaxWordLength || (wholeRun && rememberedCount(i, std::uint64_t(depth), words)))
            return words;
        for (std::uint32_t at = i;; ++at) {
            const Node& node = lexicon.nodes[at];
            if (!visit())
                return words;
            if (text[depth] == '?' || static_cast<unsigned char>(text[depth]) == node.letter()) {
                if (depth == length - 1)
                    words += node.endsWord() ? 1 : 0;
                else if (node.childIndex() != 0)
                    words += countFixed(text, length, node.childIndex(), depth + 1, true);
            }
            if (node.lastInRun())
                break;
        }
        if (wholeRun && !budget.over)
            rememberCount(i, std::uint64_t(depth), words);
        return words;
    }

    // Follows the leading letters into the word buffer. Answers the last node
    // walked, nullptr when the graph does not hold them; `depth` becomes their count.
    const Node* followLetters(const char* letters, std::size_t count, int& depth)
    {
        const Node* last = nullptr;
        std::uint32_t i = topLevelRun(lexicon);
        for (depth = 0; std::size_t(depth) < count; ++depth) {
            if (i == 0 || depth >= MaxWordLength || !visit())
                return nullptr;
            while (lexicon.nodes[i].letter() != static_cast<unsigned char>(letters[depth])) {
                if (lexicon.nodes[i].lastInRun() || !visit())
                    return nullptr;
                ++i;
            }
            last = &lexicon.nodes[i];
            word[depth] = letters[depth];
            i = last->childIndex();
        }
        return last;
    }

    // Every word below a run, each before its extensions, handed to handle().
    template <typename Handle>
    void listBelow(std::uint32_t i, int depth, Handle& handle)
    {
        if (depth >= maxDepth)
            return;
        for (;; ++i) {
            if (counting() && countTail(i))
                return;
            const Node& node = lexicon.nodes[i];
            if (!visit())
                return;
            if (passOver(node)) {
                if (node.lastInRun())
                    break;
                continue;
            }
            word[depth] = char(node.letter());
            if (node.endsWord()) {
                word[depth + 1] = '\0';
                handle(word);
            }
            if (node.childIndex() != 0)
                listBelow(node.childIndex(), depth + 1, handle);
            if (node.lastInRun())
                break;
        }
    }

    template <typename Handle>
    void handleFrom(const Node* last, int depth, Handle& handle)
    {
        if (last != nullptr && last->endsWord()) {
            word[depth] = '\0';
            handle(word);
        }
        std::uint32_t below = last != nullptr ? last->childIndex() : topLevelRun(lexicon);
        if (below != 0)
            listBelow(below, depth, handle);
    }

    void prefix(const char* text, std::size_t length)
    {
        int depth = 0;
        const Node* last = followLetters(text, length - 1, depth);
        if (last == nullptr)
            return;
        auto add = [this](const char* w) { keep(w); };
        countWhole = !anyConditions(conditions);
        handleFrom(last, depth, add);
    }

    void expression(const char* text)
    {
        std::size_t leading = 0;
        while (isLetter(text[leading]))
            ++leading;
        int depth = 0;
        const Node* last = followLetters(text, leading, depth);
        if (leading > 0 && last == nullptr)
            return;
        std::unique_ptr<char[]> compiled = patternToExpression(text);
        if (compilePattern(compiled.get()) != nullptr)
            return;
        // Only whether a word matches is read here, so a back-reference
        // pattern is matched in its cheapest known spelling of the same words
        // (ExpressionRewrite.h). Should that spelling ever fail to compile,
        // the pattern as written is matched instead.
        std::string cheaper = cheaperExpression(compiled.get());
        if (cheaper != compiled.get() && compilePattern(cheaper.c_str()) != nullptr)
            compilePattern(compiled.get());
        ExpressionAutomaton automaton;
        if (automaton.build(compiledProgram())) {
            countWhole = !anyConditions(conditions);
            if (countWhole && text[0] == '*' && isWord(text + 1)) {
                ending = text + 1;
                endingLength = int(std::strlen(ending));
            }
            followAutomaton(automaton, last, depth, false);
            return;
        }
        // Back-references: the automaton narrows the words, the matcher decides.
        if (automaton.build(compiledProgram(), true)) {
            followAutomaton(automaton, last, depth, true);
            return;
        }
        auto test = [this](const char* w) {
            if (matches(w))
                keep(w);
        };
        handleFrom(last, depth, test);
    }

    void offer(bool confirm)
    {
        if (!confirm || matches(word))
            keep(word);
    }

    // The same words as testing each one below the leading letters, found by
    // carrying the automaton's state down the walk and leaving dead branches.
    void followAutomaton(ExpressionAutomaton& automaton, const Node* last, int depth, bool confirm)
    {
        std::int32_t state = automaton.start();
        for (int d = 0; d < depth && state != ExpressionAutomaton::Dead; ++d)
            state = next(automaton, state, static_cast<unsigned char>(word[d]));
        if (state == ExpressionAutomaton::Dead)
            return;
        if (last != nullptr && last->endsWord() && automaton.accepts(state)) {
            word[depth] = '\0';
            offer(confirm);
        }
        std::uint32_t below = last != nullptr ? last->childIndex() : topLevelRun(lexicon);
        if (depth == 0 && (automaton.lettersNeeded(state) != 0 || automaton.lengthNeeded(state) > 1))
            branches = branchSummaries(lexicon);
        if (below != 0 && automaton.canGoOn(state))
            walkAutomaton(automaton, below, depth, state, confirm);
    }

    // Whether the words through node i hold the letters, and the length, that
    // every word going on from the state to a match still needs.
    bool mayHoldMatch(const ExpressionAutomaton& automaton, std::uint32_t i, std::int32_t state) const
    {
        if (branches == nullptr)
            return true;
        BranchSummary branch = branches[i];
        return (automaton.lettersNeeded(state) & ~branch.letters()) == 0
            && automaton.lengthNeeded(state) <= branch.height();
    }

    // Whether every word going on from the state matches: it accepts, and so
    // does every state a letter leads to, each leading back to itself.
    bool takesEverything(ExpressionAutomaton& automaton, std::int32_t state)
    {
        if (std::size_t(state) >= takesAll.size())
            takesAll.resize(std::size_t(state) + 1, 0);
        if (takesAll[std::size_t(state)] == 0)
            takesAll[std::size_t(state)] = loopsAccepting(automaton, state, true) ? 1 : 2;
        return takesAll[std::size_t(state)] == 1;
    }

    bool loopsAccepting(ExpressionAutomaton& automaton, std::int32_t state, bool oneStepMore)
    {
        if (!automaton.accepts(state))
            return false;
        for (unsigned char letter = 'A'; letter <= 'Z'; ++letter) {
            std::int32_t after = next(automaton, state, letter);
            if (after == ExpressionAutomaton::Dead)
                return false;
            if (after != state && !(oneStepMore && loopsAccepting(automaton, after, false)))
                return false;
        }
        return true;
    }

    // The words of the run tail from node i on, reached in the state, for a
    // list that only counts: a tail whose every word matches is counted at
    // once, and each whole run is walked once a state.
    std::uint64_t countAutomaton(ExpressionAutomaton& automaton, std::uint32_t i, std::int32_t state, bool wholeRun)
    {
        std::uint64_t words = 0;
        if (takesEverything(automaton, state)) {
            if (runCounts == nullptr)
                runCounts = runWordCounts(lexicon);
            if (runCounts != nullptr && runCounts[i] != UnknownWordCount && visit())
                return runCounts[i];
        }
        if (wholeRun && rememberedCount(i, std::uint64_t(state), words))
            return words;
        for (std::uint32_t at = i;; ++at) {
            const Node here = lexicon.nodes[at];
            if (!visit())
                return words;
            if (mayHoldMatch(automaton, at, state)) {
                std::int32_t step = next(automaton, state, here.letter());
                if (step != ExpressionAutomaton::Dead) {
                    if (automaton.accepts(step) && here.endsWord())
                        ++words;
                    if (automaton.canGoOn(step) && here.childIndex() != 0)
                        words += countAutomaton(automaton, here.childIndex(), step, true);
                }
            }
            if (here.lastInRun())
                break;
        }
        if (wholeRun && !budget.over)
            rememberCount(i, std::uint64_t(state), words);
        return words;
    }

    // The words left past a full list for a pattern that fixes only the
    // ending: every word with that ending, less those this search has offered
    // already. False when the ways down are not known for this lexicon; the
    // walk then counts as for any pattern.
    bool countRestByEnding()
    {
        if (ending == nullptr)
            return false;
        const std::uint32_t* through = pathsThrough(lexicon);
        if (through == nullptr) {
            ending = nullptr;
            return false;
        }
        countedAll = true;
        // Every node's letter is read once, one unit each; the rest of the
        // ending below a node that starts it is read as any walk reads.
        std::uint64_t total = 0;
        if (visitNodes(budget, lexicon.nodeCount)) {
            const Node* nodes = lexicon.nodes;
            const std::uint32_t count = lexicon.nodeCount;
            const unsigned char first = static_cast<unsigned char>(ending[0]);
            // Where the walk has worked out the summaries, a node whose words
            // lack a letter of the ending, or are too short for it, is passed over.
            std::uint32_t letters = 0;
            for (const char* c = ending; *c != '\0'; ++c)
                letters |= summaryLetterBit(static_cast<unsigned char>(*c));
            const BranchSummary* summaries = readyBranchSummaries(lexicon);
            for (std::uint32_t k = RootIndex + 1; k < count && !budget.over; ++k) {
                const Node node = nodes[k];
                if (node.letter() != first || through[k] == 0)
                    continue;
                if (summaries != nullptr
                    && ((letters & ~summaries[k].letters()) != 0 || summaries[k].height() < std::uint32_t(endingLength)))
                    continue;
                if (endingGoesOn(node))
                    total += through[k];
            }
        }
        std::uint64_t offered = std::uint64_t(wordsOffered(list) - (std::int64_t(mark.count) + mark.refused + mark.handedOn));
        countPastLimit(list, total > offered ? total - offered : 0);
        return true;
    }

    // Whether the rest of the ending goes on from a node that holds its first
    // letter, to a node that ends a word.
    bool endingGoesOn(Node at)
    {
        for (int d = 0; d < endingLength - 1; ++d) {
            std::uint32_t i = at.childIndex();
            if (i == 0)
                return false;
            const unsigned char wanted = static_cast<unsigned char>(ending[d + 1]);
            // A run's letters ascend: the wanted one is where they reach it.
            for (;; ++i) {
                if (!visit())
                    return false;
                at = lexicon.nodes[i];
                if (at.letter() >= wanted || at.lastInRun())
                    break;
            }
            if (at.letter() != wanted)
                return false;
        }
        return at.endsWord();
    }

    // A run that gave nothing in this state is read once: the automaton alone
    // decides there, so the same state gives nothing the next time either.
    // Under the matcher's confirmation a word's fate hangs on its whole text,
    // so those walks remember nothing.
    void walkAutomaton(ExpressionAutomaton& automaton, std::uint32_t i, int depth, std::int32_t state, bool confirm)
    {
        if (confirm) {
            walkRun(automaton, i, depth, state, true);
            return;
        }
        // Which letters the word holds so far decides whether an included
        // letter is still needed, a least length lets a deeper walk find what
        // a shallower one could not, and a study test reads the whole word: a
        // run's fate is then not the state's alone.
        if (conditions.include != 0 || conditions.minLength > 0 || conditions.wordTest != nullptr) {
            walkRun(automaton, i, depth, state, false);
            return;
        }
        if (isDeadEnd(i, std::uint64_t(state), depth)) {
            visit(); // a remembered run costs as much as reading one node
            return;
        }
        std::int64_t before = wordsOffered(list);
        walkRun(automaton, i, depth, state, false);
        if (wordsOffered(list) == before && !budget.over)
            rememberDeadEnd(i, std::uint64_t(state), depth);
    }

    // Once a node, so the step is one load from the automaton's flat table;
    // only a step not yet known goes the long way.
    void walkRun(ExpressionAutomaton& automaton, std::uint32_t i, int depth, std::int32_t state, bool confirm)
    {
        if (depth >= maxDepth)
            return;
        for (const Node* node = &lexicon.nodes[i];; ++node) {
            if (counting()) [[unlikely]] {
                if (countedAll || countRestByEnding())
                    return;
                std::uint32_t at = std::uint32_t(node - lexicon.nodes);
                countPastLimit(list, countAutomaton(automaton, at, state, at == i));
                return;
            }
            const Node here = *node;
            if (!visit())
                return;
            if (passOver(here) || !mayHoldMatch(automaton, std::uint32_t(node - lexicon.nodes), state)) {
                if (here.lastInRun())
                    break;
                continue;
            }
            std::int32_t step = automaton.steps()[ExpressionAutomaton::stepIndex(state, here.letter())];
            if (step == ExpressionAutomaton::Unknown) [[unlikely]] {
                next(automaton, state, here.letter());
                step = automaton.steps()[ExpressionAutomaton::stepIndex(state, here.letter())];
            }
            if (step != ExpressionAutomaton::Dead) {
                word[depth] = char(here.letter());
                if ((step & ExpressionAutomaton::StepAccepts) != 0 && here.endsWord()) {
                    word[depth + 1] = '\0';
                    offer(confirm);
                }
                if ((step & ExpressionAutomaton::StepCanGoOn) != 0 && here.childIndex() != 0)
                    walkAutomaton(automaton, here.childIndex(), depth + 1, step / ExpressionAutomaton::StepScale,
                                  confirm);
            }
            if (here.lastInRun())
                break;
        }
    }
};

} // namespace

namespace {

char* translated(char c, char* out)
{
    switch (c) {
    case '*':
        *out++ = '.';
        *out++ = '*';
        break;
    case '.':
        *out++ = '\\';
        *out++ = '.';
        break;
    case '?':
        *out++ = '.';
        break;
    default:
        *out++ = c;
    }
    return out;
}

} // namespace

// A "*" right after another "*" that repeats any character is dropped: ".*.*"
// accepts what ".*" accepts, but each repeat multiplies the ways a
// back-reference can be tried, so "\(***\)\1" would cost far more than
// "\(*\)\1". Inside a set, or after "\" (where "\*" is a repeated full
// stop), a "*" keeps its own meaning and is translated as it stands.
const char* patternFault(const char* text)
{
    if (text[std::strspn(text, "ABCDEFGHIJKLMNOPQRSTUVWXYZ?*")] == '\0')
        return nullptr;
    return compilePattern(patternToExpression(text).get());
}

std::unique_ptr<char[]> patternToExpression(const char* text)
{
    std::size_t length = std::strlen(text);
    auto expression = std::make_unique<char[]>(2 * length + 3);
    char* out = expression.get();
    *out++ = '^';
    bool afterAnyRepeat = false;
    for (std::size_t at = 0; at < length; ++at) {
        char c = text[at];
        if (c == '*' && afterAnyRepeat)
            continue;
        afterAnyRepeat = c == '*';
        if (c == '[') {
            std::size_t end = std::min(setEnd(text, at), length - 1);
            for (; at <= end; ++at)
                out = translated(text[at], out);
            --at;
        } else if (c == '\\' && at + 1 < length) {
            out = translated(text[at], out);
            out = translated(text[++at], out);
        } else {
            out = translated(c, out);
        }
    }
    *out++ = '$';
    *out = '\0';
    return expression;
}

std::int32_t searchPattern(const Lexicon& lexicon, const char* text, ResultList& list,
                           const SearchConditions& conditions)
{
    if (lexicon.nodeCount < 2)
        return 0;
    PatternWalk walk{lexicon, list, beginSearchWork(list)};
    walk.conditions = conditions;
    walk.maxDepth = depthLimit(conditions);
    walk.budget = takeWork();
    forgetDeadEnds();
    forgetCounts();
    std::size_t length = std::strlen(text);
    if (isFixedLength(text)) {
        std::uint32_t top = topLevelRun(lexicon);
        bool lengthAllowed = int(length) >= conditions.minLength && int(length) <= walk.maxDepth;
        walk.countWhole = !anyConditions(conditions);
        if (length > 0 && top != 0 && lengthAllowed) {
            walk.fixedLength(text, static_cast<int>(length), top, 0);
            if (!walk.budget.over)
                countPastLimit(list, countTailsByLevel(lexicon, text, int(length), walk.unreadTails, walk.budget));
        }
    } else if (isPrefix(text, length)) {
        walk.prefix(text, length);
    } else {
        walk.expression(text);
    }
    returnWork(walk.budget);
    return endSearchWork(list, walk.mark);
}

} // namespace tessaro
