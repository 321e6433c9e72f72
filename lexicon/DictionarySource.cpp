/*
 * Builds the one-line source notes shown for a dictionary: a file whose header title equals the
 * shipped title is credited to the pinned list TESSARO_GAME_LIST, and any other title is called
 * the player's own list.
 */
#include "lexicon/DictionarySource.h"

#include "lexicon/EightBitText.h"

#include <cstring>

#ifndef TESSARO_GAME_LIST
#error "TESSARO_GAME_LIST names the pinned word list the shipped lexicons are made from"
#endif

namespace tessaro {

namespace {

// The header's 8-bit title as UTF-8, up to its terminator or its field's end.
std::string headerTitle(const LexiconHeader& header)
{
    // The title field need not end in a terminator, so strnlen stops at the field's end; the 8-bit
    // bytes are widened to UTF-8 before any comparison.
    std::size_t length = strnlen(header.title, sizeof header.title);
    return utf8FromLatin1(std::string(header.title, length));
}

} // namespace

const char* shippedWordListName() { return TESSARO_GAME_LIST; }

std::string shippedTitle(std::string_view dictionary)
{
    return std::string(dictionary) + " (" + TESSARO_GAME_LIST + ")";
}

std::string dictionarySourceLine(std::string_view dictionary, const LexiconHeader& header)
{
    std::string title = headerTitle(header);
    if (title == shippedTitle(dictionary))
        return std::string(dictionary) + " \u2014 from " + TESSARO_GAME_LIST +
               " (an open word list, not an official tournament list)";
    return std::string(dictionary) + " \u2014 your own word list \u201c" + title + "\u201d";
}

std::string ownListSourceLine(std::string_view title)
{
    return std::string(title) + " \u2014 your own word list";
}

} // namespace tessaro
