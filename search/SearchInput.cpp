/*
 * Prepares typed input for the searches: drops spaces, upper-cases a to z, counts characters
 * towards the length limit and finds characters outside the pattern language.
 */
#include "search/SearchInput.h"

namespace tessaro {

std::string normaliseSearchInput(std::string_view typed)
{
    std::string text;
    text.reserve(typed.size());
    for (char c : typed) {
        if (c == ' ')
            continue;
        // Only a to z change; digits and punctuation stay, so holdsNonWordCharacter can still find
        // them.
        text += (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
    }
    return text;
}

bool holdsNonWordCharacter(std::string_view input)
{
    for (std::size_t i = 0; i < input.size(); ++i) {
        char c = input[i];
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
            continue;
        // A backslash before 1 to 9, a parenthesis or an angle bracket is skipped together with
        // it; before anything else it counts as a non-word character, and a trailing one reaches
        // the switch's default.
        if (c == '\\' && i + 1 < input.size()) {
            char next = input[i + 1];
            if ((next >= '1' && next <= '9') || next == '(' || next == ')' || next == '<' || next == '>') {
                ++i;
                continue;
            }
            return true;
        }
        switch (c) {
        case '?': case '*': case '[': case ']': case '^': case '-': case '+':
            continue;
        default:
            return true;
        }
    }
    return false;
}

std::size_t inputLength(std::string_view eightBit)
{
    std::size_t length = 0;
    for (char c : eightBit)
        length += c != ' ' ? 1 : 0;
    return length;
}

} // namespace tessaro
