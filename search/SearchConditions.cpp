/*
 * Turns typed conditions into the letter set and length that SearchConditions holds, and applies
 * the whole test to a finished word; the parsers skip spaces and return a fixed message on
 * failure, null on success.
 */
#include "search/SearchConditions.h"

#include <algorithm>

namespace tessaro {

const char* conditionLetters(std::string_view text, std::uint32_t& letters)
{
    letters = 0;
    for (char c : text) {
        if (c == ' ')
            continue;
        std::uint32_t bit = letterBit(static_cast<unsigned char>(c));
        // letterBit upper-cases a to z and gives 0 for anything else, so lower case is accepted
        // while a digit or punctuation is refused.
        if (bit == 0)
            return MsgConditionLetters;
        letters |= bit;
    }
    return nullptr;
}

const char* conditionLength(std::string_view text, int& length)
{
    length = 0;
    bool digits = false;
    for (char c : text) {
        if (c == ' ')
            continue;
        if (c < '0' || c > '9')
            return MsgConditionLength;
        digits = true;
        // Clamping at every digit keeps the value from overflowing however many digits are typed;
        // "12" goes 1, then 12.
        length = std::min(length * 10 + (c - '0'), MaxWordLength + 1);
    }
    // Nothing but spaces leaves digits false and means no length (0), while "0" or "00" is
    // refused.
    return digits && length == 0 ? MsgConditionLength : nullptr;
}

bool meetsConditions(const SearchConditions& conditions, const char* word)
{
    std::uint32_t held = 0;
    int length = 0;
    for (; word[length] != '\0'; ++length)
        held |= letterBit(static_cast<unsigned char>(word[length]));
    if (length < conditions.minLength || (conditions.maxLength > 0 && length > conditions.maxLength))
        return false;
    // The word test runs last, only for a word that already passed the length and letter tests.
    return (held & conditions.exclude) == 0 && (held & conditions.include) == conditions.include
           && (conditions.wordTest == nullptr || conditions.wordTest->passes(word));
}

} // namespace tessaro
