#pragma once
// The user's own lexicons: a word list compiled, or a lexicon file checked, and
// kept as a list of the user's own beside the shipped dictionaries, in a
// folder of its own; and removed again. A file the user put in the lexicon
// folder in place of a shipped one is still read in its place, and can be
// removed from there too. No windows here: the window layer asks and shows.
#include "lexicon/LexiconCatalogue.h"
#include "lexicon/LexiconCompiler.h"

#include <string>
#include <vector>

namespace tessaro::app {

// What a compiled word list is described as in its header.
inline constexpr const char* OwnListDescription = "Your word list";

// A lexicon file is taken as it is; any other file is a word list.
bool isLexiconFileName(const std::string& path);

struct OwnLexicon {
    std::vector<unsigned char> bytes; // the lexicon file to write
    std::int32_t wordCount = 0;
    WordListReading reading; // of a word list: what was skipped (its words are let go)
};

// Compiles the word list at path, as `tessaro-cli compile` does and with its
// error texts, titled with the file's name. False, with the reason in error,
// also when no line of the file is a word.
bool compileOwnList(const std::string& path, OwnLexicon& lexicon, std::string& error);

// Reads the lexicon file at path and checks it as a load does: error then
// holds the loader's own message. Only what a load reads is kept, the header
// and its node array, laid out as a compiled lexicon is; whatever else the
// file holds is neither read nor written. A file that changes while it is
// read is refused.
bool checkOwnLexicon(const std::string& path, OwnLexicon& lexicon, std::string& error);

// The kind's file in the user's folder, which need not exist yet; empty when
// there is no user folder.
std::string ownLexiconPath(const LexiconCatalogue& catalogue, DictionaryKind kind);
bool hasOwnLexicon(const LexiconCatalogue& catalogue, DictionaryKind kind);

// Writes the bytes as the kind's file in the user's folder, made if missing,
// through a temporary file and a rename: a file already there stays whole
// until the new one replaces it. False, with the reason in error, when nothing
// was written.
bool installOwnLexicon(const LexiconCatalogue& catalogue, DictionaryKind kind,
                       const std::vector<unsigned char>& bytes, std::string& error);

// Removes the kind's file from the user's folder (a link, not its target).
bool removeOwnLexicon(const LexiconCatalogue& catalogue, DictionaryKind kind, std::string& error);

// A list of the user's own, kept as a lexicon file of its own in the own
// lists' folder and offered as a dictionary of its own.
struct OwnList {
    std::string file;  // its name in the folder, "list-3.wgd"; the program made it
    std::string title; // its header's title as UTF-8, control characters made spaces
    LexiconHeader header{}; // zero where the header could not be read
};

// The folder of the user's own lists, "OwnLists" beside the user's lexicon
// folder; empty when there is no user folder.
std::string ownListFolder(const LexiconCatalogue& catalogue);
// Whether the name is one the program gives a list of the user's own. Only
// such a name is ever made into a path: a name from anywhere else (the
// settings store) is looked up among the lists found, never opened as given.
bool isOwnListFileName(const std::string& name);
// The lists in the folder, in the order they were added; none when there is
// no folder.
std::vector<OwnList> findOwnLists(const LexiconCatalogue& catalogue);
// The list of that name in the folder; empty when the name is none a list can have.
std::string ownListPath(const LexiconCatalogue& catalogue, const std::string& file);

// Writes the bytes as a new list in the folder, made if missing, under the
// next number after every list's there, so that a removed list's name never
// comes to stand for another; `file` then holds its name. The file is written
// whole or not at all. False, with the reason in error, when nothing was written.
bool addOwnList(const LexiconCatalogue& catalogue, const std::vector<unsigned char>& bytes, std::string& file,
                std::string& error);
// Removes the list of that name from the folder.
bool removeOwnList(const LexiconCatalogue& catalogue, const std::string& file, std::string& error);

} // namespace tessaro::app
