// The cheaper spellings of back-reference expressions: which shapes are
// rewritten and which must be left alone, and, against the matcher running
// each expression as written, that every rewritten spelling matches exactly
// the words the written one matches.
#include "search/ExpressionRewrite.h"
#include "search/PatternMatcher.h"
#include "search/Searches.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using namespace tessaro;

namespace {

// Every word of 1 to `threeLetters` letters over A, B and C, where the ways
// two or three pieces of a word can repeat show up, and the longer ones of A
// and B up to `twoLetters` letters.
std::vector<std::string> everyShortWord(int threeLetters, int twoLetters)
{
    std::vector<std::string> words;
    std::vector<std::string> level{""};
    for (int length = 1; length <= twoLetters; ++length) {
        std::vector<std::string> next;
        for (const std::string& w : level)
            for (char c : std::string(length <= threeLetters ? "ABC" : "AB"))
                next.push_back(w + c);
        words.insert(words.end(), next.begin(), next.end());
        level = next;
    }
    return words;
}

// The words the expression matches, each decided by the matcher on its own.
std::vector<std::string> matchedWords(const std::string& expression, const std::vector<std::string>& words)
{
    std::vector<std::string> matched;
    EXPECT_EQ(compilePattern(expression.c_str()), nullptr) << expression;
    for (const std::string& w : words) {
        if (matchPattern(w.c_str()) != 0)
            matched.push_back(w);
        EXPECT_FALSE(matchAbandoned()) << expression << " on " << w;
    }
    return matched;
}

// Checks that the cheaper spelling compiles and matches the same words.
void expectSameWords(const std::string& expression, const std::vector<std::string>& words)
{
    std::string cheaper = cheaperExpression(expression.c_str());
    if (cheaper == expression)
        return;
    ASSERT_EQ(compilePattern(cheaper.c_str()), nullptr) << expression << " as " << cheaper;
    EXPECT_EQ(matchedWords(cheaper, words), matchedWords(expression, words)) << expression << " as " << cheaper;
}

struct Spelling {
    const char* expression;
    const char* cheaper; // the expression itself where nothing may change
};

// The shapes, as the pattern search translates them ("*" is ".*", "?" is ".").
const Spelling Spellings[] = {
    // Two groups side by side, read together in order, are one group.
    {R"(^.*\(..*\)\(..*\)\1\2.*$)", R"(^.*\(...*\)\1.*$)"},
    {R"(^\(.*\)\(.*\)\(.*\)\(.*\)\1\2\3\4$)", R"(^\(.*\)\1$)"},
    {R"(^\(A*\)\(B*\)\1\2$)", R"(^\(A*B*\)\1$)"},
    {R"(^\(.\)\(.\)\1\2.*\1\2$)", R"(^\(..\)\1.*\1$)"},
    // A group each of whose places is followed by a run of any letters keeps
    // only what it must: a piece of a word that occurs three times in order
    // starts with a letter that does.
    {R"(^.*\(..*\).*\1.*\1.*$)", R"(^.*\(.\).*\1.*\1.*$)"},
    {R"(^.*\(.+\).*\1.*$)", R"(^.*\(.\).*\1.*$)"},
    {R"(^.*\(A.*\).*\1.*$)", R"(^.*\(A\).*\1.*$)"},
    {R"(^\(.*.\).*\1..*$)", R"(^\(.\).*\1..*$)"},
    {R"(^\(..*\).*\1.*$)", R"(^\(.\).*\1.*$)"},
    // ... or each preceded by one: the last letters are kept.
    {R"(^.*\(.*A\).*\1$)", R"(^.*\(A\).*\1$)"},
    {R"(^.*\(..*B\).*\1$)", R"(^.*\(.B\).*\1$)"},
    {R"(^.*\(..*\).*\1$)", R"(^.*\(.\).*\1$)"},
    {R"(^.*\(..*\)B.*\1.*$)", R"(^.*\(.\)B.*\1.*$)"},
    {R"(^.*\(..*\).*\1A.*$)", R"(^.*\(.\).*\1A.*$)"},
    // A group that may be empty wherever it stands goes with its references.
    {R"(^\(.*\).*\1.*B$)", R"(^.*B$)"},
    // A group nothing reads is no group, and nothing stops the rest then.
    {R"(^\(\(\(.*\).*\).*\)\1$)", R"(^\(.*\)\1$)"},
    {R"(^\(A\)\(.*\)\2$)", R"(^A\(.*\)\1$)"},
    // Left alone: each place must take the group's whole text.
    {R"(^\(..*\)\1$)", R"(^\(..*\)\1$)"},
    {R"(^.*\(..*\)\1.*$)", R"(^.*\(..*\)\1.*$)"},
    {R"(^.*\(..*\).*\1\1.*$)", R"(^.*\(..*\).*\1\1.*$)"},
    {R"(^.*\(..*\)B\1.*$)", R"(^.*\(..*\)B\1.*$)"},
    {R"(^.*\(..*\)[ABC]*\1[ABC]*$)", R"(^.*\(..*\)[ABC]*\1[ABC]*$)"},
    // ... and where the first letters would go to one place and the last to
    // another: ABAB begins and ends with AB, not with one letter.
    {R"(^\(..*\).*\1$)", R"(^\(..*\).*\1$)"},
    // Left alone: groups read apart, or in another order.
    {R"(^\(.*\)\(.*\)\2\1$)", R"(^\(.*\)\(.*\)\2\1$)"},
    {R"(^\(.*\)\(.*\)\1\2\1$)", R"(^\(.*\)\(.*\)\1\2\1$)"},
    {R"(^\(.*\)\(.*\)\1.*\2$)", R"(^\(.*\)\(.*\)\1.*\2$)"},
    {R"(^\(.*\)A\(.*\)\1\2$)", R"(^\(.*\)A\(.*\)\1\2$)"},
    // Left alone: a group that holds another, whose text the inner one's
    // shortening would change.
    {R"(^\(A\(.*\)\).*\2.*\1$)", R"(^\(A\(.*\)\).*\2.*\1$)"},
    // Left alone: a reference to an open group reads what an earlier match
    // left; and an expression without references.
    {R"(^\(A\(B\1\)\).*$)", R"(^\(A\(B\1\)\).*$)"},
    {R"(^.*\(..*\).*$)", R"(^.*\(..*\).*$)"},
    // Literal anchors stay literal wherever the rewrites move them.
    {R"(^\(.*\)\(.*\)\1\2^$$)", R"(^\(.*\)\1\^\$$)"},
};

} // namespace

