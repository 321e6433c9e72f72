/*
 * Loads the USA and UK lexicons from the catalogue's paths and tells which of the two holds a
 * word. sideOf checks both, and sideMark turns the result into the label a list shows.
 */
#include "study/SideMarks.h"

#include "lexicon/EightBitText.h"
#include "lexicon/WordGraph.h"

namespace tessaro {
namespace {

constexpr DictionaryKind UsaKind = 1;
constexpr DictionaryKind UkKind = 2;

bool loadSide(const LexiconCatalogue& catalogue, DictionaryKind kind, Lexicon& lexicon, std::string& message)
{
    Message why;
    if (readLexiconFile(lexicon, lexiconPath(catalogue, kind), why))
        return true;
    // message is written only on failure, with the dictionary's name, its path and the reason.
    message = std::string("Marking the words of one side needs the ") + dictionaryName(kind) + " lexicon: "
              + lexiconPath(catalogue, kind) + ": " + why.text;
    return false;
}

} // namespace

bool loadSides(const LexiconCatalogue& catalogue, SideLexicons& sides, std::string& message)
{
    // The && stops at the first failure, so the UK side is not tried when the USA side fails.
    return loadSide(catalogue, UsaKind, sides.usa, message) && loadSide(catalogue, UkKind, sides.uk, message);
}

Side sideOf(const SideLexicons& sides, const char* word)
{
    // The word is upper-cased first, so lower-case letters find the same entry.
    std::string capitals = upperCased(word);
    bool usa = lookupWord(sides.usa, capitals.c_str());
    bool uk = lookupWord(sides.uk, capitals.c_str());
    return usa && uk ? Side::Both : usa ? Side::UsaOnly : uk ? Side::UkOnly : Side::Neither;
}

const char* sideMark(Side side)
{
    switch (side) {
    case Side::UsaOnly:
        return "USA";
    case Side::UkOnly:
        return "UK";
    // Both and Neither show nothing.
    default:
        return "";
    }
}

} // namespace tessaro
