/*
 * Finds the definitions of a word through the shard index: pieces are fetched by number through a
 * DefinitionSource, and each checked shard is kept in the reader once read. openDefinitions must
 * run first, because it resets the reader and loads the directory that every later look-up uses to
 * choose a shard. lookupDefinitions gathers the word's own senses, then those of the irregular
 * bases its items name. Only when the word has no senses of its own and is in the lexicon does it
 * add those of its regular base candidates. Any shard that cannot be read turns the whole result
 * into Damaged, and firstDefinitionLine and senseLine format results as text.
 */
#include "study/DefinitionLookup.h"

#include "study/BaseForms.h"
#include "lexicon/InstallFolder.h"
#include "lexicon/WordGraph.h"

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessaro {
namespace {

// The directory names each shard by its first word: at most a length byte and
// MaxDefinedWordLength letters for each of MaxShards shards.
constexpr std::size_t MaxDirectoryBytes = 8 + MaxShards * (1 + MaxDefinedWordLength);

bool readWholeFile(const std::string& path, std::size_t limit, std::vector<unsigned char>& bytes)
{
    // O_NONBLOCK keeps the open of something like a FIFO from waiting before fstat refuses it as
    // not a regular file, and O_CLOEXEC keeps the descriptor out of child processes.
    int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0)
        return false;
    struct stat status {};
    // Only a regular file no larger than limit is read, and the buffer is sized once from fstat.
    bool ok = ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && std::size_t(status.st_size) <= limit;
    if (ok) {
        bytes.resize(std::size_t(status.st_size));
        std::size_t done = 0;
        // A read may return fewer bytes than asked for, so the loop continues until the buffer is
        // full. A zero return, meaning the file is shorter than fstat said, or an error fails the
        // whole read.
        while (ok && done < bytes.size()) {
            ssize_t got = ::read(descriptor, bytes.data() + done, bytes.size() - done);
            ok = got > 0;
            done += ok ? std::size_t(got) : 0;
        }
    }
    ::close(descriptor);
    return ok;
}

// The checked shard of that number, fetched on first need; nullptr when it
// cannot be fetched or is damaged.
const DefinitionShard* shardNumber(DefinitionReader& reader, std::uint32_t number)
{
    // Shards are read once and cached in reader.shards. A fetch that fails is not cached, so it is
    // tried again when next needed.
    auto known = reader.shards.find(number);
    if (known != reader.shards.end())
        return &known->second;
    std::vector<unsigned char> bytes;
    DefinitionShard shard;
    if (!reader.source || !reader.source(number, bytes) || !readDefinitionShard(std::move(bytes), shard))
        return nullptr;
    // A shard that starts elsewhere than its directory says is from another index.
    if (firstWordOfShard(shard) != reader.directory.firstWords[number])
        return nullptr;
    return &reader.shards.emplace(number, std::move(shard)).first->second;
}

// The word's items, or false; damaged set when its shard could not be read.
bool itemsOf(DefinitionReader& reader, const std::string& word, std::vector<ShardItem>& items, bool& damaged)
{
    items.clear();
    std::int64_t number = shardOfWord(reader.directory, word);
    // A word before the first shard is simply not found; the index is not marked damaged.
    if (number < 0)
        return false;
    const DefinitionShard* shard = shardNumber(reader, std::uint32_t(number));
    if (shard == nullptr) {
        damaged = true;
        return false;
    }
    // damaged is only ever set and never cleared, so one flag can be carried through a whole chain
    // of look-ups.
    return findInShard(*shard, word, items);
}

DefinedWord definedWord(const std::string& word, BaseHow how, const std::vector<ShardItem>& items)
{
    // Base items are dropped here; only the senses are kept, in their stored order.
    DefinedWord defined{word, how, {}};
    for (const ShardItem& item : items)
        if (item.kind != ItemKind::BaseForm)
            defined.senses.emplace_back(item.kind, std::string(item.text));
    return defined;
}

bool alreadyFound(const std::vector<DefinedWord>& found, const std::string& word)
{
    return std::any_of(found.begin(), found.end(), [&](const DefinedWord& d) { return d.word == word; });
}

// Adds base's own senses, when it has any and is not shown already.
void addBase(DefinitionReader& reader, const std::string& base, BaseHow how, std::vector<DefinedWord>& found,
             bool& damaged)
{
    std::vector<ShardItem> items;
    // alreadyFound stops a word appearing twice, for example when two forms lead to the same base,
    // or when a base is the looked-up word itself.
    if (alreadyFound(found, base) || !itemsOf(reader, base, items, damaged))
        return;
    DefinedWord defined = definedWord(base, how, items);
    // A base whose items are only base items adds nothing; bases of a base are never followed.
    if (!defined.senses.empty())
        found.push_back(std::move(defined));
}

} // namespace

