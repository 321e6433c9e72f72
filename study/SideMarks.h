#pragma once
// Which side's dictionary holds a word: players who move between the North
// American and the international game need to know the words of "USA and UK"
// that one side lacks. The marks read the USA and UK lexicons the catalogue
// would load, each into a store of its own beside the loaded one.
#include "lexicon/LexiconCatalogue.h"
#include "lexicon/Message.h"

#include <string>

namespace tessaro {

enum class Side { Both, UsaOnly, UkOnly, Neither };

struct SideLexicons {
    Lexicon usa;
    Lexicon uk;
};

// Loads both sides; false, with the reason in message, when either cannot be
// loaded (not installed, damaged): the marks then cannot be given at all,
// rather than given wrong.
bool loadSides(const LexiconCatalogue& catalogue, SideLexicons& sides, std::string& message);

// Where the word is, as a list shows it: letters a search shows in lower
// case are the same letters.
Side sideOf(const SideLexicons& sides, const char* word);

// What a list shows beside a word: "USA" or "UK" for a word of one side
// only, else nothing.
const char* sideMark(Side side);

} // namespace tessaro
