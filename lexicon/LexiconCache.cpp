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
    return size != 0 && size <= capacity && programCache->readKeptTable(lexicon, table, destination, size);
}

void offerToCache(const Lexicon& lexicon, CachedTable table, const void* bytes, std::size_t size)
{
    if (programCache != nullptr && lexicon.loadNumber != 0)
        programCache->workedOut(lexicon, table, bytes, size);
}

} // namespace tessaro
