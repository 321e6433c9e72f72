#pragma once
// Conditions any search can carry beside its input: a least and a greatest
// length, letters a word must hold and letters it must not, and a test of
// what players study (a probability rank, a number of anagrams) that the
// study room supplies. The walks use them to go no deeper than the longest
// length allowed and to pass over branches through an excluded letter; what
// only a whole word can show (its length is long enough, it holds every
// included letter, it passes the study test) is tested where a word ends.
#include "lexicon/Node.h"

#include <cstdint>
#include <string_view>

namespace tessaro {

// A test of a whole word, as found or as shown (small caps read as capitals).
class WordTest {
public:
    virtual ~WordTest() = default;
    virtual bool passes(const char* word) const = 0;
};

struct SearchConditions {
    int minLength = 0;          // 0: no least length
    int maxLength = 0;          // 0: no greatest length
    std::uint32_t include = 0;  // bit k: 'A' + k must be in the word
    std::uint32_t exclude = 0;  // bit k: 'A' + k must not be
    const WordTest* wordTest = nullptr; // none when null; the caller keeps it alive
};

inline constexpr const char* MsgConditionLetters = "a condition's letters must be A to Z";
inline constexpr const char* MsgConditionLengths = "the least length is greater than the greatest";
inline constexpr const char* MsgConditionLength = "a length must be a whole number of letters, 1 or more";

// The letters as a set, or the fixed fault; either case, spaces allowed.
const char* conditionLetters(std::string_view text, std::uint32_t& letters);
// A length as typed: empty for none (0), else a whole number from 1 up, or
// the fixed fault; spaces allowed. A length past the longest word is as good
// as none, so a larger number is taken as MaxWordLength + 1.
const char* conditionLength(std::string_view text, int& length);

inline bool anyConditions(const SearchConditions& conditions)
{
    return conditions.minLength > 0 || conditions.maxLength > 0 || conditions.include != 0 || conditions.exclude != 0
           || conditions.wordTest != nullptr;
}

// The most letters a walk may go down: a word never grows past the greatest length.
inline int depthLimit(const SearchConditions& conditions)
{
    return conditions.maxLength > 0 && conditions.maxLength < MaxWordLength ? conditions.maxLength : MaxWordLength;
}

inline std::uint32_t letterBit(unsigned char letter)
{
    unsigned char upper = letter >= 'a' && letter <= 'z' ? letter - ('a' - 'A') : letter;
    return upper >= 'A' && upper <= 'Z' ? std::uint32_t(1) << (upper - 'A') : 0;
}

// Whether a branch through this letter may still hold a word.
inline bool letterAllowed(const SearchConditions& conditions, unsigned char letter)
{
    return (conditions.exclude & letterBit(letter)) == 0;
}

// The whole test, on a word as found or as shown (small caps read as capitals).
bool meetsConditions(const SearchConditions& conditions, const char* word);

} // namespace tessaro
