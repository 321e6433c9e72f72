#pragma once
// The program's one small regular-expression engine: compile a pattern into a
// fixed program buffer, then match subjects against it. Not re-entrant.
#include <cstddef>
#include <cstdint>
#include <span>

namespace tessaro {

constexpr int ProgramCapacity = 1024;
constexpr int TagCount = 10;

// nullptr on success, otherwise one of the engine's fixed error texts.
const char* compilePattern(const char* pattern);

// Where a set that opens at text[at] ends: its "]", read as the compile reads
// it (a leading "^", then a leading "-" and "]" are members); the place of
// the text's end when it has none.
std::size_t setEnd(const char* text, std::size_t at);
// 1 when the program matches somewhere in subject, 0 when not, -1 when it
// matched while the internal-error count is nonzero.
int matchPattern(const char* subject);

// The begin and end of tag n (0 is the whole match) after a match of 1;
// nullptr for a begin that no attempt recorded, and for an end that this match
// did not record. Both point into the subject last matched.
struct TagSpan {
    const char* begin;
    const char* end;
};
TagSpan matchedTag(int n);

// The instruction codes of a compiled program; each code byte is followed by
// its operands.
enum PatternOp : std::uint8_t {
    OpStop = 0,
    OpChar = 1,
    OpAny = 2,
    OpSet = 3,
    OpSubjectStart = 4,
    OpSubjectEnd = 5,
    OpTagOpen = 6,
    OpTagClose = 7,
    OpWordStart = 8,
    OpWordEnd = 9,
    OpBackRef = 10,
    OpRepeat = 11,
};

// The program in the buffer, up to and including its final OpStop (just that
// one byte for an empty program).
std::span<const std::uint8_t> compiledProgram();
// The work a match made outside a search may spend before it gives up.
constexpr std::uint64_t MatchStepBudget = std::uint64_t(1) << 24;
inline std::uint64_t matchStepLimit = MatchStepBudget;

// Whether the last match ran out of work before it could answer: its 0 then
// says nothing about the subject. Inside a search the search's own budget runs
// out, and the search is refused.
bool matchAbandoned();
// How many instructions the matcher has met that it could not run; never reset.
std::int32_t internalErrorCount();
// Puts a hand-written program in the buffer in place of a compiled one (cut to
// the buffer's size), so that instructions no compile produces can be exercised.
void installProgram(std::span<const std::uint8_t> program);

} // namespace tessaro
