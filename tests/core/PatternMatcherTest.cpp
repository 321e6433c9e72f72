#include "search/PatternMatcher.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

using namespace tessaro;

namespace {

// A subject in a heap block of exactly its own size, so that the address
// sanitizer reports any read past its terminating NUL.
class Subject {
public:
    explicit Subject(std::string_view text) : bytes_(std::make_unique<char[]>(text.size() + 1))
    {
        std::memcpy(bytes_.get(), text.data(), text.size());
        bytes_[text.size()] = '\0';
    }
    const char* text() const { return bytes_.get(); }
    int offsetOf(const char* p) const { return int(p - bytes_.get()); }

private:
    std::unique_ptr<char[]> bytes_;
};

std::vector<std::uint8_t> program() { return {compiledProgram().begin(), compiledProgram().end()}; }

std::vector<std::uint8_t> programOf(const char* pattern)
{
    EXPECT_EQ(compilePattern(pattern), nullptr) << pattern;
    return program();
}

bool programIsEmpty() { return compiledProgram().size() == 1 && compiledProgram()[0] == OpStop; }

int compileAndMatch(const char* pattern, std::string_view subject)
{
    EXPECT_EQ(compilePattern(pattern), nullptr) << pattern;
    Subject s(subject);
    return matchPattern(s.text());
}

std::string repeated(std::string_view piece, int times)
{
    std::string out;
    for (int k = 0; k < times; ++k)
        out += piece;
    return out;
}

// The anchored expressions the pattern search builds from many one-letter
// sets: "^", groups times "[A]+", then "[B]$".
std::string anchoredSetGroups(int groups) { return "^" + repeated("[A]+", groups) + "[B]$"; }

// An OpSet instruction whose 16 bytes are all `fill` except the listed ones.
std::vector<std::uint8_t> setInstruction(std::uint8_t fill, std::vector<std::pair<int, std::uint8_t>> bytes)
{
    std::vector<std::uint8_t> out(17, fill);
    out[0] = OpSet;
    for (auto [index, value] : bytes)
        out[1 + index] = value;
    return out;
}

std::vector<std::uint8_t> concat(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

// ---------------------------------------------------------------------------
// Compiled programs

TEST(PatternMatcherCompile, EmitsOneItemPerConstruct)
{
    struct Case {
        const char* pattern;
        std::vector<std::uint8_t> program;
    } cases[] = {
        {"a", {OpChar, 'a', OpStop}},
        {"^.$", {OpSubjectStart, OpAny, OpSubjectEnd, OpStop}},
        {"a^$b", {OpChar, 'a', OpChar, '^', OpChar, '$', OpChar, 'b', OpStop}},
        {"a*", {OpRepeat, OpChar, 'a', OpStop, OpStop}},
        {"a+", {OpChar, 'a', OpRepeat, OpChar, 'a', OpStop, OpStop}},
        {".*b", {OpRepeat, OpAny, OpStop, OpChar, 'b', OpStop}},
        {R"(\(a\)\1)", {OpTagOpen, 1, OpChar, 'a', OpTagClose, 1, OpBackRef, 1, OpStop}},
        {R"(\(\(a\)b\))", {OpTagOpen, 1, OpTagOpen, 2, OpChar, 'a', OpTagClose, 2, OpChar, 'b', OpTagClose, 1, OpStop}},
        {R"(\<a\>)", {OpWordStart, OpChar, 'a', OpWordEnd, OpStop}},
        {R"(\>)", {OpWordEnd, OpStop}},
        {R"(\.\*\\\0\[\^\$)",
         {OpChar, '.', OpChar, '*', OpChar, '\\', OpChar, '0', OpChar, '[', OpChar, '^', OpChar, '$', OpStop}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(programOf(c.pattern), c.program) << c.pattern;
}

TEST(PatternMatcherCompile, EncodesSetsAsSixteenByteBitsets)
{
    // 'a' is code 97: byte 12, bit 1. 'A' is code 65: byte 8, bit 1. '0' is 48: byte 6, bit 0.
    const auto a = setInstruction(0, {{12, 0x02}});
    struct Case {
        const char* pattern;
        std::vector<std::uint8_t> set;
    } cases[] = {
        {"[a]", a},
        {"[\xE1]", a}, // a code of 128 or more stands for the one 128 below
        {"[aA0]", setInstruction(0, {{6, 0x01}, {8, 0x02}, {12, 0x02}})},
        {"[^a]", setInstruction(0xFF, {{12, 0xFD}})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(programOf(c.pattern), concat(c.set, {OpStop})) << c.pattern;
    EXPECT_EQ(programOf("[a]*"), concat(concat({OpRepeat}, a), {OpStop, OpStop}));
}

TEST(PatternMatcherCompile, RepeatsOfRepeatsAddNothing)
{
    struct Case {
        const char* pattern;
        const char* sameAs;
    } cases[] = {
        {"a**", "a*"}, {"a+*", "a+"}, {"a++", "a+"}, {"a*+", "a*"},
        {"x+", "xx*"}, {"[ab]+", "[ab][ab]*"}, {".+", "..*"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(programOf(c.pattern), programOf(c.sameAs)) << c.pattern << " vs " << c.sameAs;
}

// ---------------------------------------------------------------------------
// Errors

TEST(PatternMatcherCompile, EachErrorLeavesAnEmptyProgramAndTheFlagClear)
{
    std::string tenPairs = repeated(R"(\(a\))", 10);
    std::string tenthNested = repeated(R"(\()", 9) + "a" + repeated(R"(\))", 9) + R"(\(b\))";
    struct Case {
        std::string pattern;
        const char* error;
    } cases[] = {
        {"*a", "Empty closure"},
        {"+", "Empty closure"},
        {"*\\)", "Empty closure"}, // the first condition met wins
        {"^*", "Illegal closure"},
        {"^+A", "Illegal closure"},
        {R"(\(*)", "Illegal closure"},
        {R"(\(a\)*)", "Illegal closure"},
        {R"(\<*)", "Illegal closure"},
        {R"(a\>+)", "Illegal closure"},
        {R"(\(a\)\1*)", "Illegal closure"},
        {"[ab", "Missing ]"},
        {"[-]", "Missing ]"},
        {"[^", "Missing ]"},
        {R"([ab\))", "Missing ]"},
        {tenPairs, "Too many \\(\\) pairs"},
        {tenthNested, "Too many \\(\\) pairs"},
        {R"(\(\))", "Null pattern inside \\(\\)"},
        {R"(\(\(\))", "Null pattern inside \\(\\)"},
        {R"(\))", "Unmatched \\)"},
        {R"(a\)\()", "Unmatched \\)"},
        {R"(\(a\1\))", "Cyclical reference"},
        {R"(\(a\(b\2\)\))", "Cyclical reference"},
        {R"(\1)", "Undetermined reference"},
        {R"(\(a\)\2)", "Undetermined reference"},
        {R"(\(a)", "Unmatched \\("},
        {R"(\(a\(b\))", "Unmatched \\("},
        {"a\\", "Trailing backslash"},
        {"\\", "Trailing backslash"},
        {repeated(".", 1024), "Pattern too long"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(compilePattern("a"), nullptr);
        const char* error = compilePattern(c.pattern.c_str());
        ASSERT_NE(error, nullptr) << c.pattern;
        EXPECT_STREQ(error, c.error) << c.pattern;
        EXPECT_TRUE(programIsEmpty()) << c.pattern;
        EXPECT_EQ(matchPattern("a"), 0) << c.pattern;
        EXPECT_STREQ(compilePattern(""), "No previous regular expression") << c.pattern;
    }
}

TEST(PatternMatcherCompile, EmptyPatternReusesTheLastSuccessfulProgramOnly)
{
    ASSERT_EQ(compilePattern("b"), nullptr);
    auto compiled = program();
    EXPECT_EQ(compilePattern(""), nullptr);
    EXPECT_EQ(compilePattern(nullptr), nullptr);
    EXPECT_EQ(program(), compiled);
    EXPECT_EQ(matchPattern("abc"), 1);

    EXPECT_STREQ(compilePattern("["), "Missing ]");
    EXPECT_STREQ(compilePattern(""), "No previous regular expression");
    EXPECT_STREQ(compilePattern(nullptr), "No previous regular expression");
    EXPECT_TRUE(programIsEmpty());
    EXPECT_EQ(matchPattern("abc"), 0);
}

TEST(PatternMatcherCompile, NothingCarriesOverFromAFailedCompile)
{
    // A failed compile leaves a tag open and "\(" as the previous item; the next
    // compile must start from scratch.
    EXPECT_STREQ(compilePattern(R"(\()"), "Unmatched \\(");
    EXPECT_STREQ(compilePattern(R"(\))"), "Unmatched \\)");
    EXPECT_EQ(compilePattern(R"(\<)"), nullptr);
    EXPECT_EQ(compilePattern(R"(\>)"), nullptr);

    // A set cut short must not leave its members behind for the next one.
    EXPECT_STREQ(compilePattern("[ab"), "Missing ]");
    ASSERT_EQ(compilePattern("[c]"), nullptr);
    EXPECT_EQ(matchPattern("c"), 1);
    EXPECT_EQ(matchPattern("a"), 0);
    EXPECT_EQ(matchPattern("b"), 0);
}

TEST(PatternMatcherCompile, NinePairsPerPatternNestedOrNot)
{
    std::string nested = repeated(R"(\()", 9) + "a" + repeated(R"(\))", 9);
    EXPECT_EQ(compilePattern(nested.c_str()), nullptr);
    Subject a("a");
    ASSERT_EQ(matchPattern(a.text()), 1);
    for (int tag = 1; tag <= 9; ++tag) {
        EXPECT_EQ(a.offsetOf(matchedTag(tag).begin), 0) << tag;
        EXPECT_EQ(a.offsetOf(matchedTag(tag).end), 1) << tag;
    }
    // The count starts again with every pattern.
    std::string sequence = repeated(R"(\(.\))", 9) + R"(\9)";
    EXPECT_EQ(compileAndMatch(sequence.c_str(), "abcdefghii"), 1);
    EXPECT_EQ(compileAndMatch(sequence.c_str(), "abcdefghia"), 0);
}

// ---------------------------------------------------------------------------
// Program size

TEST(PatternMatcherCompile, RefusesProgramsThatWouldNotFitTheBuffer)
{
    struct Case {
        const char* name;
        std::string pattern;
        std::size_t bytes; // 0: refused
    } cases[] = {
        {"1023 any, then OpStop", repeated(".", 1023), 1024},
        {"1024 any: no room for OpStop", repeated(".", 1024), 0},
        {"511 characters and an any", repeated("a", 511) + ".", 1024},
        {"512 characters and an any", repeated("a", 512) + ".", 0},
        {"star filling the buffer", repeated(".", 1021) + "*", 1024},
        {"star leaving no room for OpStop", repeated(".", 1022) + "*", 0},
        {"star with no room to insert", repeated(".", 1023) + "*", 0},
        {"plus filling the buffer", repeated(".", 1017) + "a+", 1024},
        {"plus one byte over", repeated(".", 1018) + "a+", 0},
        {"set filling the buffer", repeated(".", 1006) + "[a]", 1024},
        {"set one byte over", repeated(".", 1007) + "[a]", 0},
        {"27 anchored set groups", anchoredSetGroups(27), 992},
        {"28 anchored set groups", anchoredSetGroups(28), 0},  // 1028 bytes
        {"31 anchored set groups", anchoredSetGroups(31), 0},  // 1136 bytes
    };
    for (const Case& c : cases) {
        const char* error = compilePattern(c.pattern.c_str());
        if (c.bytes == 0) {
            EXPECT_STREQ(error, "Pattern too long") << c.name;
            EXPECT_TRUE(programIsEmpty()) << c.name;
            EXPECT_EQ(matchPattern("AB"), 0) << c.name;
            EXPECT_STREQ(compilePattern(""), "No previous regular expression") << c.name;
        } else {
            EXPECT_EQ(error, nullptr) << c.name;
            EXPECT_EQ(compiledProgram().size(), c.bytes) << c.name;
            EXPECT_EQ(compiledProgram().back(), OpStop) << c.name;
        }
    }
}

TEST(PatternMatcherCompile, SetRefusedForLengthLeavesNoMembersBehind)
{
    std::string tooLong = repeated(".", 1008) + "[ab]"; // the set itself does not fit
    EXPECT_STREQ(compilePattern(tooLong.c_str()), "Pattern too long");
    ASSERT_EQ(compilePattern("[c]"), nullptr);
    EXPECT_EQ(matchPattern("a"), 0);
    EXPECT_EQ(matchPattern("c"), 1);
}

// ---------------------------------------------------------------------------
// Matching

TEST(PatternMatcherMatch, AnswersForPatternAndSubject)
{
    struct Case {
        const char* pattern;
        std::string_view subject;
        int expected;
    } cases[] = {
        // Repeats take the longest run first and give characters back.
        {"x+", "x", 1}, {"x+", "xx", 1}, {"x+", "yx", 1}, {"x+", "", 0},
        {"^a*a$", "aaa", 1},
        {"^a*ab*b$", "aabb", 1}, {"^a*ab*b$", "ab", 1}, {"^a*ab*b$", "a", 0},
        {"^[AB]*B[AB]*A$", "ABBA", 1},
        {"^A.*B$", "AB", 1}, {"^A.*B$", "AXYB", 1}, {"^A.*B$", "ABX", 0},
        {"a^*b", "ab", 1}, {"a^*b", "a^^b", 1},
        // Attempts start only at positions that hold a character.
        {"a*", "", 0}, {"a*", "b", 1}, {".*", "", 0}, {"^.*$", "", 1},
        {"$", "", 0}, {"$", "abc", 0}, {"^$", "", 1}, {"^$", "a", 0},
        {"a$", "ba", 1}, {"a$", "ab", 0},
        {"a*$", "b", 0}, // the only start tried is 0, where b stops it
        // A leading character skips to its occurrences, then on.
        {"b", "aab", 1}, {"bc", "abbc", 1}, {"ba", "abc", 0},
        {"^CAT$", "CAT", 1}, {"^CAT$", "CATS", 0}, {"^CAT$", "SCAT", 0},
        // Anchors in the middle, and escapes, are plain characters.
        {"x$y", "x$y", 1}, {"a^", "a^", 1},
        {R"(\.)", ".", 1}, {R"(\.)", "x", 0}, {"a.c", "abc", 1}, {"a.c", "ac", 0},
        {R"(\*)", "*", 1}, {R"(\\)", "\\", 1}, {R"(\0)", "0", 1}, {R"(a\$)", "a$", 1},
        {R"(\^a)", "^a", 1}, {R"(\^a)", "a", 0}, {R"(\[)", "[", 1},
        // A literal matches only its own code.
        {"a", "\xE1", 0},
        // Sets never match the end of the subject.
        {"x[^a]", "x", 0}, {"x[^a]", "xb", 1}, {"x[a]", "x", 0},
        // Back-references.
        {R"(\(a\)\1)", "aa", 1}, {R"(\(a\)\1)", "ab", 0},
        {R"(^\(a*\)b\1$)", "aabaa", 1}, {R"(^\(a*\)b\1$)", "aaba", 0},
        {R"(\(a\)\(b\)\2\1)", "abba", 1}, {R"(\(.\)\1)", "xyzz", 1},
        // Word edges.
        {R"(\<CAT\>)", "CAT", 1}, {R"(\<CAT\>)", "SCAT", 0}, {R"(\<CAT\>)", "CATS", 0},
        {R"(\<CAT\>)", "A CAT.", 1}, {R"(\<CAT)", "_CAT", 0}, {R"(\<CAT)", "9CAT", 0},
        {R"(\<CAT)", "\xC1" "CAT", 0}, // 0xC1 is read as 'A', a word character
        {R"(\<CAT)", "\x81" "CAT", 1},
        {R"(\<)", "", 0}, {R"(\<)", "-", 0},
        {R"(-\<)", "-", 0}, {R"(-\<)", "-A", 1}, // the end of the subject is no word character
        {R"(\>)", " ", 0}, {R"(\> )", "A ", 1},  // no word ends at the subject start
        {R"(CAT\>)", "CAT", 1}, {R"(CAT\>)", "CATS", 0},
        {R"(\>)", "", 0}, {R"(\>)", "CAT", 0}, // the end position is never tried
        {R"(\>)", "CAT ", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(compileAndMatch(c.pattern, c.subject), c.expected)
            << "pattern " << c.pattern << " subject \"" << c.subject << "\"";
}

// "\<\>" side by side asks for one position that starts a word and ends one:
// a start needs a non-word character (or nothing) before it and a word
// character after it, an end the opposite, so no subject holds such a
// position, whatever stands around the pair. An answer of no match, never a
// fault, and the same in either order.
TEST(PatternMatcherMatch, AnEmptyPairOfWordEdgesMatchesNothing)
{
    const char* patterns[] = {
        R"(\<\>)", R"(\>\<)", R"(\<\>\<\>)", R"(C\<\>AT)", R"(^\<\>$)", R"(.*\<\>.*)",
        R"(\(\<\>\)\1)", R"(\(A\<\>\)\1)", R"(\(A\)\<\>\1)", R"(\<\(\>\)\1)",
    };
    const char* subjects[] = {"", "A", "CAT", "C AT", "CAT DOG", " ", "A-B", "AA"};
    for (const char* pattern : patterns) {
        ASSERT_EQ(compilePattern(pattern), nullptr) << pattern;
        for (const char* subject : subjects) {
            Subject s(subject);
            EXPECT_EQ(matchPattern(s.text()), 0) << pattern << " on \"" << subject << "\"";
            EXPECT_FALSE(matchAbandoned()) << pattern;
        }
    }
    // Each edge alone still finds its position.
    EXPECT_EQ(compileAndMatch(R"(\<DOG)", "CAT DOG"), 1);
    EXPECT_EQ(compileAndMatch(R"(CAT\>)", "CAT DOG"), 1);
}

TEST(PatternMatcherMatch, SetMembership)
{
    struct Case {
        const char* set;
        std::string_view members;
        std::string_view others;
    } cases[] = {
        {"[]a]", "]a", "b["},
        {"[-a]", "-a", "b]"},
        {"[a-]", "-a", "b"},
        {"[-]]", "-]", "a"},
        {"[^-a]", "b]", "-a"},
        {"[^]a]", "b-", "]a"},
        {"[z-a]", "z", "ay"},
        {"[a-c-e]", "abcde", "f-"},
        {"[\\]", "\\", "]"},
        {"[]-a]", "]^_`a", "\\b"},
        {"[a]", "a\xE1", "A"},  // looked up at the code mod 128
        {"[a-\xE9]", "a", "b"}, // 0xE9 is -23 as a signed code: the range is empty
        {"[\xF0-\x05]", "pqz~\x01\x05", "ao\x06"}, // from -15 up to 5, taken mod 128
    };
    for (const Case& c : cases) {
        std::string pattern = std::string("^") + c.set + "$";
        for (char m : c.members)
            EXPECT_EQ(compileAndMatch(pattern.c_str(), std::string(1, m)), 1) << c.set << " should hold " << m;
        for (char o : c.others)
            EXPECT_EQ(compileAndMatch(pattern.c_str(), std::string(1, o)), 0) << c.set << " should not hold " << o;
    }
}

TEST(PatternMatcherMatch, TagsHoldTheMatchingPathsPositions)
{
    struct Case {
        const char* pattern;
        std::string_view subject;
        int tag;
        int begin;
        int end;
    } cases[] = {
        {R"(A\(B*\)C)", "XABBC", 0, 1, 5},
        {R"(A\(B*\)C)", "XABBC", 1, 2, 4},
        {R"(\(a\)b)", "aab", 1, 1, 2}, // the failed attempt at 0 is overwritten
        {R"(\(a*\)\(a*\))", "aaa", 1, 0, 3},
        {R"(\(a*\)\(a*\))", "aaa", 2, 3, 3},
        {R"(\(\(a\)b\))", "ab", 1, 0, 2},
        {R"(\(\(a\)b\))", "ab", 2, 0, 1},
        {"a*", "b", 0, 0, 0},
        {"^a*a$", "aaa", 0, 0, 3},
        {"CAT", "SCATTER", 0, 1, 4},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(compilePattern(c.pattern), nullptr) << c.pattern;
        Subject s(c.subject);
        ASSERT_EQ(matchPattern(s.text()), 1) << c.pattern;
        TagSpan span = matchedTag(c.tag);
        ASSERT_NE(span.begin, nullptr) << c.pattern << " tag " << c.tag;
        EXPECT_EQ(s.offsetOf(span.begin), c.begin) << c.pattern << " tag " << c.tag;
        EXPECT_EQ(s.offsetOf(span.end), c.end) << c.pattern << " tag " << c.tag;
    }
}

TEST(PatternMatcherMatch, TagsNotOnThisMatchAreNotReported)
{
    ASSERT_EQ(compilePattern(R"(\(a\)\(b\))"), nullptr);
    Subject ab("ab");
    ASSERT_EQ(matchPattern(ab.text()), 1);
    EXPECT_NE(matchedTag(2).begin, nullptr);

    // Every match clears the begins, so the earlier tags do not show through.
    ASSERT_EQ(compilePattern("a"), nullptr);
    Subject a("a");
    ASSERT_EQ(matchPattern(a.text()), 1);
    for (int tag : {1, 2, -1, TagCount}) {
        EXPECT_EQ(matchedTag(tag).begin, nullptr) << tag;
        EXPECT_EQ(matchedTag(tag).end, nullptr) << tag;
    }

    // No match: tag 0 is not recorded either.
    Subject b("b");
    EXPECT_EQ(matchPattern(b.text()), 0);
    EXPECT_EQ(matchedTag(0).begin, nullptr);

    // A failed attempt that opened a tag but never closed it: the end left by
    // the longer subject before would point past this one, so none is given.
    EXPECT_EQ(compileAndMatch(R"(\(abcdef\))", "abcdef"), 1);
    ASSERT_EQ(compilePattern(R"(^\(ax\))"), nullptr);
    EXPECT_EQ(matchPattern(ab.text()), 0);
    EXPECT_EQ(matchedTag(1).begin, ab.text());
    EXPECT_EQ(matchedTag(1).end, nullptr);
}

// A reference to a tag that is open but not innermost runs before that tag's
// end is recorded on the current path; it sees the end some earlier match
// left. Each case first leaves a chosen end for tag 1.
class PatternMatcherOuterReference : public ::testing::Test {
protected:
    static constexpr const char* AfterB = R"(\(a\(b\1\)\))";
    static constexpr const char* AtBegin = R"(\(\(\1\)\))"; // compares the subject with itself

    void leaveTagOneEnd(const char* pattern, std::string_view subject)
    {
        ASSERT_EQ(compileAndMatch(pattern, subject), 1) << pattern;
    }
};

TEST_F(PatternMatcherOuterReference, CompilesUnlikeTheInnermostCase)
{
    EXPECT_EQ(compilePattern(AfterB), nullptr);
    EXPECT_EQ(compilePattern(AtBegin), nullptr);
    EXPECT_STREQ(compilePattern(R"(\(a\(b\2\)\))"), "Cyclical reference");
}

TEST_F(PatternMatcherOuterReference, ComparesOnlyTextInsideTheSubject)
{
    struct Case {
        const char* name;
        const char* primer; // leaves tag 1's end where the name says
        std::string_view primerSubject;
        const char* pattern;
        std::string_view subject;
        int expected;
        int tagOneBegin;
        int tagOneEnd;
    } cases[] = {
        {"end at the start, as before any end: empty", R"(^\(a*\))", "b", AfterB, "ab", 1, 0, 2},
        {"end before the begin: empty", R"(\(a\))", "a", AfterB, "xxab", 1, 2, 4},
        {"end past the begin: that text", R"(\(abc\))", "abc", AfterB, "ababa", 1, 0, 5},
        {"end past the begin, text absent", R"(\(abc\))", "abc", AfterB, "abab", 0, 0, 0},
        {"end past the subject's end: cut there", R"(\(abcdef\))", "abcdef", AfterB, "abab", 0, 0, 0},
        {"end past the subject's end, at the begin", R"(\(abcdef\))", "abcdef", AtBegin, "ab", 1, 0, 2},
    };
    for (const Case& c : cases) {
        leaveTagOneEnd(c.primer, c.primerSubject);
        ASSERT_EQ(compilePattern(c.pattern), nullptr) << c.name;
        Subject s(c.subject);
        EXPECT_EQ(matchPattern(s.text()), c.expected) << c.name;
        if (c.expected == 1) {
            EXPECT_EQ(s.offsetOf(matchedTag(1).begin), c.tagOneBegin) << c.name;
            EXPECT_EQ(s.offsetOf(matchedTag(1).end), c.tagOneEnd) << c.name;
        }
    }
}

// ---------------------------------------------------------------------------
// Internal errors. The count is never reset, so each case runs in a child
// process and leaves this one's engine untouched.

namespace {

[[noreturn]] void runCannotRunCase(const std::vector<std::uint8_t>& bad, const std::string& subject)
{
    installProgram(bad);
    bool failedAndCounted = matchPattern(subject.c_str()) == 0 && internalErrorCount() > 0;
    // From now on a match found is suspect.
    bool laterMatchTainted = compilePattern("a") == nullptr && matchPattern("a") == -1;
    bool wholeMatchUnrecorded = matchedTag(0).begin == nullptr;
    bool noMatchStillZero = matchPattern("b") == 0;
    std::_Exit(failedAndCounted && laterMatchTainted && wholeMatchUnrecorded && noMatchStillZero ? 0 : 1);
}

} // namespace

TEST(PatternMatcherDeathTest, InstructionsItCannotRunFailAndTaintLaterMatches)
{
    std::vector<std::uint8_t> noStop(ProgramCapacity, OpAny);
    std::vector<std::uint8_t> setCutOff(ProgramCapacity - 4, OpAny);
    setCutOff.push_back(OpSet);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> program;
        std::string subject;
    } cases[] = {
        {"code above 11", {12, OpStop}, "a"},
        {"code 255 after a match so far", {OpChar, 'a', 255, OpStop}, "a"},
        {"repeat of a tag", {OpRepeat, OpTagOpen, 1, OpStop, OpStop}, "a"},
        {"repeat of subject start", {OpSubjectStart, OpRepeat, OpSubjectStart, OpStop, OpStop}, "a"},
        {"tag number 0", {OpTagOpen, 0, OpStop}, "a"},
        {"tag number 10", {OpSubjectStart, OpTagClose, 10, OpStop}, "a"},
        {"back-reference to tag 12", {OpBackRef, 12, OpStop}, "a"},
        {"no OpStop before the buffer's end", noStop, std::string(1100, 'a')},
        {"set cut off by the buffer's end", setCutOff, std::string(1100, 'a')},
    };
    for (const Case& c : cases)
        EXPECT_EXIT(runCannotRunCase(c.program, c.subject), ::testing::ExitedWithCode(0), "") << c.name;
    EXPECT_EQ(internalErrorCount(), 0);
}
