/*
 * Reads and checks the two file formats of the definition index and answers look-ups in them.
 * readDefinitionDirectory parses the directory into the sorted first words that shardOfWord
 * searches. readDefinitionShard tests every header count, string offset, item and entry of a shard
 * before it accepts the shard, so that findInShard and firstWordOfShard can index its bytes with
 * no bounds checks. The ShardLayout helpers find where each section of a shard begins from its
 * counts alone, and the small kind functions give the labels a reader shows for an item.
 */
#include "study/DefinitionIndex.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace tessaro {
namespace {

std::uint32_t readU32(const unsigned char* at)
{
    // Little-endian, byte 0 lowest: the bytes 01 02 00 00 give 0x0201, which is 513.
    return std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 | std::uint32_t(at[2]) << 16 | std::uint32_t(at[3]) << 24;
}

bool isWord(std::string_view text)
{
    // A word is 1 to MaxDefinedWordLength capital letters A to Z; the empty string, lowercase
    // letters and digits all fail. The same test covers directory first words, entry words and
    // base items, so all three share one form.
    if (text.empty() || text.size() > std::size_t(MaxDefinedWordLength))
        return false;
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// Glosses are shown on terminals and pages as they are: printable ASCII only,
// so no control sequence can come out of a damaged file.
bool isGloss(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

bool isKnownKind(std::uint32_t kind)
{
    // The kind comes from the top 4 bits of an item and so lies between 0 and 15; with Noun at 1
    // and BaseForm at 15, the only such value this refuses is 0.
    return kind >= std::uint32_t(ItemKind::Noun) && kind <= std::uint32_t(ItemKind::BaseForm);
}

// Where an item may stand among its word's items: common senses, then name
// senses, then base items.
int itemRank(ItemKind kind)
{
    // checkEntries requires these ranks never to fall within one entry. For example, noun, name,
    // base passes, and base then noun is refused.
    return kind == ItemKind::BaseForm ? 2 : isNameSense(kind) ? 1 : 0;
}

// Where each section of a shard's bytes begins. The pointers are only meaningful once the header
// counts have been matched to the buffer's length.
struct ShardLayout {
    const unsigned char* entries;
    const unsigned char* items;
    const unsigned char* offsets;
    const unsigned char* text;
};

ShardLayout layoutOf(const DefinitionShard& shard)
{
    // Example: with 2 entries, 3 items and 4 strings, the entries start at byte 20, the items at
    // 44, the offsets at 56 and the text at 76 (56 plus 5 offsets of 4 bytes).
    const unsigned char* entries = shard.bytes.data() + ShardHeaderSize;
    const unsigned char* items = entries + std::size_t(shard.entryCount) * EntrySize;
    const unsigned char* offsets = items + std::size_t(shard.itemCount) * 4;
    const unsigned char* text = offsets + (std::size_t(shard.stringCount) + 1) * 4;
    return {entries, items, offsets, text};
}

std::string_view stringAt(const ShardLayout& layout, std::uint32_t number)
{
    // String n runs from offset n to offset n+1, so the table holds stringCount+1 offsets. There
    // is no bounds check here: callers must pass a number below stringCount from a shard whose
    // offsets have passed checkStrings.
    std::uint32_t begin = readU32(layout.offsets + 4 * std::size_t(number));
    std::uint32_t end = readU32(layout.offsets + 4 * (std::size_t(number) + 1));
    return {reinterpret_cast<const char*>(layout.text) + begin, end - begin};
}

std::string_view entryWord(const ShardLayout& layout, std::uint32_t entry)
{
    // The first u32 of an entry is the string number of its word.
    return stringAt(layout, readU32(layout.entries + EntrySize * entry));
}

bool checkStrings(const DefinitionShard& shard, const ShardLayout& layout, std::size_t textSize)
{
    std::uint32_t previous = 0;
    // The offsets must start at 0, never go back, stay within the text and end exactly at the text
    // size. Every string then lies inside the text, and together they cover it. Equal offsets give
    // empty strings, which isWord and isGloss refuse wherever a string is used.
    if (readU32(layout.offsets) != 0)
        return false;
    for (std::uint32_t i = 1; i <= shard.stringCount; ++i) {
        std::uint32_t offset = readU32(layout.offsets + 4 * std::size_t(i));
        if (offset < previous || offset > textSize)
            return false;
        previous = offset;
    }
    return previous == textSize;
}

bool checkItems(const DefinitionShard& shard, const ShardLayout& layout)
{
    for (std::uint32_t i = 0; i < shard.itemCount; ++i) {
        std::uint32_t item = readU32(layout.items + 4 * std::size_t(i));
        // The top 4 bits give the kind and the low 28 bits give the string number.
        std::uint32_t kind = item >> ItemKindShift;
        std::uint32_t number = item & ItemStringMask;
        if (!isKnownKind(kind) || number >= shard.stringCount)
            return false;
        std::string_view text = stringAt(layout, number);
        // A base item must name a word in the form entry words take; every other kind names a
        // gloss.
        if (kind == std::uint32_t(ItemKind::BaseForm) ? !isWord(text) : !isGloss(text))
            return false;
    }
    return true;
}

bool checkEntries(const DefinitionShard& shard, const ShardLayout& layout)
{
    std::string_view previous;
    for (std::uint32_t e = 0; e < shard.entryCount; ++e) {
        const unsigned char* entry = layout.entries + EntrySize * e;
        std::uint32_t word = readU32(entry);
        std::uint32_t first = readU32(entry + 4);
        std::uint32_t count = readU32(entry + 8);
        // The last test is written as a subtraction so that first + count cannot overflow. It
        // cannot wrap, because first <= itemCount was tested just before it. Example: with first =
        // itemCount-1 and count = 2, the test 2 > 1 refuses the entry.
        if (word >= shard.stringCount || count == 0 || count > MaxItemsPerEntry || first > shard.itemCount
            || count > shard.itemCount - first)
            return false;
        int rank = 0;
        for (std::uint32_t i = first; i < first + count; ++i) {
            int next = itemRank(ItemKind(readU32(layout.items + 4 * std::size_t(i)) >> ItemKindShift));
            if (next < rank)
                return false;
            rank = next;
        }
        std::string_view text = stringAt(layout, word);
        // Words must rise strictly, so the binary search in findInShard finds each word, and no
        // word has two entries.
        if (!isWord(text) || (e > 0 && !(previous < text)))
            return false;
        previous = text;
    }
    return true;
}

} // namespace

std::string shardFileName(std::uint32_t shard)
{
    char name[16];
    // Zero-padded to four digits, so shard 7 gives "0007.wds". Sixteen bytes hold the ten digits
    // of any u32, the suffix and the terminator.
    std::snprintf(name, sizeof name, "%04u.wds", unsigned(shard));
    return name;
}

const char* partOfSpeechName(ItemKind kind)
{
    switch (kind) {
    case ItemKind::Noun:
    case ItemKind::Name:
    case ItemKind::GcideNoun:
    case ItemKind::GcideName: return "noun";
    case ItemKind::Verb:
    case ItemKind::GcideVerb: return "verb";
    case ItemKind::Adjective:
    case ItemKind::GcideAdjective: return "adjective";
    case ItemKind::Adverb:
    case ItemKind::GcideAdverb: return "adverb";
    case ItemKind::GcideInterjection: return "interjection";
    case ItemKind::GcidePreposition: return "preposition";
    case ItemKind::GcideConjunction: return "conjunction";
    case ItemKind::GcidePronoun: return "pronoun";
    // BaseForm, and any value outside the enumerators, ends in "".
    case ItemKind::BaseForm: break;
    }
    return "";
}

const char* senseSourceName(ItemKind kind)
{
    if (kind == ItemKind::BaseForm)
        return "";
    // This relies on every GCIDE kind being numbered from GcideNoun upward, with BaseForm, the
    // only higher value, handled first.
    return kind >= ItemKind::GcideNoun ? GcideSourceName : WordNetSourceName;
}

bool isNameSense(ItemKind kind)
{
    return kind == ItemKind::Name || kind == ItemKind::GcideName;
}

std::string senseLabel(ItemKind kind)
{
    std::string label = partOfSpeechName(kind);
    // For example, Name gives "noun, a name" and Verb gives just "verb".
    return isNameSense(kind) ? label + ", a name" : label;
}

bool readDefinitionDirectory(const unsigned char* bytes, std::size_t size, DefinitionDirectory& directory)
{
    // The directory is cleared first, and the words are gathered in a local vector that is moved
    // in only on success, so a failed read leaves an empty directory.
    directory.firstWords.clear();
    if (size < 8 || std::memcmp(bytes, DirectoryMagic, 4) != 0)
        return false;
    std::uint32_t count = readU32(bytes + 4);
    // A count of 0 is refused, so every accepted directory names at least one shard.
    if (count == 0 || count > MaxShards)
        return false;
    std::size_t at = 8;
    std::vector<std::string> words;
    for (std::uint32_t i = 0; i < count; ++i) {
        // Each word is a length byte followed by that many letters. These two tests stop a read
        // past size, and a zero length fails isWord.
        if (at >= size)
            return false;
        std::size_t length = bytes[at++];
        if (length > size - at)
            return false;
        std::string word(reinterpret_cast<const char*>(bytes + at), length);
        at += length;
        if (!isWord(word) || (!words.empty() && !(words.back() < word)))
            return false;
        words.push_back(std::move(word));
    }
    // Bytes left over after the last word make the directory invalid.
    if (at != size)
        return false;
    directory.firstWords = std::move(words);
    return true;
}

std::int64_t shardOfWord(const DefinitionDirectory& directory, std::string_view word)
{
    const auto& words = directory.firstWords;
    // upper_bound finds the first first word that comes after word, and the shard before it is the
    // last one whose first word does not. Example: with first words A, DOG, MAT, the word CAT
    // gives 1-1 = 0, DOG gives 2-1 = 1, and a word sorting before A gives 0-1 = -1.
    auto after = std::upper_bound(words.begin(), words.end(), word,
                                  [](std::string_view w, const std::string& first) { return w < first; });
    return std::int64_t(after - words.begin()) - 1;
}

bool readDefinitionShard(std::vector<unsigned char> bytes, DefinitionShard& shard)
{
    // The shard is emptied first, so every refusal below leaves it empty.
    shard = DefinitionShard{};
    if (bytes.size() < ShardHeaderSize || bytes.size() > MaxShardBytes || std::memcmp(bytes.data(), ShardMagic, 4) != 0)
        return false;
    std::uint64_t entries = readU32(bytes.data() + 4);
    std::uint64_t items = readU32(bytes.data() + 8);
    std::uint64_t strings = readU32(bytes.data() + 12);
    std::uint64_t textSize = readU32(bytes.data() + 16);
    std::uint64_t expected = ShardHeaderSize + entries * EntrySize + items * 4 + (strings + 1) * 4 + textSize;
    // Each count is below 2^32, so the sum cannot wrap; it must be the file exactly.
    if (entries == 0 || expected != bytes.size())
        return false;
    // The shard is built apart and moved into the caller's shard only after every check passes.
    // checkStrings must run first, because the other two checks read strings through stringAt.
    DefinitionShard checked;
    checked.bytes = std::move(bytes);
    checked.entryCount = std::uint32_t(entries);
    checked.itemCount = std::uint32_t(items);
    checked.stringCount = std::uint32_t(strings);
    ShardLayout layout = layoutOf(checked);
    if (!checkStrings(checked, layout, textSize) || !checkItems(checked, layout) || !checkEntries(checked, layout))
        return false;
    shard = std::move(checked);
    return true;
}

bool findInShard(const DefinitionShard& shard, std::string_view word, std::vector<ShardItem>& items)
{
    items.clear();
    if (shard.entryCount == 0)
        return false;
    ShardLayout layout = layoutOf(shard);
    // A lower-bound search for the first entry whose word is not less than word. Example: with
    // ANT, BEE, CAT and the word BEE, the middle index 1 holds BEE, so high becomes 1; then ANT <
    // BEE, so low becomes 1 and the search ends at 1.
    std::uint32_t low = 0;
    std::uint32_t high = shard.entryCount;
    while (low < high) {
        // Written as low + (high - low) / 2 so that the sum cannot overflow for large counts.
        std::uint32_t middle = low + (high - low) / 2;
        if (entryWord(layout, middle) < word)
            low = middle + 1;
        else
            high = middle;
    }
    // low equals entryCount when word sorts after every entry; otherwise the entry found may hold
    // a different, later word.
    if (low == shard.entryCount || entryWord(layout, low) != word)
        return false;
    const unsigned char* entry = layout.entries + EntrySize * low;
    std::uint32_t first = readU32(entry + 4);
    std::uint32_t count = readU32(entry + 8);
    for (std::uint32_t i = first; i < first + count; ++i) {
        std::uint32_t item = readU32(layout.items + 4 * std::size_t(i));
        // The views point into shard.bytes, so they stay valid only while the shard lives and its
        // bytes are unchanged.
        items.push_back({ItemKind(item >> ItemKindShift), stringAt(layout, item & ItemStringMask)});
    }
    return true;
}

std::string_view firstWordOfShard(const DefinitionShard& shard)
{
    // An empty shard, such as a default one or one left by a refused read, gives an empty view.
    return shard.entryCount == 0 ? std::string_view{} : entryWord(layoutOf(shard), 0);
}

} // namespace tessaro