TEST(ExpressionRewrite, CheapSpellingsWhereExactAndNoneElsewhere)
{
    for (const Spelling& s : Spellings) {
        ASSERT_EQ(compilePattern(s.expression), nullptr) << s.expression;
        EXPECT_EQ(cheaperExpression(s.expression), s.cheaper) << s.expression;
    }
}

TEST(ExpressionRewrite, EachShapeMatchesWhatItsWrittenSpellingMatches)
{
    const std::vector<std::string> words = everyShortWord(7, 9);
    for (const Spelling& s : Spellings)
        expectSameWords(s.expression, words);
}

// Patterns made of the pieces the rewrites look for (groups of runs, runs,
// letters, references in and out of order), drawn from a fixed seed and run
// both ways over every short word: whatever shape the rewrites meet, the
// words are the same.
TEST(ExpressionRewrite, DrawnPatternsMatchWhatTheirWrittenSpellingsMatch)
{
    const char* insides[] = {"?*", "*", "??*", "*?", "A*", "*B", "?", "??", "[AB]*", "*A*", "?+", "A"};
    const char* between[] = {"", "", "*", "*", "?", "A", "?*", "**"};
    const std::vector<std::string> words = everyShortWord(6, 8);
    std::uint32_t seed = 20240611;
    auto draw = [&seed](std::uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    for (int round = 0; round < 300; ++round) {
        std::string text = between[draw(8)];
        int groups = 1 + int(draw(3));
        for (int g = 0; g < groups; ++g) {
            text += "\\(" + std::string(insides[draw(12)]) + "\\)";
            text += between[draw(8)];
        }
        int references = 1 + int(draw(3));
        for (int r = 0; r < references; ++r) {
            // In order more often than not, so that pairs read together turn up.
            int group = draw(3) != 0 ? 1 + r % groups : 1 + int(draw(std::uint32_t(groups)));
            text += "\\" + std::to_string(group);
            text += between[draw(8)];
        }
        std::unique_ptr<char[]> expression = patternToExpression(text.c_str());
        if (compilePattern(expression.get()) != nullptr)
            continue;
        SCOPED_TRACE(text);
        expectSameWords(expression.get(), words);
    }
}
