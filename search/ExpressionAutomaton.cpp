#include "search/ExpressionAutomaton.h"

#include "search/PatternMatcher.h"
#include "search/SearchWork.h"

#include <algorithm>

namespace tessaro {
namespace {

constexpr int SetBytes = 16;
constexpr std::uint64_t NewTransitionWork = 2 * ExpressionAutomaton::MaxItems;

std::array<std::uint8_t, 16> single(std::uint8_t c)
{
    std::array<std::uint8_t, 16> set{};
    if (c < 128) // matchPattern compares a character exactly: only a set folds codes of 128 and above
        set[c / 8] |= std::uint8_t(1u << (c % 8));
    return set;
}

std::array<std::uint8_t, 16> everything()
{
    std::array<std::uint8_t, 16> set;
    set.fill(0xFF);
    return set;
}

bool inSet(const std::array<std::uint8_t, 16>& set, unsigned char c)
{
    return (set[(c % 128) / 8] >> (c % 8)) & 1u;
}

// Stands for a letter outside A to Z: words hold none.
constexpr std::uint32_t NoWordLetter = std::uint32_t(1) << 31;

// The one letter of A to Z a set takes, as a bit; 0 when it takes several,
// NoWordLetter when it takes none.
std::uint32_t onlyLetter(const std::array<std::uint8_t, 16>& set)
{
    std::uint32_t found = 0;
    for (unsigned char c = 'A'; c <= 'Z'; ++c) {
        if (!inSet(set, c))
            continue;
        if (found != 0)
            return 0;
        found = std::uint32_t(1) << (c - 'A');
    }
    return found != 0 ? found : NoWordLetter;
}

} // namespace

bool ExpressionAutomaton::build(std::span<const std::uint8_t> program, bool backReferencesAsAnyRun)
{
    items_.clear();
    states_.clear();
    steps_.clear();
    ids_.clear();
    if (program.empty() || program[0] != OpSubjectStart)
        return false;
    std::size_t pc = 0;
    // Reads the operand of a letter-taking instruction at pc; false for any other.
    auto letterOperand = [&](std::array<std::uint8_t, 16>& set) {
        switch (program[pc]) {
        case OpChar:
            if (pc + 1 >= program.size())
                return false;
            set = single(program[pc + 1]);
            pc += 2;
            return true;
        case OpAny:
            set = everything();
            pc += 1;
            return true;
        case OpSet:
            if (pc + SetBytes >= program.size())
                return false;
            for (int b = 0; b < SetBytes; ++b)
                set[std::size_t(b)] = program[pc + 1 + std::size_t(b)];
            pc += 1 + SetBytes;
            return true;
        default:
            return false;
        }
    };
    while (pc < program.size()) {
        if (items_.size() == std::size_t(MaxItems))
            return false;
        Item item{Kind::Epsilon, {}};
        std::uint8_t op = program[pc];
        switch (op) {
        case OpStop:
            items_.push_back({Kind::Stop, {}});
            workOutNeeds();
            start_ = stateFor(close(1, true, false));
            return true;
        case OpChar:
        case OpAny:
        case OpSet:
            item.kind = Kind::Letter;
            if (!letterOperand(item.accepted))
                return false;
            break;
        case OpSubjectStart: item.kind = Kind::AtStart; pc += 1; break;
        case OpSubjectEnd: item.kind = Kind::AtEnd; pc += 1; break;
        case OpWordStart: item.kind = Kind::WordStart; pc += 1; break;
        case OpWordEnd: item.kind = Kind::WordEnd; pc += 1; break;
        case OpTagOpen:
        case OpTagClose: item.kind = Kind::Epsilon; pc += 2; break;
        case OpRepeat:
            item.kind = Kind::Repeat;
            pc += 1;
            if (pc >= program.size() || !letterOperand(item.accepted) || pc >= program.size() || program[pc] != OpStop)
                return false;
            pc += 1;
            break;
        case OpBackRef:
            if (!backReferencesAsAnyRun)
                return false; // an exact answer needs the text the tag held
            item.kind = Kind::Repeat;
            item.accepted = everything();
            pc += 2;
            break;
        default:
            return false;
        }
        items_.push_back(item);
    }
    return false; // no final OpStop
}

// The program has no alternatives: every way from an instruction to the end
// passes each later instruction, and takes one letter at each Letter.
void ExpressionAutomaton::workOutNeeds()
{
    lettersFrom_.assign(items_.size() + 1, 0);
    lengthFrom_.assign(items_.size() + 1, 0);
    for (std::size_t k = items_.size(); k-- > 0;) {
        bool takesOne = items_[k].kind == Kind::Letter;
        lettersFrom_[k] = lettersFrom_[k + 1] | (takesOne ? onlyLetter(items_[k].accepted) : 0);
        lengthFrom_[k] = lengthFrom_[k + 1] + (takesOne ? 1 : 0);
    }
    // Past the first letter no position is the word's start: a start edge
    // can no longer pass, and an end (or end edge) passes only where nothing
    // after it takes a letter. A Letter needs one of A to Z, which is all a
    // word holds. So "\<\>" anywhere, or a set of no letter, leaves nothing
    // that can still match, and the walk leaves the branch at once instead
    // of reading every word below it.
    bool fromHere = true;  // some way on from here reaches the end
    bool atEndHere = true; // ... with no more letters, standing at the end
    canStillMatch_ = 0;
    for (std::size_t k = items_.size(); k-- > 0;) {
        const Item& item = items_[k];
        switch (item.kind) {
        case Kind::Stop:
            fromHere = atEndHere = true;
            break;
        case Kind::Letter:
            fromHere = fromHere && onlyLetter(item.accepted) != NoWordLetter;
            atEndHere = false;
            break;
        case Kind::Repeat:
        case Kind::Epsilon:
            break;
        case Kind::AtStart:
        case Kind::WordStart:
            fromHere = atEndHere = false;
            break;
        case Kind::AtEnd:
        case Kind::WordEnd:
            fromHere = atEndHere;
            break;
        }
        if (fromHere)
            canStillMatch_ |= std::uint64_t(1) << k;
    }
}

// Follows every instruction that takes no letter. Such steps only ever go to
// the next instruction, so one pass in program order reaches them all.
std::uint64_t ExpressionAutomaton::close(std::uint64_t positions, bool atStart, bool atEnd) const
{
    for (std::size_t k = 0; k + 1 < items_.size(); ++k) {
        if (!((positions >> k) & 1u))
            continue;
        bool passes = false;
        switch (items_[k].kind) {
        case Kind::Epsilon: passes = true; break;
        case Kind::AtStart: passes = atStart; break;
        case Kind::AtEnd: passes = atEnd; break;
        // Every character of a word is a word character, so a word edge can
        // only stand at the word's first or last position.
        case Kind::WordStart: passes = atStart && !atEnd; break;
        case Kind::WordEnd: passes = !atStart && atEnd; break;
        case Kind::Repeat: passes = true; break; // no copies at all
        case Kind::Letter:
        case Kind::Stop: break;
        }
        if (passes)
            positions |= std::uint64_t(1) << (k + 1);
    }
    return positions;
}

std::uint64_t ExpressionAutomaton::step(std::uint64_t positions, unsigned char letter) const
{
    std::uint64_t after = 0;
    for (std::size_t k = 0; k < items_.size(); ++k) {
        if (!((positions >> k) & 1u))
            continue;
        const Item& item = items_[k];
        if (item.kind == Kind::Letter && inSet(item.accepted, letter))
            after |= std::uint64_t(1) << (k + 1);
        else if (item.kind == Kind::Repeat && inSet(item.accepted, letter))
            after |= std::uint64_t(1) << k;
    }
    return after;
}

std::int32_t ExpressionAutomaton::stateFor(std::uint64_t positions)
{
    auto found = ids_.find(positions);
    if (found != ids_.end())
        return found->second;
    std::uint64_t stop = std::uint64_t(1) << (items_.size() - 1);
    std::uint64_t letterTakers = 0;
    for (std::size_t k = 0; k < items_.size(); ++k)
        if (items_[k].kind == Kind::Letter || items_[k].kind == Kind::Repeat)
            letterTakers |= std::uint64_t(1) << k;
    State state;
    state.positions = positions;
    state.accepts = (close(positions, false, true) & stop) != 0;
    state.canGoOn = (positions & letterTakers) != 0;
    // A word may go on from any of the positions: only what all of them need is needed.
    state.lettersNeeded = ~std::uint32_t(0);
    state.lengthNeeded = ~std::uint32_t(0);
    for (std::size_t k = 0; k < items_.size(); ++k) {
        if ((positions >> k) & 1u) {
            state.lettersNeeded &= lettersFrom_[k];
            state.lengthNeeded = std::min(state.lengthNeeded, lengthFrom_[k]);
        }
    }
    state.next.fill(Unknown);
    auto id = static_cast<std::int32_t>(states_.size());
    states_.push_back(state);
    steps_.resize(steps_.size() + StepRowSize, Unknown);
    ids_.emplace(positions, id);
    return id;
}

std::int32_t ExpressionAutomaton::computeNext(std::int32_t state, unsigned char letter)
{
    // A new transition costs a pass over the program, and a new state its
    // table: both are the search's work, so patterns whose states multiply
    // are bounded like every other search.
    spendWork(NewTransitionWork);
    std::uint64_t after = close(step(states_[std::size_t(state)].positions, letter), false, false);
    std::int32_t id = (after & canStillMatch_) == 0 ? Dead : stateFor(after);
    states_[std::size_t(state)].next[letter - 'A'] = id; // states_ may have grown: index again
    steps_[stepIndex(state, letter)] = id == Dead ? Dead
        : id * StepScale + (accepts(id) ? StepAccepts : 0) + (canGoOn(id) ? StepCanGoOn : 0);
    return id;
}

} // namespace tessaro
