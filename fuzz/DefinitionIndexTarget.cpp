// The definition index reader on any bytes: a directory and a shard that are
// malformed must be refused, and whatever is accepted must be read inside its
// bytes (the sanitizers catch any read outside) and look up consistently.
#include "FuzzCheck.h"

#include "study/DefinitionIndex.h"

using namespace tessaro;
using namespace tessaro::fuzz;

namespace {

void readShard(const std::uint8_t* data, std::size_t size)
{
    // An exact copy, so that a read past the end lands outside the allocation.
    std::vector<unsigned char> bytes(data, data + size);
    DefinitionShard shard;
    if (!readDefinitionShard(std::move(bytes), shard)) {
        FUZZ_CHECK(shard.entryCount == 0 && shard.bytes.empty(), "a refused shard left content");
        return;
    }
    std::string_view first = firstWordOfShard(shard);
    std::vector<ShardItem> items;
    FUZZ_CHECK(findInShard(shard, first, items) && !items.empty(), "the first word is not found");
    // Every kind of either source is known, and a word's items come common
    // senses first, then names, then base forms, as every face shows them.
    int rank = 0;
    for (const ShardItem& item : items) {
        FUZZ_CHECK(!item.text.empty(), "an empty item text");
        bool base = item.kind == ItemKind::BaseForm;
        FUZZ_CHECK(base == (*partOfSpeechName(item.kind) == '\0') && base == (*senseSourceName(item.kind) == '\0'),
                   "a sense without a part of speech or a source");
        int next = base ? 2 : isNameSense(item.kind) ? 1 : 0;
        FUZZ_CHECK(next >= rank, "a name sense before a common one, or a base form before a sense");
        rank = next;
    }
    std::string after = std::string(first) + "A";
    findInShard(shard, after, items);
    findInShard(shard, "", items);
}

void readDirectory(const std::uint8_t* data, std::size_t size)
{
    std::vector<unsigned char> bytes(data, data + size);
    DefinitionDirectory directory;
    if (!readDefinitionDirectory(bytes.data(), bytes.size(), directory)) {
        FUZZ_CHECK(directory.firstWords.empty(), "a refused directory left words");
        return;
    }
    for (std::size_t i = 0; i < directory.firstWords.size(); ++i)
        FUZZ_CHECK(shardOfWord(directory, directory.firstWords[i]) == std::int64_t(i), "a shard's first word");
    FUZZ_CHECK(shardOfWord(directory, "") == -1, "the empty word has a shard");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The first byte says which piece the rest is.
    if (size == 0)
        return 0;
    if (data[0] & 1)
        readDirectory(data + 1, size - 1);
    else
        readShard(data + 1, size - 1);
    return 0;
}
