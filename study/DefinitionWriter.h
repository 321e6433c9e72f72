#pragma once
// Writes a definition index (the format of DefinitionIndex.h) from the
// definitions of each word: the build's tool and the tests use it.
#include "study/DefinitionIndex.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tessaro {

struct WordDefinitions {
    std::vector<std::pair<ItemKind, std::string>> senses; // most common first
    std::vector<std::string> baseForms;                   // irregular: WENT has GO
};

struct DefinitionFiles {
    std::vector<unsigned char> directory;
    std::vector<std::vector<unsigned char>> shards;
};

// A shard is closed once it holds about this many bytes, so every piece a
// reader fetches stays a few tens of kilobytes.
constexpr std::size_t ShardTargetBytes = 32 * 1024;

// A WordNet gloss as a definition: the gloss without its examples, the
// quoted text that follows a ";" or a ":", with or without a space between
// (`feline mammal; "domestic cats"`, `to compose:"This wall forms the
// background"`); "" for a gloss with a character outside printable ASCII.
// Quoted text inside the definition itself (`as in "carrot and stick"`) stays.
std::string glossDefinition(std::string gloss);

using Senses = std::vector<std::pair<ItemKind, std::string>>;

// Whether two glosses say the same thing: the same words, ignoring case,
// punctuation and spacing, or the words of the shorter, at least three of
// them, begin the longer ("a small feline" and "A small feline, kept as a pet").
bool sameSense(std::string_view one, std::string_view other);

// One word's senses from its sources, given in the order they are preferred
// (WordNet's before GCIDE's, each source's most common first), as the index
// keeps them: a sense that says the same as one before it is left out, and the
// name senses go after the common ones, each group in the given order.
Senses arrangeSenses(const Senses& senses);

// Words must be 1 to 63 letters A to Z, glosses printable ASCII, a word's name
// senses after its common ones, and every word must have a sense or a base
// form; false with the reason otherwise.
bool writeDefinitionFiles(const std::map<std::string, WordDefinitions>& words, DefinitionFiles& files,
                          std::string& error, std::size_t shardTarget = ShardTargetBytes);

} // namespace tessaro
