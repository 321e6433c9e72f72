#pragma once
// The offline definition index: word definitions split into small pieces
// (shards) that a reader fetches one at a time, so a look-up reads a few tens
// of kilobytes and a web page can fetch and keep only the pieces it needs.
//
// A folder holds the directory, DirectoryFileName, and the shards, named by
// shardFileName. All numbers are little-endian.
//
// Directory: "TWD1", u32 shard count, then for each shard its first word as
// one length byte and that many letters A to Z, in strictly ascending order.
// A word belongs to the last shard whose first word is not after it.
//
// Shard: "TWS1", u32 entry count, u32 item count, u32 string count, u32 text
// size; then the entries (u32 word string, u32 first item, u32 item count,
// ascending by word), the items (u32: kind in the top 4 bits, a string number
// in the rest), the string offsets (string count + 1 of them, into the text,
// from 0 up to the text size) and the text. A sense item names its gloss, a
// base item the word it is an irregular form of (WENT names GO). A word's
// items come in the order they are shown: its common senses, then its name
// senses, then its base items.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tessaro {

inline constexpr const char* DirectoryFileName = "index.wdi";
std::string shardFileName(std::uint32_t shard); // "0000.wds" and on

inline constexpr char DirectoryMagic[4] = {'T', 'W', 'D', '1'};
inline constexpr char ShardMagic[4] = {'T', 'W', 'S', '1'};
constexpr std::size_t ShardHeaderSize = 20;
constexpr std::size_t EntrySize = 12;
// Limits that a reader holds every file to, well above what WordNet needs.
constexpr std::uint32_t MaxShards = 4096;
constexpr std::size_t MaxShardBytes = 1 << 20;
constexpr std::uint32_t MaxItemsPerEntry = 255;
constexpr int MaxDefinedWordLength = 63;

inline constexpr const char* MsgIndexMissing = "Unable to open the definition index";
inline constexpr const char* MsgIndexDamaged = "Definition index damaged.";

// What an item is: a sense of one source and part of speech, or a base form.
// The kind says the source, so that one index holds both dictionaries and a
// reader built before GCIDE was added refuses its senses (kind unknown to it)
// rather than showing them as WordNet's. Kind 0 is never written.
enum class ItemKind : std::uint8_t {
    // WordNet 3.0
    Noun = 1,
    Verb = 2,
    Adjective = 3,
    Adverb = 4,
    Name = 5, // a noun sense under a capitalised lemma: a person, place, element or abbreviation
    // GCIDE
    GcideNoun = 6,
    GcideVerb = 7,
    GcideAdjective = 8,
    GcideAdverb = 9,
    GcideName = 10, // a proper noun
    GcideInterjection = 11,
    GcidePreposition = 12,
    GcideConjunction = 13,
    GcidePronoun = 14,
    BaseForm = 15,
};
constexpr int ItemKindShift = 28;
constexpr std::uint32_t ItemStringMask = (1u << ItemKindShift) - 1;

inline constexpr const char* WordNetSourceName = "WordNet 3.0";
inline constexpr const char* GcideSourceName = "GCIDE";

// The part of speech of a sense, of any source: "noun" (names too), "verb",
// "adjective", "adverb", "interjection", "preposition", "conjunction",
// "pronoun"; "" for a base item.
const char* partOfSpeechName(ItemKind kind);
// The dictionary a sense comes from: WordNetSourceName or GcideSourceName;
// "" for a base item.
const char* senseSourceName(ItemKind kind);
// Whether a sense is a proper name's (Name, GcideName): shown after the
// senses of the common word.
bool isNameSense(ItemKind kind);
// The label of a sense in brackets: its part of speech, and for a name
// "noun, a name".
std::string senseLabel(ItemKind kind);

struct DefinitionDirectory {
    std::vector<std::string> firstWords;
};

// The directory in bytes; false when they are not a well-formed directory.
bool readDefinitionDirectory(const unsigned char* bytes, std::size_t size, DefinitionDirectory& directory);
// The shard the word belongs to, or -1 when it comes before the first.
std::int64_t shardOfWord(const DefinitionDirectory& directory, std::string_view word);

// A checked shard: every offset, count and string has been tested against the
// bytes, so its readers index them without further checks.
struct DefinitionShard {
    std::vector<unsigned char> bytes;
    std::uint32_t entryCount = 0;
    std::uint32_t itemCount = 0;
    std::uint32_t stringCount = 0;
};

// Takes the bytes and checks them all; false (and an empty shard) when any
// offset, count, kind or string is out of place.
bool readDefinitionShard(std::vector<unsigned char> bytes, DefinitionShard& shard);

struct ShardItem {
    ItemKind kind;
    std::string_view text; // the gloss, or the base word
};

// The items of word in the shard, in stored order (senses most common first);
// false when the shard does not hold the word. The views point into the shard.
bool findInShard(const DefinitionShard& shard, std::string_view word, std::vector<ShardItem>& items);
// The first word of the shard (every checked shard holds at least one).
std::string_view firstWordOfShard(const DefinitionShard& shard);

} // namespace tessaro
