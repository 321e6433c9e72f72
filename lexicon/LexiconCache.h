#pragma once
// What runs before this one learnt about a lexicon's exact bytes: that they
// passed the walk-safety check, and the tables worked out from them. A
// one-shot run of the command line would otherwise check the same unchanged
// file and work out the same tables every time, which costs more than the
// search it was started for.
//
// The core only asks and tells through this interface; where the knowledge is
// kept (a folder of files, or nowhere) is the program's choice. With no cache
// set every load checks and every table is worked out, as always.
#include "lexicon/LexiconFile.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tessaro {

// The tables a cache may keep for a lexicon. The numbers are stored in cache
// files: a new table takes a new number, and a table whose layout changes
// takes a new number too, so an old file's bytes are never read as the new
// layout.
enum class CachedTable : std::uint32_t {
    BranchSummaries = 1,
    RunWordCounts = 2,
    PathsThrough = 3,
    StudyTable = 4,
};

class LexiconCache {
public:
    virtual ~LexiconCache() = default;

    // Whether exactly the bytes now in the store (header and nodes) passed
    // the check in an earlier run. Asked by the load once the bytes are read,
    // with the load's number already set.
    virtual bool passedBefore(const Lexicon& lexicon) = 0;
    // The bytes now in the store have just passed the check.
    virtual void passedNow(const Lexicon& lexicon) = 0;

    // The size of the table kept for exactly these bytes; 0 when there is none.
    virtual std::size_t keptTableSize(const Lexicon& lexicon, CachedTable table) = 0;
    // Reads that table into destination, size bytes as keptTableSize said.
    // False when it cannot be read whole or is not what was written: the
    // caller then works it out.
    virtual bool readKeptTable(const Lexicon& lexicon, CachedTable table, void* destination, std::size_t size) = 0;
    // A table worked out now for the lexicon's present load; the bytes are
    // copied, so the caller may go on using or reusing its own.
    virtual void workedOut(const Lexicon& lexicon, CachedTable table, const void* bytes, std::size_t size) = 0;
};

// The program's cache, or null for none (the default). The program sets it
// before its first load and keeps it alive while lexicons are loaded.
void setLexiconCache(LexiconCache* cache);
LexiconCache* lexiconCache();

// A table from the cache when one is kept for the lexicon's bytes and fits
// capacity: read into destination, its size in size. False otherwise.
bool readCachedTable(const Lexicon& lexicon, CachedTable table, void* destination, std::size_t capacity,
                     std::size_t& size);
// The same for a table of any size: its bytes, or none.
std::vector<unsigned char> readCachedBytes(const Lexicon& lexicon, CachedTable table);
// Hands a table just worked out to the cache, if there is one.
void offerToCache(const Lexicon& lexicon, CachedTable table, const void* bytes, std::size_t size);

} // namespace tessaro
