#pragma once
// Looking a word up in the definition index: its own definitions, and those
// of the words it is an inflection of (WENT of GO, CATS of CAT).
#include "study/DefinitionIndex.h"
#include "lexicon/LexiconFile.h"
#include "lexicon/Message.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tessaro {

// Fetches the bytes of one piece of the index: the directory when shard is
// DirectoryPiece, else the shard of that number. False when it cannot.
constexpr std::int64_t DirectoryPiece = -1;
using DefinitionSource = std::function<bool(std::int64_t piece, std::vector<unsigned char>& bytes)>;

// An index being read: its directory and the shards fetched so far.
struct DefinitionReader {
    DefinitionSource source;
    DefinitionDirectory directory;
    std::map<std::uint32_t, DefinitionShard> shards;
};

// A source that reads the pieces from a folder's files; a piece that is not a
// regular file, or larger than any piece may be, cannot be read.
DefinitionSource definitionFolderSource(const std::string& folder);
// The installed index: Definitions beside the lexicon folder.
std::string installedDefinitionFolder();

// Fetches and checks the directory: MsgIndexMissing or MsgIndexDamaged on failure.
bool openDefinitions(DefinitionReader& reader, DefinitionSource source, Message& message);

enum class BaseHow { Itself, Irregular, Regular };

struct DefinedWord {
    std::string word;
    BaseHow how = BaseHow::Itself; // the asked word itself, or a base form of it
    std::vector<std::pair<ItemKind, std::string>> senses;
};

enum class LookupResult { Found, None, Damaged };

// What a face shows for a word that neither dictionary defines, and above the
// senses of a word that they know only as a proper name (or abbreviation).
inline constexpr const char* MsgNoDefinition = "No definition.";
inline constexpr const char* MsgOnlyNameSenses = "Known only as a name.";

// Whether the senses found are all names' (and there is at least one).
bool onlyNameSenses(const std::vector<DefinedWord>& found);

// One sense as every face lists it, numbered, with its part of speech ("a
// name" for a name's) and the dictionary it comes from:
// "3. (noun, a name) an American composer  [WordNet 3.0]".
std::string senseLine(int number, ItemKind kind, const std::string& gloss);

// The definitions of an upper-case word: its own first, then those of its
// irregular base forms, then, for a word with no senses of its own, of its
// regular ones (regularBaseCandidates). A regular base counts only when the
// lexicon holds both it and the word, so a word the lexicon lacks is never
// taken apart by the rules. A shard that
// cannot be read or is damaged gives Damaged with the message.
LookupResult lookupDefinitions(DefinitionReader& reader, const Lexicon& lexicon, const std::string& word,
                               std::vector<DefinedWord>& found, Message& message);

// The first common sense a look-up finds, as a quiz shows beside a missed
// word: "(noun) a feline mammal", with "CAT: " before it when it is a base
// form's; the first name sense ("(noun, a name) ...") when there is no common
// one; empty when the word has none or the index cannot be read.
std::string firstDefinitionLine(DefinitionReader& reader, const Lexicon& lexicon, const std::string& word);

} // namespace tessaro
