// The Fit search and the search conditions against plain per-word answers on
// a small fixture: each word tested on its own with std::regex and letter counts.
#include "Fixtures.h"

#include "search/FitSearch.h"
#include "search/SearchWork.h"
#include "search/Searches.h"

#include <array>
#include <regex>

using namespace tessaro;
using namespace tessaro::test;
using Words = std::vector<std::string>;

namespace {

// The list is not in sorted order (RAINED comes before QAT), so the oracle walks
// sortedWords(FitWords), and each expected list then comes out in the order the searches are
// compared against.
const Words FitWords = {"AA",    "ACT",    "ANA",    "ANT",     "BANANA", "CAT",   "CATS",   "COAT",
                        "EAT",   "ETA",    "IN",     "INERT",   "NATTER", "RAINED",   "QAT",    "QI",    "RAN",    "RATE",
                        "RETAIN", "RETAINS", "SATIRE", "TACT",  "TAE",    "TEA",   "TEAR",   "TRAIN",
                        "TRAINEE", "ZA",   "ZZZ"};

const Lexicon& fixture()
{
    // A function-local static, built on the first call and shared by every test in this file.
    static LoadedLexicon loaded(FitWords);
    return loaded.lexicon;
}

using Counts = std::array<int, 26>;

// Counts only the capitals A to Z, so a rack's '?' blanks are left out here and are counted on
// their own in fitOracle.
Counts lettersOf(const std::string& text)
{
    Counts counts{};
    for (char c : text)
        if (c >= 'A' && c <= 'Z')
            ++counts[std::size_t(c - 'A')];
    return counts;
}

// The board pattern as an ECMAScript expression, and its board letters: the
// letters outside sets.
std::string boardExpression(const std::string& board, Counts& boardLetters)
{
    // Sets are copied verbatim up to their ']', and '+' passes through as ECMAScript's
    // one-or-more. For example, "[^B]AT*" becomes "[^B]AT[A-Z]*" with one A and one T as board
    // letters, and "?+" becomes "[A-Z]+".
    std::string expression;
    boardLetters = {};
    bool inSet = false;
    for (char c : board) {
        if (inSet) {
            expression += c;
            inSet = c != ']';
        } else if (c == '[') {
            expression += c;
            inSet = true;
        } else if (c == '?') {
            expression += "[A-Z]";
        } else if (c == '*') {
            expression += "[A-Z]*";
        } else {
            expression += c;
            if (c >= 'A' && c <= 'Z')
                ++boardLetters[std::size_t(c - 'A')];
        }
    }
    return expression;
}

// A maxLength of 0 means there is no upper bound. Bit k of exclude rejects any word containing
// 'A'+k, and bit k of include requires that letter somewhere, so a letter in both masks leaves no
// word.
bool meets(const std::string& word, const SearchConditions& c)
{
    int length = int(word.size());
    if (length < c.minLength || (c.maxLength > 0 && length > c.maxLength))
        return false;
    for (char letter : word)
        if ((c.exclude >> (letter - 'A')) & 1u)
            return false;
    for (int k = 0; k < 26; ++k)
        if (((c.include >> k) & 1u) && word.find(char('A' + k)) == std::string::npos)
            return false;
    return true;
}

// A word fits when it matches the board and its letters less the board's can
// be taken from the rack, at least one of them.
Words fitOracle(const std::string& rack, const std::string& board, const SearchConditions& conditions)
{
    // Letters inside sets are not board letters, so the rack or a blank must supply them.
    Counts boardLetters;
    std::regex expression(boardExpression(board, boardLetters));
    Counts own = lettersOf(rack);
    int blanks = int(std::count(rack.begin(), rack.end(), '?'));
    Words found;
    for (const std::string& word : sortedWords(FitWords)) {
        if (!std::regex_match(word, expression) || !meets(word, conditions))
            continue;
        Counts counts = lettersOf(word);
        int fromRack = 0, blanksNeeded = 0;
        for (std::size_t k = 0; k < 26; ++k) {
            int need = counts[k] - boardLetters[k];
            fromRack += need;
            blanksNeeded += std::max(0, need - own[k]);
        }
        // fromRack > 0 rejects words spelt wholly by the board, such as "AA" on board "AA".
        if (fromRack > 0 && blanksNeeded <= blanks)
            found.push_back(word);
    }
    return found;
}

// The count searchFit returns must equal the number of entries in the list. By default there are
// no conditions and blanks are not shown in lower case.
Words fit(const char* rack, const char* board, const SearchConditions& conditions = {}, bool smallCaps = false)
{
    ResultList list;
    std::int32_t added = searchFit(fixture(), rack, board, list, smallCaps, conditions);
    EXPECT_EQ(added, resultCount(list)) << rack << " " << board;
    return collect(list);
}

// conditionLetters turns a letter string into the bitmask and returns nullptr when it accepts the
// string.
SearchConditions conditions(int minLength, int maxLength, const char* include, const char* exclude)
{
    SearchConditions c;
    c.minLength = minLength;
    c.maxLength = maxLength;
    EXPECT_EQ(conditionLetters(include, c.include), nullptr);
    EXPECT_EQ(conditionLetters(exclude, c.exclude), nullptr);
    return c;
}

struct FitCase {
    const char* rack;
    const char* board;
    SearchConditions conditions;
};

} // namespace

