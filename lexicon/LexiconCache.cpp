/*
 * Keeps the program's one cache pointer and passes the core's questions and tables to it; each
 * helper does nothing, or answers with no table, when no cache is set or the lexicon's load number
 * is 0.
 */
#include "lexicon/LexiconCache.h"

namespace tessaro {

namespace {
LexiconCache* programCache = nullptr;
}

void setLexiconCache(LexiconCache* cache) { programCache = cache; }

LexiconCache* lexiconCache() { return programCache; }

bool readCachedTable(const Lexicon& lexicon, CachedTable table, void* destination, std::size_t capacity,
                     std::size_t& size)
{
    if (programCache == nullptr || lexicon.loadNumber == 0)
        return false;
    size = programCache->keptTableSize(lexicon, table);
    // A kept size of 0 means no table; one larger than capacity is not read at all, though size is
    // left holding its kept size.
    return size != 0 && size <= capacity && programCache->readKeptTable(lexicon, table, destination, size);
}

std::vector<unsigned char> readCachedBytes(const Lexicon& lexicon, CachedTable table)
{
    if (programCache == nullptr || lexicon.loadNumber == 0)
        return {};
    std::vector<unsigned char> bytes(programCache->keptTableSize(lexicon, table));
    // An empty vector stands for no table, so a failed read returns none rather than part of one.
    if (bytes.empty() || !programCache->readKeptTable(lexicon, table, bytes.data(), bytes.size()))
        return {};
    return bytes;
}

void offerToCache(const Lexicon& lexicon, CachedTable table, const void* bytes, std::size_t size)
{
    if (programCache != nullptr && lexicon.loadNumber != 0)
        programCache->workedOut(lexicon, table, bytes, size);
}

} // namespace tessaro
