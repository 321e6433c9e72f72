/*
 * Decodes a matcher program's bytes into instructions and runs them by keeping, for each
 * instruction, the leftmost begin of any path that has reached it, moving every path forward
 * together one subject character at a time. decode checks the byte layout with FUZZ_CHECK and
 * folds each repeat and its item into one instruction. hasBackReference and tagsOpened scan that
 * decoded list. ProgramRun decodes once when built and reuses its two position vectors on each
 * call to leftmostMatch.
 */
#include "ProgramModel.h"

#include "FuzzCheck.h"
#include "search/PatternMatcher.h"

#include <algorithm>
#include <array>
#include <vector>

namespace tessaro::fuzz {
namespace {

// Sixteen bytes give 128 bits, one for each code from 0 to 127.
constexpr int SetBytes = 16;

// The number of operand bytes after an opcode; every code not listed, OpRepeat and OpStop among
// them, has none.
int operandBytes(std::uint8_t op)
{
    switch (op) {
    case OpChar:
    case OpTagOpen:
    case OpTagClose:
    case OpBackRef:
        return 1;
    case OpSet:
        return SetBytes;
    default:
        return 0;
    }
}

struct Instruction {
    std::uint8_t op;
    std::uint8_t taker;     // for OpRepeat: the repeated item's code; otherwise op
    std::uint8_t character; // OpChar's operand
    std::array<std::uint8_t, SetBytes> set{};

