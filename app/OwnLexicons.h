#pragma once
// The user's own lexicons: a word list compiled, or a lexicon file checked, and
// written into the user's lexicon folder in place of one dictionary's shipped
// file; and removed again. No windows here: the window layer asks and shows.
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

} // namespace tessaro::app
