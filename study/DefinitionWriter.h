#pragma once
// Writes a definition index (the format of DefinitionIndex.h) from the
// definitions of each word: the build's tool and the tests use it.
#include "study/DefinitionIndex.h"

#include <map>
#include <string>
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

// Words must be 1 to 63 letters A to Z, glosses printable ASCII, and every
// word must have a sense or a base form; false with the reason otherwise.
bool writeDefinitionFiles(const std::map<std::string, WordDefinitions>& words, DefinitionFiles& files,
                          std::string& error, std::size_t shardTarget = ShardTargetBytes);

} // namespace tessaro