TEST(FitSearch, AgreesWithThePlainScan)
{
    const SearchConditions none;
    const FitCase cases[] = {
        {"RETAIN", "?A??", none},
        {"RETAIN?", "?A??E*", none},
        {"RETAIN?", "*", none},
        {"ETAINS", "R*", none},
        {"RETAIN?", "*Q*", none},
        {"??", "*Q*", none},
        {"BNN", "*A*A*A*", none},
        {"BNNAA", "*A*", none},
        {"C", "[BC]AT*", none},
        {"CS", "[^B]AT*", none},
        {"??", "[AEIOU]*", none},
        {"T", "TAC?", none},
        {"??", "?+", none},
        {"A", "AA", none},       // every letter on the board: no rack tile used
        {"??????", "CAT", none}, // likewise, blanks or not
        {"", "?A?", none},
        {"RETAIN?", "*", conditions(5, 0, "", "")},
        {"RETAIN?", "*", conditions(0, 3, "", "")},
        {"RETAIN?", "*", conditions(0, 0, "N", "")},
        {"RETAIN?", "*", conditions(0, 0, "", "EQ")},
        {"RETAIN??", "*T*", conditions(4, 6, "A", "S")},
        {"RETAIN?", "?A??E*", conditions(6, 0, "", "Q")},
    };
    for (const FitCase& c : cases)
        EXPECT_EQ(fit(c.rack, c.board, c.conditions), fitOracle(c.rack, c.board, c.conditions))
            << c.rack << " " << c.board;
    // The traced answer itself: RAINED needs R, I, N, D beyond the board's A and E, and the blank
    // stands in for the D.
    EXPECT_EQ(fit("RETAIN?", "?A??E*"), Words({"NATTER", "RAINED"}));
}

TEST(FitSearch, SmallCapsMarkTheBlanksWhereTheBoardLeavesThem)
{
    // Only a blank can fill the open square, so it shows in lower case; with a real A in the rack,
    // as on the next line, AA stays upper case.
    EXPECT_EQ(fit("?", "?A", {}, true), Words({"aA", "zA"}));
    EXPECT_EQ(fit("A?", "?A", {}, true), Words({"AA", "zA"}));
    EXPECT_EQ(fit("NN?", "*A*A*A*", {}, true), Words({"bANANA"}));
    // In BANaNa the board's AN is the first pair, the rack supplies B and the second N, and the
    // two blanks become the later a's.
    EXPECT_EQ(fit("BN??", "*AN*", {}, true), Words({"ANa", "ANt", "BANaNa", "rAN"}));
}

TEST(FitSearch, RefusesWhatHidesTheBoardSquares)
{
    // "+" after "?" or a set, and "+" or "*" inside a set, are squares the rack fills.
    for (const char* board : {"?A??E*", "[AB]+T", "?+A*", "[^+]+T", "[]+]+", "?A[*+]"})
        EXPECT_EQ(fitPatternFault(board), nullptr) << board;
    // A "+" after "*" or another "+" compiles to the repeat it follows, so
    // only the text shows it.
    for (const char* board : {"\\(?\\)\\1", "\\<CAT", "CA+T", "*+", "?A*+E", "?A**+", "?++", "[AB]++T"})
        EXPECT_STREQ(fitPatternFault(board), MsgFitUnsupported) << board;
    // An unclosed set is refused with some fault message, whichever it is.
    EXPECT_NE(fitPatternFault("[AB"), nullptr);
    // A refused board yields no words rather than an error result.
    EXPECT_EQ(fit("RETAIN?", "\\(?\\)\\1"), Words());
}

