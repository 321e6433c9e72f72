#include "search/SearchInput.h"

namespace tessaro {

std::string normaliseSearchInput(std::string_view typed)
{
    std::string text;
    text.reserve(typed.size());
    for (char c : typed) {
        if (c == ' ')
            continue;
        text += (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
    }
    return text;
}

std::size_t inputLength(std::string_view eightBit)
{
    std::size_t length = 0;
    for (char c : eightBit)
        length += c != ' ' ? 1 : 0;
    return length;
}

} // namespace tessaro
