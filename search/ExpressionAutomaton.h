#pragma once
// A compiled matcher program run as an automaton over the word graph's
// letters, so the pattern search can follow the graph with the set of program
// positions still alive and leave every branch that no word below can match,
// instead of testing each word on its own. It answers exactly as matchPattern
// would for words of the letters A to Z, and is used only where that holds: a
// program anchored at the start, without back-references, of at most
// MaxItems instructions. Any other program is tested word by word.
#include <array>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

namespace tessaro {

class ExpressionAutomaton {
public:
    static constexpr int MaxItems = 64; // the program's instructions, OpStop included
    static constexpr std::int32_t Dead = -1;

    // False when the program is not one this automaton can stand in for. With
    // backReferencesAsAnyRun, a back-reference is taken as any run of letters
    // (the text a tag held is one), and the automaton then accepts every word
    // the program matches and some more: a filter before the matcher.
    bool build(std::span<const std::uint8_t> program, bool backReferencesAsAnyRun = false);

    std::int32_t start() const { return start_; }
    // The state after one more letter, or Dead when no word going on this way
    // can match. Inline: the walk asks once a node, and nearly always finds the
    // answer already in the table.
    std::int32_t next(std::int32_t state, unsigned char letter)
    {
        std::int32_t known = knownNext(state, letter);
        return known != Unknown ? known : computeNext(state, letter);
    }
    // The state after one more letter as far as the table knows it: Unknown
    // until computeNext has worked it out, which spends from the search's budget.
    static constexpr std::int32_t Unknown = -2;
    std::int32_t knownNext(std::int32_t state, unsigned char letter) const
    {
        return states_[std::size_t(state)].next[letter - 'A'];
    }
    std::int32_t computeNext(std::int32_t state, unsigned char letter);

    // Every known step as one flat table, a row of StepRowSize entries a state,
    // so that a walk learns all it needs of a step in one load: Unknown, Dead,
    // or the next state times StepScale with its StepAccepts and StepCanGoOn
    // flags. The table moves when a new state is added.
    static constexpr int StepRowSize = 32;
    static constexpr std::int32_t StepScale = 4;
    static constexpr std::int32_t StepAccepts = 1;
    static constexpr std::int32_t StepCanGoOn = 2;
    const std::int32_t* steps() const { return steps_.data(); }
    static std::size_t stepIndex(std::int32_t state, unsigned char letter)
    {
        return std::size_t(state) * StepRowSize + std::size_t(letter - 'A');
    }
    // A word that ends in this state matches.
    bool accepts(std::int32_t state) const { return states_[std::size_t(state)].accepts; }
    // Some letter can still follow in this state.
    bool canGoOn(std::int32_t state) const { return states_[std::size_t(state)].canGoOn; }

    // What every word that goes on from this state to a match must still
    // take, whichever way it goes: letters (bit k for 'A' + k; a bit above Z
    // when a letter no word holds is needed) and a count of letters. Letter
    // sets of more than one letter of A to Z add only to the count.
    std::uint32_t lettersNeeded(std::int32_t state) const { return states_[std::size_t(state)].lettersNeeded; }
    std::uint32_t lengthNeeded(std::int32_t state) const { return states_[std::size_t(state)].lengthNeeded; }

private:
    enum class Kind : std::uint8_t { Letter, Epsilon, AtStart, AtEnd, WordStart, WordEnd, Repeat, Stop };
    struct Item {
        Kind kind;
        std::array<std::uint8_t, 16> accepted; // for Letter and Repeat: the characters taken
    };
    struct State {
        std::uint64_t positions;
        bool accepts;
        bool canGoOn;
        std::uint32_t lettersNeeded;
        std::uint32_t lengthNeeded;
        std::array<std::int32_t, 26> next;
    };
    std::uint64_t close(std::uint64_t positions, bool atStart, bool atEnd) const;
    std::uint64_t step(std::uint64_t positions, unsigned char letter) const;
    void workOutNeeds();
    std::int32_t stateFor(std::uint64_t positions);

    std::vector<Item> items_;
    // Per instruction: what every way from there to the end must take.
    std::vector<std::uint32_t> lettersFrom_;
    std::vector<std::uint32_t> lengthFrom_;
    // The instructions from which, once a letter has been read, some way of
    // going on still reaches the end: a state holding none of them is dead.
    std::uint64_t canStillMatch_ = 0;
    std::vector<State> states_;
    std::vector<std::int32_t> steps_;
    std::unordered_map<std::uint64_t, std::int32_t> ids_;
    std::int32_t start_ = Dead;
};

} // namespace tessaro