    // A set holds codes 0 to 127; a code of 128 or more counts as the code 128 below.
    bool takes(unsigned char c) const
    {
        switch (taker) {
        case OpChar:
            return c == character;
        case OpAny:
            return true;
        case OpSet:
            // For 'A' (65) this tests bit 1 of byte 8; a code of 200 folds to 72 first.
            return (set[(c % 128) / 8] >> (c % 8)) & 1u;
        default:
            return false;
        }
    }
};

// The instructions in order, a repeat with its item as one; the final OpStop last.
std::vector<Instruction> decode(std::span<const std::uint8_t> program)
{
    std::vector<Instruction> out;
    std::size_t pc = 0;
    auto readItem = [&](Instruction& in, std::uint8_t op) {
        // The strict "<" demands at least one byte after the operand, which the final OpStop
        // needs.
        FUZZ_CHECK(pc + std::size_t(operandBytes(op)) < program.size(), "an instruction runs past the program");
        in.taker = op;
        if (operandBytes(op) == 1)
            in.character = program[pc + 1]; // OpChar's character, or the tag's number
        if (op == OpSet)
            std::copy_n(program.begin() + std::ptrdiff_t(pc + 1), SetBytes, in.set.begin());
        pc += 1 + std::size_t(operandBytes(op));
    };
    while (pc < program.size()) {
        Instruction in{program[pc], program[pc], 0};
        if (in.op == OpStop) {
            out.push_back(in);
            break;
        }
        // A repeat is laid out as OpRepeat, then the item with its operand, then an OpStop; that
        // OpStop is consumed here and never emitted.
        if (in.op == OpRepeat) {
            ++pc;
            FUZZ_CHECK(pc < program.size(), "a repeat without an item");
            std::uint8_t item = program[pc];
            FUZZ_CHECK(item == OpChar || item == OpAny || item == OpSet, "a repeat of code " + std::to_string(item));
            readItem(in, item);
            FUZZ_CHECK(pc < program.size() && program[pc] == OpStop, "a repeated item not ended by OpStop");
            ++pc;
        } else {
            // Codes above OpRepeat are refused as unknown.
            FUZZ_CHECK(in.op <= OpRepeat, "an unknown instruction code " + std::to_string(in.op));
            readItem(in, in.op);
        }
        out.push_back(in);
    }
    FUZZ_CHECK(!out.empty() && out.back().op == OpStop, "the program has no final OpStop");
    return out;
}

bool isWordCharacter(unsigned char c)
{
    // Folds codes of 128 or more as takes does, so the byte 0xC1 counts as 'A'.
    c %= 128;
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

} // namespace

bool hasBackReference(std::span<const std::uint8_t> program)
{
    for (const Instruction& in : decode(program))
        if (in.op == OpBackRef)
            return true;
    return false;
}

unsigned tagsOpened(std::span<const std::uint8_t> program)
{
    unsigned tags = 0;
    for (const Instruction& in : decode(program))
        if (in.op == OpTagOpen)
            tags |= 1u << (in.character % 16);
    return tags;
}

struct ProgramRun::Code {
    std::vector<Instruction> instructions;
    // For each instruction, the leftmost begin of a path that stands before it,
    // at the position being read and at the next.
    std::vector<std::size_t> begins, next;
};

ProgramRun::ProgramRun(std::span<const std::uint8_t> program) : code_(new Code{decode(program), {}, {}}) {}

ProgramRun::~ProgramRun() = default;

std::optional<std::size_t> ProgramRun::leftmostMatch(std::string_view subject)
{
    const std::vector<Instruction>& code = code_->instructions;
    const std::size_t n = code.size();
    const std::size_t length = subject.size();
    constexpr std::size_t None = SIZE_MAX;
    auto at = [&](std::size_t p) { return static_cast<unsigned char>(subject[p]); };
    auto afterWord = [&](std::size_t p) { return p > 0 && isWordCharacter(at(p - 1)); };
    auto beforeWord = [&](std::size_t p) { return p < length && isWordCharacter(at(p)); };

    // code is never empty, because decode ends it with OpStop.
    const bool anchored = code[0].op == OpSubjectStart;
    std::vector<std::size_t>& begins = code_->begins;
    std::vector<std::size_t>& next = code_->next;
    begins.assign(n, None);
    std::size_t best = None;
    for (std::size_t p = 0; p <= length; ++p) {
        // Seeds a new attempt at p. Unanchored attempts are made only where a character stands, so
        // an unanchored program finds nothing in an empty subject.
        if (code[0].op != OpStop && (anchored ? p == 0 : p < length))
            begins[0] = std::min(begins[0], p);
        // Steps that take no character only go forward, so one pass follows them all.
        for (std::size_t i = 0; i < n; ++i) {
            if (begins[i] == None)
                continue;
            bool passes = false;
            switch (code[i].op) {
            case OpStop:
                // Only the last instruction is OpStop, and it never passes, so the write to i + 1
                // below stays in range.
                best = std::min(best, begins[i]);
                break;
            case OpSubjectStart:
                passes = p == 0;
                break;
            case OpSubjectEnd:
                passes = p == length;
                break;
            case OpTagOpen:
            case OpTagClose:
            case OpRepeat: // none at all
                passes = true;
                break;
            case OpWordStart:
                passes = !afterWord(p) && beforeWord(p);
                break;
            case OpWordEnd:
                passes = afterWord(p) && !beforeWord(p);
                break;
            default:
                break;
            }
            if (passes)
                begins[i + 1] = std::min(begins[i + 1], begins[i]);
        }
        // No character is left to take, so the zero-width pass above was the last step.
        if (p == length)
            break;
        next.assign(n, None);
        for (std::size_t i = 0; i < n; ++i) {
            if (begins[i] == None || !code[i].takes(at(p)))
                continue;
            // After taking a character, a repeat stays on itself. Leaving it happens through the
            // zero-width pass, where OpRepeat always passes, which allows zero repeats.
            if (code[i].op == OpRepeat)
                next[i] = std::min(next[i], begins[i]);
            else if (code[i].op == OpChar || code[i].op == OpAny || code[i].op == OpSet)
                next[i + 1] = std::min(next[i + 1], begins[i]);
        }
        // next becomes the live state, and the old vector is reassigned as scratch on the next
        // position.
        begins.swap(next);
    }
    if (best == None)
        return std::nullopt;
    return best;
}

} // namespace tessaro::fuzz
