#pragma once
// The work one search may spend, counted as it goes: one unit for every node
// a walk reads and every step the pattern matcher takes. A search that spends
// more than the limit stops and is refused as a whole, so no input, however
// it was built, keeps the program busy for longer than a moment.
#include "lexicon/WalkCounter.h"
#include "search/ExpressionAutomaton.h"
#include "results/ResultList.h"

#include <cstdint>

namespace tessaro {

// About 0.15 s of matcher steps on the development machine (about 3 ns a
// step; under 0.25 s when it is heavily loaded), and far above what any
// ordinary search spends: a walk over the whole largest lexicon reads under
// 600,000 nodes, at about 10 ns a node. Work that costs more than a step (a new
// automaton transition, a long back-reference) is charged as many units as
// it costs.
constexpr std::uint64_t SearchWorkLimit = 50'000'000;

struct SearchWork {
    std::uint64_t spent = 0;
    std::uint64_t limit = SearchWorkLimit;
    bool inSearch = false; // a search is running: the matcher draws on this budget
};

// The search in progress, and after it the last search's figures.
inline SearchWork searchWork;
// What the next search may spend; lowered by tests to reach the refusal.
inline std::uint64_t searchWorkLimit = SearchWorkLimit;

inline bool spendWork(std::uint64_t units = 1)
{
    searchWork.spent += units;
    return searchWork.spent <= searchWork.limit;
}
inline bool workExhausted() { return searchWork.spent > searchWork.limit; }

// Where a search started in its list, so that it can answer its count or,
// refused, leave the list exactly as it found it.
struct SearchMark {
    std::int32_t count;
    std::int32_t refused;
    std::int32_t handedOn;
    std::uint64_t orderWork; // what the list's order had cost before
};

SearchMark beginSearchWork(const ResultList& list);
// The number of words the list took (kept or handed on), or SearchRefused with
// those words taken away. What keeping the list's order cost on the way (each
// word weighed and compared: ResultList::orderWork) is spent from the same
// budget, so an order that would cost too much is refused like a walk. A walk
// that ran out of budget only while counting past a full list in graph order
// keeps its words: they are the first ones, as they would be had it finished;
// the list then says that its count of the words found is short.
std::int32_t endSearchWork(ResultList& list, SearchMark mark);

// A walk's share of the budget, counted down where the walk runs instead of in
// searchWork at every node, and handed back with returnWork before anything
// else spends from the budget. Running out leaves nothing to spend, so a walk
// tests one number a node. A full list does not stop a walk: the words past
// it are still counted, and with the length order a longer one may yet come.
struct WalkBudget {
    std::uint64_t left;    // units the walk may still spend
    std::uint64_t granted; // what it took
    bool over;             // a visit found the budget spent
};

inline WalkBudget takeWork()
{
    std::uint64_t left = searchWork.spent < searchWork.limit ? searchWork.limit - searchWork.spent : 0;
    return {left, left, false};
}

inline void returnWork(WalkBudget& budget)
{
    std::uint64_t spent = budget.granted - budget.left;
    countNodeVisits(spent);
    searchWork.spent += spent + (budget.over ? 1 : 0);
    budget.granted = budget.left;
    budget.over = false;
}

// Out of line of the walks' loops: reached only when nothing is left.
inline bool budgetSpent(WalkBudget& budget)
{
    budget.over = true;
    return false;
}

// Whether a walk should read one more node: one unit for each.
inline bool visitNode(WalkBudget& budget)
{
    if (budget.left == 0) [[unlikely]]
        return budgetSpent(budget);
    --budget.left;
    return true;
}

// The same for several nodes read at once.
inline bool visitNodes(WalkBudget& budget, std::uint64_t nodes)
{
    if (budget.left < nodes) [[unlikely]] {
        budget.left = 0;
        return budgetSpent(budget);
    }
    budget.left -= nodes;
    return true;
}

// The automaton's next state. A transition not worked out before is worked
// out now, and that work is spent from the search's own budget.
inline std::int32_t nextState(ExpressionAutomaton& automaton, std::int32_t state, unsigned char letter,
                              WalkBudget& budget)
{
    std::int32_t known = automaton.knownNext(state, letter);
    if (known != ExpressionAutomaton::Unknown) [[likely]]
        return known;
    returnWork(budget);
    std::int32_t computed = automaton.computeNext(state, letter);
    budget = takeWork();
    return computed;
}

} // namespace tessaro