// The cap of 3 limits what is kept, while wordsOffered still counts every fitting word. The checks
// expect the two seven-letter words first and a six-letter one third.
TEST(FitSearch, RunsThroughRunSearchAndIsRefusedWholeOverBudget)
{
    ResultList list;
    list.limit = 3;
    EXPECT_EQ(runSearch(fixture(), FitSearch, 1, 0, "RETAIN?", list, {}, "*"), 3);
    EXPECT_EQ(wordsOffered(list), std::int64_t(fitOracle("RETAIN?", "*", {}).size()));
    ASSERT_EQ(resultCount(list), 3);
    EXPECT_EQ(collect(list)[0], "RETAINS");
    EXPECT_EQ(collect(list)[1], "TRAINEE");
    EXPECT_EQ(std::string(wordAt(list, 2)).size(), 6u);

    // searchWorkLimit is a global budget: it is lowered so that an all-blank rack over "*" exceeds
    // it, and restored afterwards because later tests share it.
    searchWorkLimit = 20;
    ResultList refused;
    EXPECT_EQ(runSearch(fixture(), FitSearch, 0, 0, "??????", refused, {}, "*"), SearchRefused);
    EXPECT_EQ(resultCount(refused), 0);
    searchWorkLimit = SearchWorkLimit;

    // A board of more pieces than the pattern automaton holds is refused too.
    EXPECT_EQ(runSearch(fixture(), FitSearch, 0, 0, "??", refused, {}, std::string(100, '?').c_str()), SearchRefused);
    EXPECT_STREQ(fitPatternFault(std::string(100, '?').c_str()), MsgTooComplex);
}

// Every search under conditions gives what it gives without them, less the
// words that fail them; the walks reach that by pruning, not by a filter.
TEST(SearchConditions, NarrowEverySearch)
{
    struct Case {
        std::int32_t type;
        const char* text;
    } searches[] = {
        {PatternSearch, "*"}, {PatternSearch, "???"}, {PatternSearch, "RE*"}, {PatternSearch, "*A[NT]*"},
        {AnagramSearch, "RETAINS"}, {AnagramSearch, "A?"}, {AnagramSearch, "AT*"}, {BuildSearch, "RETAIN??"},
        {FitSearch, "RETAIN?"},
    };
    // This includes a letter that is both required and excluded, which must give no words, and a
    // 7-to-7 length range.
    const SearchConditions table[] = {
        conditions(4, 0, "", ""), conditions(0, 3, "", ""), conditions(0, 0, "T", ""), conditions(0, 0, "", "E"),
        conditions(3, 5, "AT", "C"), conditions(0, 0, "Q", "Q"), conditions(7, 7, "", ""),
    };
    for (const Case& search : searches) {
        ResultList whole;
        // The unconditioned run is the reference that each condition set is filtered from.
        runSearch(fixture(), search.type, 0, 0, search.text, whole, {}, "*");
        for (const SearchConditions& c : table) {
            Words expected;
            for (const std::string& word : collect(whole))
                if (meets(word, c))
                    expected.push_back(word);
            ResultList narrowed;
            std::int32_t added = runSearch(fixture(), search.type, 0, 0, search.text, narrowed, c, "*");
            EXPECT_EQ(collect(narrowed), expected) << search.type << " " << search.text;
            // The returned count must equal what is kept, so words that fail the conditions are
            // not counted as added.
            EXPECT_EQ(added, std::int32_t(expected.size()));
        }
    }
}

TEST(SearchConditions, LettersAreAToZ)
{
    std::uint32_t letters = 0;
    // Lower case and spaces are accepted: "q z" sets exactly the Q and Z bits.
    EXPECT_EQ(conditionLetters("q z", letters), nullptr);
    EXPECT_EQ(letters, (1u << ('Q' - 'A')) | (1u << ('Z' - 'A')));
    // A digit makes the whole string invalid.
    EXPECT_STREQ(conditionLetters("A1", letters), MsgConditionLetters);
}
