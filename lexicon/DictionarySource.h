#pragma once
// Where a dictionary's words come from, in one short line that every face shows
// wherever it names a dictionary to a player. The shipped lists are made from an
// open word list, not from a tournament's official list, and a club ruling a
// challenge must be able to see that at a glance.
#include "lexicon/LexiconFile.h"

#include <string>
#include <string_view>

namespace tessaro {

// The word list the shipped dictionaries are compiled from, name and version
// ("word-list 4.1.0"), as the build pinned it.
const char* shippedWordListName();

// The title a shipped dictionary's file carries: "USA (word-list 4.1.0)".
std::string shippedTitle(std::string_view dictionary);

// "USA — from word-list 4.1.0 (an open word list, not an official tournament
// list)" for a shipped file; for any other file loaded under that name (the
// user's own), "USA — your own word list “TITLE”". header is the loaded file's.
std::string dictionarySourceLine(std::string_view dictionary, const LexiconHeader& header);

// For a list of the player's own that has an entry of its own, named by its
// title: "TITLE — your own word list".
std::string ownListSourceLine(std::string_view title);

} // namespace tessaro