DefinitionSource definitionFolderSource(const std::string& folder)
{
    // folder is captured by value, so the source does not depend on the caller's string.
    // DirectoryPiece selects the directory, and any other number selects that shard.
    return [folder](std::int64_t piece, std::vector<unsigned char>& bytes) {
        if (piece == DirectoryPiece)
            return readWholeFile(folder + "/" + DirectoryFileName, MaxDirectoryBytes, bytes);
        return readWholeFile(folder + "/" + shardFileName(std::uint32_t(piece)), MaxShardBytes, bytes);
    };
}

std::string installedDefinitionFolder()
{
    return installedShareFolder() + "/Definitions";
}

bool openDefinitions(DefinitionReader& reader, DefinitionSource source, Message& message)
{
    // Resetting the reader drops any cached shards, so nothing from an earlier index is reused.
    reader = DefinitionReader{std::move(source), {}, {}};
    std::vector<unsigned char> bytes;
    if (!reader.source || !reader.source(DirectoryPiece, bytes)) {
        setMessage(message, MsgIndexMissing);
        return false;
    }
    if (!readDefinitionDirectory(bytes.data(), bytes.size(), reader.directory)) {
        setMessage(message, MsgIndexDamaged);
        return false;
    }
    return true;
}

LookupResult lookupDefinitions(DefinitionReader& reader, const Lexicon& lexicon, const std::string& word,
                               std::vector<DefinedWord>& found, Message& message)
{
    found.clear();
    bool damaged = false;
    std::vector<ShardItem> items;
    bool ownSenses = false;
    // The word's own items come first: its senses, then every irregular base its base items name.
    if (itemsOf(reader, word, items, damaged)) {
        DefinedWord itself = definedWord(word, BaseHow::Itself, items);
        std::vector<std::string> irregular;
        for (const ShardItem& item : items)
            if (item.kind == ItemKind::BaseForm)
                irregular.emplace_back(item.text);
        // A word whose items are all base items, such as an irregular form, has no senses of its
        // own, so it is left out of found.
        ownSenses = !itself.senses.empty();
        if (ownSenses)
            found.push_back(std::move(itself));
        for (const std::string& base : irregular)
            addBase(reader, base, BaseHow::Irregular, found, damaged);
    }
    // The rules take apart many words that are no inflection (NEWS is not NEW
    // made plural), so a word with senses of its own keeps to them.
    if (!damaged && !ownSenses && lookupWord(lexicon, word.c_str()))
        for (const std::string& base : regularBaseCandidates(word))
            if (!damaged && lookupWord(lexicon, base.c_str()))
                addBase(reader, base, BaseHow::Regular, found, damaged);
    // On damage, any partial results are cleared, so callers never see a part of a look-up.
    if (damaged) {
        found.clear();
        setMessage(message, MsgIndexDamaged);
        return LookupResult::Damaged;
    }
    return found.empty() ? LookupResult::None : LookupResult::Found;
}

bool onlyNameSenses(const std::vector<DefinedWord>& found)
{
    // This is true only when there is at least one sense and every sense is a name's; an empty
    // found gives false.
    bool any = false;
    for (const DefinedWord& defined : found)
        for (const auto& sense : defined.senses) {
            if (!isNameSense(sense.first))
                return false;
            any = true;
        }
    return any;
}

std::string senseLine(int number, ItemKind kind, const std::string& gloss)
{
    // Example: senseLine(2, ItemKind::Verb, "travel") gives "2. (verb) travel  [WordNet 3.0]".
    return std::to_string(number) + ". (" + senseLabel(kind) + ") " + gloss + "  [" + senseSourceName(kind) + "]";
}

std::string firstDefinitionLine(DefinitionReader& reader, const Lexicon& lexicon, const std::string& word)
{
    std::vector<DefinedWord> found;
    Message message;
    if (lookupDefinitions(reader, lexicon, word, found, message) != LookupResult::Found)
        return "";
    // The first common sense is chosen and name senses are skipped, unless name senses are all
    // there is.
    bool names = onlyNameSenses(found);
    for (const DefinedWord& defined : found)
        for (const auto& [kind, gloss] : defined.senses) {
            if (isNameSense(kind) != names)
                continue;
            std::string line = "(" + senseLabel(kind) + ") " + gloss;
            // A sense taken from a base is prefixed with that base, as in "GO: (verb) ..." for the
            // word WENT.
            return defined.how == BaseHow::Itself ? line : defined.word + ": " + line;
        }
    return "";
}

} // namespace tessaro
