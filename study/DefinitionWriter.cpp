/*
 * Builds the definition index from each word's senses and base forms. writeDefinitionFiles checks
 * every word with fault, then fills ShardBuilder shards in the map's sorted word order. It closes
 * a shard once it reaches the target size and records each shard's first word in the directory. A
 * shard is laid out as little-endian 32-bit counts, then entry triples, then item words (a kind
 * shifted above a string number), then a string offset table followed by the text.
 * glossDefinition, sameSense and arrangeSenses prepare senses beforehand: they trim a gloss,
 * detect repeats and put common senses before name senses.
 */
#include "study/DefinitionWriter.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>

namespace tessaro {
namespace {

// Writes the value little-endian: 0x01020304 becomes the bytes 04 03 02 01.
void putU32(std::vector<unsigned char>& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// One shard being filled: its strings are shared by the entries that name them.
struct ShardBuilder {
    std::vector<std::uint32_t> entries; // word string, first item, item count
    std::vector<std::uint32_t> items;
    std::vector<std::string> strings;
    std::unordered_map<std::string, std::uint32_t> numbers;
    std::size_t textSize = 0;

    std::uint32_t string(const std::string& text)
    {
        // emplace leaves the map unchanged when the text is already there, so a word or gloss
        // repeated in the shard is stored once and every use gets the first number.
        auto [at, added] = numbers.emplace(text, std::uint32_t(strings.size()));
        if (added) {
            strings.push_back(text);
            textSize += text.size();
        }
        return at->second;
    }

    std::size_t size() const
    {
        // Mirrors bytes(): the offset table has one more slot than there are strings, for its
        // leading 0.
        return ShardHeaderSize + entries.size() * 4 + items.size() * 4 + (strings.size() + 1) * 4 + textSize;
    }

    void add(const std::string& word, const WordDefinitions& definitions)
    {
        entries.push_back(string(word));
        entries.push_back(std::uint32_t(items.size()));
        for (const auto& [kind, gloss] : definitions.senses)
            items.push_back(std::uint32_t(kind) << ItemKindShift | string(gloss));
        for (const std::string& base : definitions.baseForms)
            items.push_back(std::uint32_t(ItemKind::BaseForm) << ItemKindShift | string(base));
        // entries.back() is the first item index just pushed, so the difference is the word's item
        // count: with 5 items before and 2 senses plus 1 base form added, the triple ends with 5
        // and 3.
        entries.push_back(std::uint32_t(items.size()) - entries[entries.size() - 1]);
    }

    std::vector<unsigned char> bytes() const
    {
        std::vector<unsigned char> out(ShardMagic, ShardMagic + 4);
        putU32(out, std::uint32_t(entries.size() / 3));
        putU32(out, std::uint32_t(items.size()));
        putU32(out, std::uint32_t(strings.size()));
        putU32(out, std::uint32_t(textSize));
        for (std::uint32_t value : entries)
            putU32(out, value);
        for (std::uint32_t value : items)
            putU32(out, value);
        std::uint32_t offset = 0;
        putU32(out, offset);
        // Each string's end offset follows the leading 0, so string n spans table slots n to n+1:
        // strings "AB" and "CAT" give 0, 2, 5.
        for (const std::string& text : strings)
            putU32(out, offset += std::uint32_t(text.size()));
        for (const std::string& text : strings)
            out.insert(out.end(), text.begin(), text.end());
        return out;
    }
};

bool validWord(const std::string& word)
{
    if (word.empty() || word.size() > std::size_t(MaxDefinedWordLength))
        return false;
    for (char c : word)
        if (c < 'A' || c > 'Z')
            return false;
    return true;
}

bool validGloss(const std::string& gloss)
{
    if (gloss.empty())
        return false;
    for (char c : gloss)
        if (c < 0x20 || c > 0x7E)
            return false;
    return true;
}

const char* fault(const std::string& word, const WordDefinitions& definitions)
{
    if (!validWord(word))
        return "a word is not 1 to 63 letters A to Z";
    std::size_t items = definitions.senses.size() + definitions.baseForms.size();
    if (items == 0 || items > MaxItemsPerEntry)
        return "a word has no definition, or too many";
    bool named = false;
    for (const auto& [kind, gloss] : definitions.senses) {
        // Kind 0 and kinds above BaseForm are unknown, and BaseForm belongs only in baseForms,
        // never among the senses.
        if (!validGloss(gloss) || kind == ItemKind::BaseForm || std::uint32_t(kind) == 0
            || std::uint32_t(kind) > std::uint32_t(ItemKind::BaseForm))
            return "a gloss is empty or not printable ASCII, or its kind unknown";
        // Once a name sense is seen, any later common sense fails, which keeps name senses last.
        if (named && !isNameSense(kind))
            return "a name sense comes before a common one";
        named = isNameSense(kind);
    }
    for (const std::string& base : definitions.baseForms)
        if (!validWord(base))
            return "a base form is not 1 to 63 letters A to Z";
    return nullptr;
}

// The words of a gloss in lower case, one space apart: what sameSense compares.
std::vector<std::string> glossWords(std::string_view gloss)
{
    // Starts with one empty word, and each run of non-alphanumeric characters ends the current
    // word: "A small, feline!" gives a, small, feline once the trailing empty word is dropped.
    std::vector<std::string> words(1);
    for (char c : gloss) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            words.back() += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        else if (!words.back().empty())
            words.emplace_back();
    }
    if (words.back().empty())
        words.pop_back();
    return words;
}

} // namespace

bool sameSense(std::string_view one, std::string_view other)
{
    std::vector<std::string> a = glossWords(one);
    std::vector<std::string> b = glossWords(other);
    if (a.size() > b.size())
        std::swap(a, b);
    // After the swap a is the shorter list. With equal counts the words must match exactly;
    // otherwise a needs at least 3 words to be a prefix, so "a cat" never matches "a cat owner".
    if (a.size() != b.size() && a.size() < 3)
        return false;
    return std::equal(a.begin(), a.end(), b.begin());
}

Senses arrangeSenses(const Senses& senses)
{
    Senses kept;
    for (const auto& sense : senses) {
        // Compared only with senses already kept, so the earliest of a repeated sense survives.
        bool repeated = std::any_of(kept.begin(), kept.end(),
                                    [&](const auto& earlier) { return sameSense(earlier.second, sense.second); });
        if (!repeated)
            kept.push_back(sense);
    }
    // stable_partition keeps each group in its given order.
    std::stable_partition(kept.begin(), kept.end(), [](const auto& sense) { return !isNameSense(sense.first); });
    return kept;
}

std::string glossDefinition(std::string gloss)
{
    // The first ";" or ":" that a quotation follows ends the definition; one
    // at the very start would leave nothing, so the gloss is then kept whole.
    for (std::size_t at = gloss.find_first_of(";:", 1); at != std::string::npos;
         at = gloss.find_first_of(";:", at + 1)) {
        // Spaces between the separator and the quote are skipped, so both `; "` and `:"` cut.
        std::size_t quote = gloss.find_first_not_of(' ', at + 1);
        if (quote != std::string::npos && gloss[quote] == '"') {
            gloss.erase(at);
            break;
        }
    }
    while (!gloss.empty() && (gloss.back() == ' ' || gloss.back() == ';'))
        gloss.pop_back();
    for (char c : gloss)
        if (c < 0x20 || c > 0x7E)
            return "";
    return gloss;
}

bool writeDefinitionFiles(const std::map<std::string, WordDefinitions>& words, DefinitionFiles& files,
                          std::string& error, std::size_t shardTarget)
{
    files = DefinitionFiles{};
    if (words.empty()) {
        error = "there are no words to define";
        return false;
    }
    std::vector<unsigned char> directory(DirectoryMagic, DirectoryMagic + 4);
    std::vector<std::string> firstWords;
    ShardBuilder shard;
    auto close = [&] {
        // A shard over MaxShardBytes is not written, and the caller reports the failure.
        if (shard.size() > MaxShardBytes)
            return false;
        files.shards.push_back(shard.bytes());
        shard = ShardBuilder{};
        return true;
    };
    for (const auto& [word, definitions] : words) {
        if (const char* reason = fault(word, definitions)) {
            // The parentheses make ": " + word a std::string first, since two character pointers
            // cannot be added.
            error = reason + (": " + word);
            return false;
        }
        // The size is checked before the next word is added, so a word is never split across
        // shards and a shard may pass shardTarget by one word; an empty shard always takes the
        // word.
        if (!shard.entries.empty() && shard.size() >= shardTarget && !close()) {
            error = "a shard is too large";
            return false;
        }
        if (shard.entries.empty())
            firstWords.push_back(word);
        shard.add(word, definitions);
    }
    // The last shard is closed after the loop. Because words is a std::map, shards and their first
    // words come in ascending word order.
    if (!close() || files.shards.size() > MaxShards) {
        error = "the index needs too many or too large shards";
        return false;
    }
    putU32(directory, std::uint32_t(firstWords.size()));
    for (const std::string& word : firstWords) {
        // Each first word is written as one length byte followed by its letters.
        directory.push_back(static_cast<unsigned char>(word.size()));
        directory.insert(directory.end(), word.begin(), word.end());
    }
    files.directory = std::move(directory);
    return true;
}

} // namespace tessaro
