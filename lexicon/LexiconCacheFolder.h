#pragma once
// The lexicon cache kept as files in the user's cache folder: one entry file a
// lexicon, named by a keyed hash of the lexicon's exact bytes, holding the
// tables worked out from them. An entry is only ever written for bytes that
// passed the walk-safety check, so finding one is that check's verdict. The
// first run of a lexicon writes the verdict alone; the tables are added by a
// later run, once the lexicon has shown it is used again.
//
// The hash is keyed by a secret made once per user and kept beside the
// entries, readable by the user alone: without it nobody can make a file
// whose bytes hash to an entry's name, and so skip the check with a graph
// that would send a walk outside its array. Paths and timestamps play no
// part: a file changed in place, even to the same size and time, hashes to
// another name.
//
// Whatever goes wrong here (no folder, a folder that is a file or a link, a
// read-only or full disk, a short, damaged or foreign entry) only means that
// the run checks and works out its tables as if there were no cache.
#include "lexicon/LexiconCache.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tessaro {

// The entries' total size, beyond which the least recently used go first.
constexpr std::uint64_t DefaultCacheLimitBytes = std::uint64_t(64) << 20;

// The version of the entry files' layout; an entry of another is not read,
// and is replaced the next time its lexicon is loaded.
constexpr std::uint32_t CacheFormatVersion = 1;

// What names an entry: it ends every entry file's name.
inline constexpr const char* CacheEntrySuffix = ".lexcache";
// The per-user secret's file in the cache folder.
inline constexpr const char* CacheSecretName = "secret";

// $XDG_CACHE_HOME/tessaro when XDG_CACHE_HOME is an absolute path, else
// $HOME/.cache/tessaro; empty when neither can be told.
std::string userCacheFolder();

using CacheTag = std::array<unsigned char, 16>;

class LexiconCacheFolder final : public LexiconCache {
public:
    explicit LexiconCacheFolder(std::string folder, std::uint64_t limitBytes = DefaultCacheLimitBytes);
    ~LexiconCacheFolder() override; // writes what is new first
    LexiconCacheFolder(const LexiconCacheFolder&) = delete;
    LexiconCacheFolder& operator=(const LexiconCacheFolder&) = delete;

    // Writes what this run learnt about each load since the last flush: one
    // entry file each, written whole under a temporary name and renamed into
    // place, then the oldest entries removed while the total is over the
    // limit. Nothing happens when nothing is new.
    void flush();

    // Whether the folder and its secret could be used; false after the first
    // failure too, for the rest of the run.
    bool usable();

    bool passedBefore(const Lexicon& lexicon) override;
    void passedNow(const Lexicon& lexicon) override;
    std::size_t keptTableSize(const Lexicon& lexicon, CachedTable table) override;
    bool readKeptTable(const Lexicon& lexicon, CachedTable table, void* destination, std::size_t size) override;
    void workedOut(const Lexicon& lexicon, CachedTable table, const void* bytes, std::size_t size) override;

    // The entry file's name for a lexicon of this header and these nodes;
    // empty when the folder cannot be used. For tests and the fuzz target.
    std::string entryNameFor(const LexiconHeader& header, const Node* nodes, std::uint32_t count);

    struct Record {
        std::uint32_t table;
        std::uint32_t zero;
        std::uint64_t offset;
        std::uint64_t size;
        std::uint64_t checksum;
    };

private:
    struct Load {
        CacheTag tag{};
        std::uint64_t lexiconBytes = 0;
        int entry = -1;              // the entry file that matched, kept open
        std::vector<Record> records; // its tables
        bool passed = false;         // an entry for these bytes was found
        bool newVerdict = false;     // they passed the check in this run
        std::map<std::uint32_t, std::vector<unsigned char>> newTables;
    };

    bool openFolder();
    bool readSecret();
    Load& loadOf(const Lexicon& lexicon);
    CacheTag tagOf(const LexiconHeader& header, const Node* nodes, std::uint32_t count) const;
    void findEntry(Load& load);
    bool writeEntry(const Load& load);
    void trim();
    static void closeEntry(Load& load);

    std::string path_;
    std::uint64_t limit_;
    int folder_ = -1;
    bool tried_ = false;
    bool usable_ = false;
    std::array<unsigned char, 32> key_{};
    std::map<std::uint64_t, Load> loads_; // by load number
};

} // namespace tessaro
