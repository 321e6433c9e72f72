#pragma once
// The program's one small regular-expression engine: compile a pattern into a
// fixed program buffer, then match subjects against it. Not re-entrant.
#include <cstdint>

namespace tessaro {

constexpr int ProgramCapacity = 1024;
constexpr int TagCount = 10;

// nullptr on success, otherwise one of the engine's fixed error texts.
const char* compilePattern(const char* pattern);
// 1 when the program matches somewhere in subject, 0 when not, -1 when it
// matched while the internal-error count is nonzero.
int matchPattern(const char* subject);

// The begin and end of tag n (0 is the whole match) after a match of 1;
// nullptr for a begin that no attempt recorded.
struct TagSpan {
    const char* begin;
    const char* end;
};
TagSpan matchedTag(int n);

} // namespace tessaro
