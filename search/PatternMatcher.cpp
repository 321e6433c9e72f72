// The pattern matcher: a small regular-expression engine with one program at a
// time. Compiling reads the pattern once, left to right, and appends one item
// per construct to a fixed program buffer; matching runs that program over a
// NUL-terminated subject. Everything lives in one static engine and nothing is
// allocated, so the engine is shared state and not re-entrant.
//
// Dialect, in brief: ^ first and $ last anchor; . is any character; [...] is a
// set, [^...] a negated one; * and + repeat the single item before them, longest
// first; \( \) tag up to nine sub-matches and \1 to \9 refer back to them;
// \< \> test word edges; a backslash makes any other character literal.
#include "search/PatternMatcher.h"

#include "search/SearchWork.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace tessaro {
namespace {

// ---------------------------------------------------------------------------
// Error texts, in the order the compile can meet them; the last two cover
// patterns the dialect leaves no meaning for.

constexpr const char* NoPreviousExpression = "No previous regular expression";
constexpr const char* EmptyClosure = "Empty closure";
constexpr const char* IllegalClosure = "Illegal closure";
constexpr const char* MissingBracket = "Missing ]";
constexpr const char* TooManyPairs = "Too many \\(\\) pairs";
constexpr const char* NullPatternInsideTag = "Null pattern inside \\(\\)";
constexpr const char* UnmatchedClose = "Unmatched \\)";
constexpr const char* CyclicalReference = "Cyclical reference";
constexpr const char* UndeterminedReference = "Undetermined reference";
constexpr const char* UnmatchedOpen = "Unmatched \\(";
constexpr const char* PatternTooLong = "Pattern too long";
constexpr const char* TrailingBackslash = "Trailing backslash";

// ---------------------------------------------------------------------------
// Constants and tables.

// A set covers the codes 0 to 127, one bit each.
constexpr int SetBytes = 16;
constexpr int SetCodes = 128;
constexpr int BitsPerByte = 8;
constexpr int SetInstructionBytes = 1 + SetBytes;

// Tags 1 to 9 belong to the pattern; tag 0 is the whole match.
constexpr int WholeMatchTag = 0;
constexpr int FirstPatternTag = 1;
constexpr int LastPatternTag = 9;

constexpr std::uint8_t BitMasks[BitsPerByte] = {1, 2, 4, 8, 16, 32, 64, 128};

constexpr bool isWordCode(int code)
{
    return (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') || code == '_' ||
           (code >= 'a' && code <= 'z');
}

struct WordTable {
    std::uint8_t entry[SetCodes] = {};
    constexpr WordTable()
    {
        for (int code = 0; code < SetCodes; ++code)
            entry[code] = isWordCode(code) ? 1 : 0;
    }
};
constexpr WordTable WordCharacters;

// A code of 128 or more stands for the code 128 below it, in sets and in the
// word table alike.
constexpr int tableCode(unsigned char c) { return c % SetCodes; }

bool isWordCharacter(unsigned char c) { return WordCharacters.entry[tableCode(c)] == 1; }

// Code byte plus operands of every fixed-size instruction; OpRepeat's size
// depends on its operand, and unknown codes count as one byte.
constexpr int instructionBytes(std::uint8_t op)
{
    switch (op) {
    case OpChar:
    case OpTagOpen:
    case OpTagClose:
    case OpBackRef:
        return 2;
    case OpSet:
        return SetInstructionBytes;
    default:
        return 1;
    }
}

bool isRepeatable(std::uint8_t op) { return op == OpChar || op == OpAny || op == OpSet; }

// ---------------------------------------------------------------------------
// The engine. Static storage, so everything starts at zero: an empty program,
// the compiled flag clear and no internal errors.

// Positions are indexes into the subject, 0 being the subject start; an index
// can never point before the start, and every step forward first checks for
// the terminating NUL.
using Position = std::size_t;
constexpr Position NoPosition = static_cast<Position>(-1);
constexpr int NoItem = -1;

struct Engine {
    std::uint8_t program[ProgramCapacity];
    int programLength; // bytes in use, the final OpStop included once compiled
    bool compiled;

    const unsigned char* subject;
    Position tagBegin[TagCount];
    Position tagEnd[TagCount]; // only ever overwritten, never cleared
    bool endRecorded[TagCount]; // by this match, so that tagEnd lies in its subject
    std::int32_t internalErrors;

    // Used while compiling only.
    int openTags[TagCount];
    int openCount;
    int nextTag;
    int previousItem;
    std::uint8_t setScratch[SetBytes]; // all clear whenever no set is being compiled
};

Engine engine;

// Bounding the time of a match. A repeat gives its characters back one at a
// time and runs the rest of the program after each, so without help a program
// with many repeats that fails near the end of a long subject takes time
// exponential in the number of repeats. Two things bound it:
// - a failure memo: "the rest after this repeat fails from this position". It
//   holds only where that answer depends on nothing but the position, that is
//   where every back-reference after the repeat names a tag recorded before the
//   program's first repeat (the same on every path of an attempt). It lives in
//   fixed storage, is cleared at each attempt when the program has
//   back-references, and a subject too long for it is matched without it.
// - a work budget: inside a search every step is drawn from the search's own
//   budget, shared by all the words it matches, so the search as a whole is
//   bounded and is refused when it runs out; a match made outside a search
//   gets a budget of its own. A match that runs out says so (matchAbandoned),
//   and its answer of 0 means nothing.
// - a length bound: before a repeat tries to give back to position q, it
//   works out the fewest characters the rest of the program must still take
//   (single-character items, and back-references whose length is known at
//   that point or grows with q, as when the tag closes right after the
//   repeat), and skips every q that leaves too few. When the rest has no
//   repeat, only known lengths and ends at the subject's end, it takes
//   exactly that many, and only one q can succeed. A back-reference pattern
//   such as \(.*\)\(.*\)\1\2$ then tries only the splits whose lengths
//   add up, instead of every split of the subject.
constexpr int MemoBits = 1 << 19;
constexpr std::uint16_t NoMemoRow = 0;

// What the rest of the program after one repeat needs, worked out once a
// program: see the length bound above.
struct RestNeed {
    int letters; // single-character items: one character each
    bool exact;  // no repeat, every length known, and the subject's end last
    // Back-references, counted per tag: to tags closed before the repeat, and
    // to tags open at the repeat that close in the rest a fixed width after it.
    std::uint16_t knownTimes[TagCount];
    std::uint16_t growingTimes[TagCount];
    int growingWidth[TagCount];
    int tagCount; // the tags referred to, so that a repeat reads only those
    std::uint8_t tags[TagCount];
};
constexpr int MaxRepeats = ProgramCapacity / 3; // OpRepeat, a one-byte operand, OpStop
constexpr std::uint16_t NoNeed = 0xFFFF;
// What costs about as much as one step: comparing characters of a
// back-reference, and reading the tags of a length bound.
constexpr Position CharactersPerStep = 4;
constexpr std::uint64_t TagsPerStep = 3;

struct MatchBounds {
    bool planned; // memoRow, rows and memoPerAttempt describe the program in the buffer
    std::uint16_t memoRow[ProgramCapacity]; // per repeat's pc: its row + 1, or NoMemoRow
    int rows;
    Position columns;   // subject positions, the end included
    bool memoInUse;
    bool memoPerAttempt; // back-references read tags, which each attempt records anew
    std::uint16_t needIndex[ProgramCapacity]; // per repeat's pc: its entry in needs
    RestNeed needs[MaxRepeats];
    bool lengthBound;  // the program allows it: see planLengthBound
    Position length;   // of the subject
    bool memoClear;      // nothing remembered yet in this match
    std::uint64_t memo[MemoBits / 64];
    SearchWork ownWork; // for a match made outside a search
    SearchWork* work;
    bool abandoned;
};

MatchBounds bounds;

// ---------------------------------------------------------------------------
// Building the program. Every write checks for room first, so a program that
// would not fit is refused instead of running past the buffer.

bool hasRoom(int bytes) { return engine.programLength + bytes <= ProgramCapacity; }

const char* appendItem(std::uint8_t op)
{
    if (!hasRoom(1))
        return PatternTooLong;
    engine.previousItem = engine.programLength;
    engine.program[engine.programLength++] = op;
    return nullptr;
}

const char* appendItem(std::uint8_t op, std::uint8_t operand)
{
    if (!hasRoom(2))
        return PatternTooLong;
    engine.previousItem = engine.programLength;
    engine.program[engine.programLength++] = op;
    engine.program[engine.programLength++] = operand;
    return nullptr;
}

bool previousItemIs(std::uint8_t op)
{
    return engine.previousItem != NoItem && engine.program[engine.previousItem] == op;
}

void makeProgramEmpty()
{
    engine.program[0] = OpStop;
    engine.programLength = 1;
    bounds.planned = false;
}

void clearSetScratch()
{
    for (std::uint8_t& byte : engine.setScratch)
        byte = 0;
}

// Every error ends the compile at once and leaves an empty program behind, so
// that a caller ignoring the text simply finds nothing.
const char* refuse(const char* error)
{
    clearSetScratch();
    makeProgramEmpty();
    return error;
}

// ---------------------------------------------------------------------------
// Sets.

void markMember(unsigned char c)
{
    int code = tableCode(c);
    engine.setScratch[code / BitsPerByte] |= BitMasks[code % BitsPerByte];
}

// The character before the hyphen is already a member, so the range starts
// one above it. Codes count as signed 8-bit values here, which makes a range
// ending in a code of 128 or more empty unless it also starts there.
void markRange(unsigned char before, unsigned char after)
{
    int first = static_cast<std::int8_t>(before) + 1;
    int last = static_cast<std::int8_t>(after);
    for (int code = first; code <= last; ++code)
        markMember(static_cast<unsigned char>(code));
}

// Copies the scratch table out as the set's 16 bytes, clearing it on the way
// so that the next set starts empty.
const char* appendSet(bool negated)
{
    if (!hasRoom(SetInstructionBytes))
        return PatternTooLong;
    engine.previousItem = engine.programLength;
    engine.program[engine.programLength++] = OpSet;
    for (std::uint8_t& byte : engine.setScratch) {
        engine.program[engine.programLength++] = negated ? static_cast<std::uint8_t>(~byte) : byte;
        byte = 0;
    }
    return nullptr;
}

// at points at "["; on success it is left at the closing "]".
const char* compileSet(const unsigned char* pattern, std::size_t& at)
{
    std::size_t k = at + 1;
    bool negated = pattern[k] == '^';
    if (negated)
        ++k;
    // A leading "-", and after it a leading "]", cannot mean anything else.
    if (pattern[k] == '-')
        markMember(pattern[k++]);
    if (pattern[k] == ']')
        markMember(pattern[k++]);
    while (pattern[k] != ']') {
        if (pattern[k] == '\0')
            return MissingBracket;
        bool isRange = pattern[k] == '-' && pattern[k + 1] != ']' && pattern[k + 1] != '\0';
        if (isRange) {
            markRange(pattern[k - 1], pattern[k + 1]);
            k += 2;
        } else {
            markMember(pattern[k++]);
        }
    }
    at = k;
    return appendSet(negated);
}

// ---------------------------------------------------------------------------
// Repeats. Only a single character, any-character or set item can repeat; the
// result is one OpRepeat holding that item and an OpStop that ends it.

// "*": the item moves up one byte to make room for the OpRepeat in front.
const char* wrapInRepeat(int item, int itemBytes)
{
    if (!hasRoom(2))
        return PatternTooLong;
    for (int k = itemBytes - 1; k >= 0; --k)
        engine.program[item + 1 + k] = engine.program[item + k];
    engine.program[item] = OpRepeat;
    engine.program[item + 1 + itemBytes] = OpStop;
    engine.programLength += 2;
    return nullptr;
}

// "+": the item stays and a repeat of a copy follows, so x+ is exactly xx*.
const char* appendRepeatOfCopy(int item, int itemBytes)
{
    if (!hasRoom(itemBytes + 2))
        return PatternTooLong;
    int repeat = engine.programLength;
    engine.program[engine.programLength++] = OpRepeat;
    for (int k = 0; k < itemBytes; ++k)
        engine.program[engine.programLength++] = engine.program[item + k];
    engine.program[engine.programLength++] = OpStop;
    engine.previousItem = repeat;
    return nullptr;
}

const char* compileRepeat(unsigned char c, bool firstCharacter)
{
    if (firstCharacter || engine.previousItem == NoItem)
        return EmptyClosure;
    std::uint8_t op = engine.program[engine.previousItem];
    // Repeating a repeat changes nothing: a** is a*, a+* is a+.
    if (op == OpRepeat)
        return nullptr;
    if (!isRepeatable(op))
        return IllegalClosure;
    // The previous item is always the last one in the program.
    int item = engine.previousItem;
    int itemBytes = engine.programLength - item;
    return c == '*' ? wrapInRepeat(item, itemBytes) : appendRepeatOfCopy(item, itemBytes);
}

// ---------------------------------------------------------------------------
// Tags and back-references.

const char* openTag()
{
    if (engine.nextTag > LastPatternTag)
        return TooManyPairs;
    int tag = engine.nextTag;
    if (const char* error = appendItem(OpTagOpen, static_cast<std::uint8_t>(tag)))
        return error;
    engine.openTags[engine.openCount++] = tag;
    engine.nextTag = tag + 1;
    return nullptr;
}

// "\)" closes the innermost open tag.
const char* closeTag()
{
    if (previousItemIs(OpTagOpen))
        return NullPatternInsideTag;
    if (engine.openCount == 0)
        return UnmatchedClose;
    int tag = engine.openTags[engine.openCount - 1];
    if (const char* error = appendItem(OpTagClose, static_cast<std::uint8_t>(tag)))
        return error;
    --engine.openCount;
    return nullptr;
}

// The innermost open tag has no end yet on any path that reaches the
// reference, so referring to it can never mean anything.
const char* backReference(int tag)
{
    if (engine.openCount > 0 && engine.openTags[engine.openCount - 1] == tag)
        return CyclicalReference;
    if (tag >= engine.nextTag)
        return UndeterminedReference;
    return appendItem(OpBackRef, static_cast<std::uint8_t>(tag));
}

// at points at the backslash; on success it is left at the escaped character.
const char* compileEscape(const unsigned char* pattern, std::size_t& at)
{
    unsigned char escaped = pattern[at + 1];
    if (escaped == '\0')
        return TrailingBackslash;
    ++at;
    switch (escaped) {
    case '(':
        return openTag();
    case ')':
        return closeTag();
    // The edges test a position and take no character. "\<\>" side by side
    // asks for a position that both starts and ends a word: a word starts
    // where a word character follows a non-word one and ends where the
    // opposite holds, so no position is both and the pair matches nothing,
    // which is an answer, not a fault.
    case '<':
        return appendItem(OpWordStart);
    case '>':
        return appendItem(OpWordEnd);
    default:
        break;
    }
    if (escaped >= '1' && escaped <= '9')
        return backReference(escaped - '0');
    return appendItem(OpChar, escaped);
}

// One construct starting at pattern[at]; at is left on its last character.
const char* compileConstruct(const unsigned char* pattern, std::size_t& at)
{
    unsigned char c = pattern[at];
    bool firstCharacter = at == 0;
    bool lastCharacter = pattern[at + 1] == '\0';
    switch (c) {
    case '^':
        if (firstCharacter)
            return appendItem(OpSubjectStart);
        break;
    case '$':
        if (lastCharacter)
            return appendItem(OpSubjectEnd);
        break;
    case '.':
        return appendItem(OpAny);
    case '[':
        return compileSet(pattern, at);
    case '*':
    case '+':
        return compileRepeat(c, firstCharacter);
    case '\\':
        return compileEscape(pattern, at);
    default:
        break;
    }
    return appendItem(OpChar, c);
}

void startCompile()
{
    engine.compiled = false;
    engine.programLength = 0;
    bounds.planned = false;
    engine.nextTag = FirstPatternTag;
    engine.openCount = 0;
    engine.previousItem = NoItem;
}

const char* finishCompile()
{
    if (engine.openCount > 0)
        return UnmatchedOpen;
    if (!hasRoom(1))
        return PatternTooLong;
    engine.program[engine.programLength++] = OpStop;
    engine.compiled = true;
    return nullptr;
}

// ---------------------------------------------------------------------------
// Matching. An attempt runs the program from one position; a repeat runs the
// rest of the program as nested attempts, one per position it gives back, so
// the nesting depth is at most the number of repeats in the program.

unsigned char at(Position p) { return engine.subject[p]; }

bool atEnd(Position p) { return at(p) == '\0'; }

// An instruction the matcher cannot run fails the attempt and is counted, so
// that a match found meanwhile is reported as suspect.
bool cannotRun()
{
    ++engine.internalErrors;
    return false;
}

// Whether the instruction at pc, operands included, lies inside the buffer;
// a compiled program always does, a hand-written one need not.
bool fitsInBuffer(std::size_t pc)
{
    return pc < ProgramCapacity && pc + instructionBytes(engine.program[pc]) <= ProgramCapacity;
}

bool isPatternTag(int tag) { return tag >= FirstPatternTag && tag <= LastPatternTag; }

bool setHolds(std::size_t setPc, unsigned char c)
{
    int code = tableCode(c);
    return (engine.program[setPc + 1 + code / BitsPerByte] & BitMasks[code % BitsPerByte]) != 0;
}

// Whether a single-character instruction (OpChar, OpAny, OpSet) accepts c,
// which is never the end of the subject.
bool accepts(std::size_t pc, unsigned char c)
{
    switch (engine.program[pc]) {
    case OpChar:
        return c == engine.program[pc + 1];
    case OpAny:
        return true;
    case OpSet:
        return setHolds(pc, c);
    default:
        return false;
    }
}

bool isWordStart(Position p)
{
    bool afterWord = p > 0 && isWordCharacter(at(p - 1));
    return !afterWord && !atEnd(p) && isWordCharacter(at(p));
}

bool isWordEnd(Position p)
{
    bool afterWord = p > 0 && isWordCharacter(at(p - 1));
    return afterWord && (atEnd(p) || !isWordCharacter(at(p)));
}

// The text recorded for the tag, compared from p on. Its end may not belong to
// the current path (a tag that is open but not innermost), so the text is cut
// at the subject's end and counts as empty when it does not start before its
// end.
// `compared` counts the characters read, for the work bound.
bool matchBackReference(int tag, Position& p, Position& compared)
{
    compared = 0;
    Position begin = engine.tagBegin[tag];
    Position end = engine.tagEnd[tag];
    if (begin == NoPosition || begin >= end)
        return true;
    Position q = p;
    for (Position k = begin; k < end && !atEnd(k); ++k, ++q) {
        ++compared;
        if (at(q) != at(k)) // the subject's NUL never equals a recorded character
            return false;
    }
    p = q;
    return true;
}

// Finds the repeats whose failures may be remembered (see MatchBounds).
void planMemo()
{
    std::size_t repeats[ProgramCapacity];
    int repeatCount = 0;
    std::size_t firstRepeat = ProgramCapacity;
    std::size_t tagClose[TagCount];
    std::size_t lastUnsafeBackRef = 0; // the last back-reference to a tag recorded after a repeat
    bool anyUnsafe = false;
    bounds.memoPerAttempt = false;
    for (std::size_t& close : tagClose)
        close = ProgramCapacity;
    for (std::size_t pc = 0; fitsInBuffer(pc) && engine.program[pc] != OpStop;) {
        std::uint8_t op = engine.program[pc];
        bounds.memoRow[pc] = NoMemoRow;
        if (op == OpRepeat) {
            repeats[repeatCount++] = pc;
            if (firstRepeat == ProgramCapacity)
                firstRepeat = pc;
            std::size_t operandPc = pc + 1;
            if (!fitsInBuffer(operandPc) || !isRepeatable(engine.program[operandPc]))
                break;
            pc = operandPc + instructionBytes(engine.program[operandPc]) + 1;
            continue;
        }
        int operand = instructionBytes(op) == 2 && pc + 1 < ProgramCapacity ? engine.program[pc + 1] : 0;
        if (op == OpTagClose && isPatternTag(operand))
            tagClose[operand] = pc;
        if (op == OpBackRef)
            bounds.memoPerAttempt = true;
        if (op == OpBackRef && (!isPatternTag(operand) || tagClose[operand] > firstRepeat)) {
            anyUnsafe = true;
            lastUnsafeBackRef = pc;
        }
        pc += instructionBytes(op);
    }
    bounds.rows = 0;
    for (int k = 0; k < repeatCount; ++k) {
        bool safe = !anyUnsafe || repeats[k] > lastUnsafeBackRef;
        bounds.memoRow[repeats[k]] = safe ? static_cast<std::uint16_t>(++bounds.rows) : NoMemoRow;
    }
}

// The next instruction after the one at pc, a repeat's operand included;
// ProgramCapacity when the program does not go on inside the buffer.
std::size_t nextInstruction(std::size_t pc)
{
    if (engine.program[pc] != OpRepeat)
        return pc + instructionBytes(engine.program[pc]);
    std::size_t operandPc = pc + 1;
    if (!fitsInBuffer(operandPc) || !isRepeatable(engine.program[operandPc]))
        return ProgramCapacity;
    return operandPc + instructionBytes(engine.program[operandPc]) + 1;
}

bool isKnownInstruction(std::uint8_t op) { return op <= OpRepeat; }

// What the rest after the repeat at repeatPc needs; nothing at all (so that
// no position is skipped) for a hand-written rest the matcher cannot run.
RestNeed restNeedAfter(std::size_t repeatPc)
{
    RestNeed need{};
    RestNeed nothing{};
    bool closedBefore[TagCount] = {};
    for (std::size_t pc = 0; pc < repeatPc; pc = nextInstruction(pc))
        if (engine.program[pc] == OpTagClose && isPatternTag(engine.program[pc + 1]))
            closedBefore[engine.program[pc + 1]] = true;
    bool openedInRest[TagCount] = {};
    int closeWidth[TagCount];
    for (int& width : closeWidth)
        width = -1;
    int width = 0;
    bool widthKnown = true;
    need.exact = true;
    std::uint8_t lastOp = OpStop;
    std::size_t pc = nextInstruction(repeatPc);
    for (; fitsInBuffer(pc) && engine.program[pc] != OpStop; pc = nextInstruction(pc)) {
        std::uint8_t op = engine.program[pc];
        int tag = instructionBytes(op) == 2 ? engine.program[pc + 1] : 0;
        lastOp = op;
        if (!isKnownInstruction(op) || ((op == OpTagOpen || op == OpTagClose || op == OpBackRef) && !isPatternTag(tag)))
            return nothing;
        switch (op) {
        case OpChar:
        case OpAny:
        case OpSet:
            ++need.letters;
            width += widthKnown ? 1 : 0;
            break;
        case OpRepeat:
            need.exact = false;
            widthKnown = false;
            break;
        case OpTagOpen:
            openedInRest[tag] = true;
            break;
        case OpTagClose:
            closeWidth[tag] = widthKnown ? width : -1;
            break;
        case OpBackRef:
            if (!openedInRest[tag] && closedBefore[tag]) {
                ++need.knownTimes[tag];
            } else if (!openedInRest[tag] && closeWidth[tag] >= 0) {
                ++need.growingTimes[tag];
                need.growingWidth[tag] = closeWidth[tag];
            } else {
                need.exact = false;
            }
            widthKnown = false;
            break;
        default: // zero width
            break;
        }
    }
    if (!fitsInBuffer(pc))
        return nothing;
    need.exact = need.exact && lastOp == OpSubjectEnd;
    for (int tag = FirstPatternTag; tag <= LastPatternTag; ++tag)
        if (need.knownTimes[tag] != 0 || need.growingTimes[tag] != 0)
            need.tags[need.tagCount++] = static_cast<std::uint8_t>(tag);
    return need;
}

// The length bound skips attempts that would fail, and a failed attempt
// leaves its tag positions behind. That is only invisible where no
// back-reference reads a tag before its end is recorded on the path (such a
// read sees what an earlier attempt left), so the bound is planned only for
// programs without such reads.
void planLengthBound()
{
    bool closed[TagCount] = {};
    int repeats = 0;
    bounds.lengthBound = true;
    for (std::size_t pc = 0; fitsInBuffer(pc) && engine.program[pc] != OpStop; pc = nextInstruction(pc)) {
        std::uint8_t op = engine.program[pc];
        int tag = instructionBytes(op) == 2 ? engine.program[pc + 1] : 0;
        if (op == OpTagClose && isPatternTag(tag))
            closed[tag] = true;
        if (op == OpBackRef && (!isPatternTag(tag) || !closed[tag]))
            bounds.lengthBound = false;
        if (op == OpRepeat) {
            bounds.needIndex[pc] = repeats < MaxRepeats ? static_cast<std::uint16_t>(repeats) : NoNeed;
            if (repeats < MaxRepeats)
                bounds.needs[repeats++] = restNeedAfter(pc);
        }
    }
}

void clearMemo()
{
    if (!bounds.memoInUse)
        return;
    // Without back-references the rest of a program fails from a position
    // whatever the attempt, so the memo serves every attempt of a match.
    if (!bounds.memoPerAttempt && bounds.memoClear)
        return;
    bounds.memoClear = !bounds.memoPerAttempt;
    std::size_t bits = std::size_t(bounds.rows) * bounds.columns;
    for (std::size_t w = 0; w < (bits + 63) / 64; ++w)
        bounds.memo[w] = 0;
}

void startBounds()
{
    // Planned once a program: one compile serves many matches.
    if (!bounds.planned) {
        planMemo();
        planLengthBound();
        bounds.planned = true;
    }
    Position length = 0;
    while (!atEnd(length))
        ++length;
    bounds.length = length;
    bounds.columns = length + 1;
    bounds.memoInUse = bounds.rows > 0 && std::size_t(bounds.rows) * bounds.columns <= std::size_t(MemoBits);
    bounds.memoClear = false;
    if (searchWork.inSearch) {
        bounds.work = &searchWork;
    } else {
        bounds.ownWork = SearchWork{0, matchStepLimit, false};
        bounds.work = &bounds.ownWork;
    }
    bounds.abandoned = false;
}

// The memo bit of the repeat at pc for position q, or nullptr where none is kept.
std::uint64_t* memoWord(std::size_t pc, Position q, std::uint64_t& mask)
{
    if (!bounds.memoInUse || bounds.memoRow[pc] == NoMemoRow)
        return nullptr;
    std::size_t bit = std::size_t(bounds.memoRow[pc] - 1) * bounds.columns + q;
    mask = std::uint64_t(1) << (bit % 64);
    return &bounds.memo[bit / 64];
}

// Counts one step; false once the budget is spent.
bool takeStep(std::uint64_t steps = 1)
{
    bounds.work->spent += steps;
    if (bounds.work->spent > bounds.work->limit) {
        bounds.abandoned = true;
        return false;
    }
    return true;
}

bool runFrom(std::size_t pc, Position p, Position& matchEnd);

// The positions the repeat at pc may give back to, by the length bound: none
// (false), at most `highest`, or, with `only`, that one alone. Used inside a
// search only: there the answer is all that is read, and the positions that
// skipped attempts would have left in the tags are never seen.
bool restRoom(std::size_t pc, Position& highest, bool& only)
{
    only = false;
    highest = bounds.length;
    if (!bounds.lengthBound || bounds.work != &searchWork || bounds.needIndex[pc] == NoNeed)
        return true;
    const RestNeed& need = bounds.needs[bounds.needIndex[pc]];
    std::int64_t fixed = need.letters;
    std::int64_t growing = 0;
    for (int k = 0; k < need.tagCount; ++k) {
        int tag = need.tags[k];
        Position begin = engine.tagBegin[tag];
        if (begin == NoPosition)
            continue; // the reference takes nothing
        Position end = engine.tagEnd[tag];
        if (need.knownTimes[tag] != 0 && begin < end)
            fixed += std::int64_t(need.knownTimes[tag]) * std::int64_t(end - begin);
        if (need.growingTimes[tag] != 0) {
            // The tag will end at q + width: q + width - begin characters.
            fixed += std::int64_t(need.growingTimes[tag]) * (std::int64_t(need.growingWidth[tag]) - std::int64_t(begin));
            growing += need.growingTimes[tag];
        }
    }
    // From q the rest takes fixed + growing * q characters, and length - q remain.
    std::int64_t room = std::int64_t(bounds.length) - fixed;
    if (room < 0)
        return false;
    highest = Position(room / (1 + growing));
    only = need.exact;
    return !only || room % (1 + growing) == 0;
}

// Takes the longest run the operand accepts, then gives it back one character
// at a time until the rest of the program matches.
bool runRepeat(std::size_t pc, Position p, Position& matchEnd)
{
    std::size_t operandPc = pc + 1;
    if (!fitsInBuffer(operandPc) || !isRepeatable(engine.program[operandPc]))
        return cannotRun();
    std::size_t restPc = operandPc + instructionBytes(engine.program[operandPc]) + 1;
    Position runEnd = p;
    if (engine.program[operandPc] == OpAny) { // takes everything to the end
        if (!takeStep())
            return false;
        runEnd = bounds.length;
    }
    while (!atEnd(runEnd) && accepts(operandPc, at(runEnd))) {
        if (!takeStep())
            return false;
        ++runEnd;
    }
    Position highest = runEnd;
    bool only = false;
    bool room = restRoom(pc, highest, only);
    if (!takeStep(std::uint64_t(bounds.needIndex[pc] != NoNeed ? bounds.needs[bounds.needIndex[pc]].tagCount : 0)
                  / TagsPerStep))
        return false;
    if (!room || highest < p || (only && highest > runEnd))
        return false;
    Position lowest = only ? highest : p;
    for (Position q = std::min(highest, runEnd);; --q) {
        if (!takeStep())
            return false;
        std::uint64_t mask = 0;
        std::uint64_t* known = memoWord(pc, q, mask);
        if (known == nullptr || (*known & mask) == 0) {
            if (runFrom(restPc, q, matchEnd))
                return true;
            if (bounds.abandoned)
                return false;
            if (known != nullptr)
                *known |= mask;
        }
        if (q == lowest)
            return false;
    }
}

// Runs the instructions from pc at position p until OpStop (success, with the
// match ending at the position reached) or the first that does not succeed.
bool runFrom(std::size_t pc, Position p, Position& matchEnd)
{
    for (;;) {
        if (!takeStep())
            return false;
        if (!fitsInBuffer(pc))
            return cannotRun();
        std::uint8_t op = engine.program[pc];
        int operand = instructionBytes(op) == 2 ? engine.program[pc + 1] : 0;
        switch (op) {
        case OpStop:
            matchEnd = p;
            return true;
        case OpChar:
        case OpAny:
        case OpSet:
            if (atEnd(p) || !accepts(pc, at(p)))
                return false;
            ++p;
            break;
        case OpSubjectStart:
            if (p != 0)
                return false;
            break;
        case OpSubjectEnd:
            if (!atEnd(p))
                return false;
            break;
        case OpTagOpen:
        case OpTagClose:
            if (!isPatternTag(operand))
                return cannotRun();
            if (op == OpTagOpen) {
                engine.tagBegin[operand] = p;
            } else {
                engine.tagEnd[operand] = p;
                engine.endRecorded[operand] = true;
            }
            break;
        case OpWordStart:
            if (!isWordStart(p))
                return false;
            break;
        case OpWordEnd:
            if (!isWordEnd(p))
                return false;
            break;
        case OpBackRef:
            if (!isPatternTag(operand))
                return cannotRun();
            {
                Position compared = 0;
                bool matched = matchBackReference(operand, p, compared);
                // A long reference compares many characters in one step.
                if (!takeStep(compared / CharactersPerStep) || !matched)
                    return false;
            }
            break;
        case OpRepeat:
            return runRepeat(pc, p, matchEnd);
        default:
            return cannotRun();
        }
        pc += instructionBytes(op);
    }
}

// Attempts at every position from start that holds a character; the end of
// the subject itself is never tried.
bool tryEachPosition(Position start, Position& matchBegin, Position& matchEnd)
{
    for (Position p = start; !atEnd(p) && !bounds.abandoned; ++p) {
        clearMemo();
        if (runFrom(0, p, matchEnd)) {
            matchBegin = p;
            return true;
        }
    }
    return false;
}

// The program's first instruction chooses where attempts are made: an anchored
// program is tried once, and one that starts with a character skips straight
// to that character's first occurrence.
bool findMatch(Position& matchBegin, Position& matchEnd)
{
    switch (engine.program[0]) {
    case OpStop:
        return false;
    case OpSubjectStart:
        matchBegin = 0;
        clearMemo();
        return runFrom(0, 0, matchEnd);
    case OpChar: {
        Position first = 0;
        while (!atEnd(first) && at(first) != engine.program[1])
            ++first;
        return tryEachPosition(first, matchBegin, matchEnd);
    }
    default:
        return tryEachPosition(0, matchBegin, matchEnd);
    }
}

// The ends stay as they are: a reference to an outer open tag reads them.
void clearTagBegins()
{
    for (int tag = 0; tag < TagCount; ++tag) {
        engine.tagBegin[tag] = NoPosition;
        engine.endRecorded[tag] = false;
    }
}

} // namespace

const char* compilePattern(const char* pattern)
{
    // An empty pattern means "the previous expression again".
    if (pattern == nullptr || pattern[0] == '\0') {
        if (engine.compiled)
            return nullptr;
        makeProgramEmpty();
        return NoPreviousExpression;
    }
    startCompile();
    const auto* text = reinterpret_cast<const unsigned char*>(pattern);
    for (std::size_t k = 0; text[k] != '\0'; ++k)
        if (const char* error = compileConstruct(text, k))
            return refuse(error);
    if (const char* error = finishCompile())
        return refuse(error);
    return nullptr;
}

int matchPattern(const char* subject)
{
    engine.subject = reinterpret_cast<const unsigned char*>(subject);
    clearTagBegins();
    if (subject == nullptr)
        return 0;
    Position matchBegin = 0;
    Position matchEnd = 0;
    startBounds();
    if (!findMatch(matchBegin, matchEnd) || bounds.abandoned)
        return 0;
    if (engine.internalErrors != 0)
        return -1;
    engine.tagBegin[WholeMatchTag] = matchBegin;
    engine.tagEnd[WholeMatchTag] = matchEnd;
    engine.endRecorded[WholeMatchTag] = true;
    return 1;
}

// Pointer arithmetic only: the subject is never read here. An end left from an
// earlier subject is not reported, since it may lie outside this one.
TagSpan matchedTag(int n)
{
    if (n < 0 || n >= TagCount || engine.subject == nullptr || engine.tagBegin[n] == NoPosition)
        return {nullptr, nullptr};
    const auto* subject = reinterpret_cast<const char*>(engine.subject);
    const char* end = engine.endRecorded[n] ? subject + engine.tagEnd[n] : nullptr;
    return {subject + engine.tagBegin[n], end};
}

std::span<const std::uint8_t> compiledProgram()
{
    // Before the first compile the buffer is all zero: an empty program.
    std::size_t length = engine.programLength > 0 ? static_cast<std::size_t>(engine.programLength) : 1;
    return {engine.program, length};
}

std::int32_t internalErrorCount() { return engine.internalErrors; }

bool matchAbandoned() { return bounds.abandoned; }

void installProgram(std::span<const std::uint8_t> program)
{
    std::size_t length = program.size() < ProgramCapacity ? program.size() : ProgramCapacity;
    for (std::size_t k = 0; k < ProgramCapacity; ++k)
        engine.program[k] = k < length ? program[k] : std::uint8_t{OpStop};
    engine.programLength = length > 0 ? static_cast<int>(length) : 1;
    bounds.planned = false;
    engine.compiled = true;
}

std::size_t setEnd(const char* text, std::size_t at)
{
    std::size_t k = at + 1;
    if (text[k] == '^')
        ++k;
    if (text[k] == '-')
        ++k;
    if (text[k] == ']')
        ++k;
    while (text[k] != '\0' && text[k] != ']')
        ++k;
    return k;
}

} // namespace tessaro
