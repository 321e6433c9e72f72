#include "lexicon/LexiconCacheFolder.h"

#include <highwayhash/highwayhash_target.h>
#define XXH_INLINE_ALL
#include <xxhash.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
// glibc's header spells C's boolean type, which clang's C++ does not take.
#if defined(__clang__) && !defined(_Bool)
#define _Bool bool
#include <sys/platform/x86.h>
#undef _Bool
#else
#include <sys/platform/x86.h>
#endif
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessaro {
namespace {

// An entry file: this header, one record a table, then the tables, each at a
// multiple of TableAlignment. The header's checksum covers the header (with
// the checksum field zero) and the records; each record's covers its table.
// The checksums find a file cut short or damaged; the name and the tag find
// the lexicon.
struct EntryHeader {
    char magic[8];
    std::uint32_t version;
    std::uint32_t tableCount;
    unsigned char tag[16];
    std::uint64_t lexiconBytes; // the header and the nodes the tag was made from
    std::uint64_t checksum;
    unsigned char reserved[16];
};
static_assert(sizeof(EntryHeader) == 64, "the entry header is 64 bytes");
static_assert(sizeof(LexiconCacheFolder::Record) == 32, "a record is 32 bytes");

constexpr char EntryMagic[8] = {'T', 'S', 'L', 'X', 'C', 'A', 'C', 'H'};
constexpr std::uint32_t MostTables = 16;
constexpr std::uint64_t TableAlignment = 64;
constexpr std::size_t SecretBytes = 32;
// The loads a run keeps in mind: the window program loads one dictionary at a
// time, with now and then a file of the user's checked beside it.
constexpr std::size_t LoadsKept = 4;
// A temporary file this old was left by a run that ended while writing.
constexpr std::time_t StaleTemporarySeconds = 3600;
inline constexpr const char* TemporaryMark = ".tmp";

std::uint64_t checksumOf(const void* bytes, std::size_t size) { return XXH3_64bits(bytes, size); }

std::uint64_t headerChecksum(EntryHeader header, const std::vector<LexiconCacheFolder::Record>& records)
{
    header.checksum = 0;
    XXH3_state_t state;
    XXH3_64bits_reset(&state);
    XXH3_64bits_update(&state, &header, sizeof header);
    XXH3_64bits_update(&state, records.data(), records.size() * sizeof(LexiconCacheFolder::Record));
    return XXH3_64bits_digest(&state);
}

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// Calls step(bytes, count, done) until all size bytes are done, going on
// after short calls and interruptions; false when a call fails or does
// nothing (the end of a file, a full disk).
template <class Step>
bool whole(void* bytes, std::size_t size, Step step)
{
    auto* at = static_cast<unsigned char*>(bytes);
    for (std::size_t done = 0; done < size;) {
        ssize_t got = step(at + done, size - done, done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        done += std::size_t(got);
    }
    return true;
}

bool readAt(int fd, void* destination, std::size_t size, std::uint64_t offset)
{
    return whole(destination, size, [&](unsigned char* at, std::size_t count, std::size_t done) {
        return pread(fd, at, count, off_t(offset + done));
    });
}

bool writeAll(int fd, const void* source, std::size_t size)
{
    return whole(const_cast<void*>(source), size,
                 [&](unsigned char* at, std::size_t count, std::size_t) { return write(fd, at, count); });
}

// A folder this program may keep a secret in: a real folder (not a link to
// one), the user's own, that nobody else may write to.
bool isPrivateFolder(int fd)
{
    struct stat info{};
    return fstat(fd, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid() &&
           (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

std::string hexOf(const CacheTag& tag)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (unsigned char byte : tag) {
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

// From the kernel's random source, which never blocks once the system has
// started; false when it cannot be read.
bool randomBytes(void* destination, std::size_t size)
{
    return whole(destination, size,
                 [](unsigned char* at, std::size_t count, std::size_t) { return getrandom(at, count, 0); });
}

std::uint64_t randomNumber()
{
    std::uint64_t number = 0;
    randomBytes(&number, sizeof number);
    return number;
}

// Compares two tags in a time that does not depend on where they differ.
bool sameTag(const unsigned char* a, const unsigned char* b, std::size_t size)
{
    unsigned char difference = 0;
    for (std::size_t i = 0; i < size; ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

// A name no other run will pick at the same time.
std::string temporaryName(const std::string& base)
{
    return base + TemporaryMark + std::to_string(getpid()) + "." + std::to_string(randomNumber());
}

} // namespace

std::string userCacheFolder()
{
    // A relative XDG_CACHE_HOME is ignored, as the base directory rules ask.
    std::string base = environment("XDG_CACHE_HOME");
    if (base.empty() || base[0] != '/') {
        std::string home = environment("HOME");
        if (home.empty() || home[0] != '/')
            return {};
        base = home + "/.cache";
    }
    return base + "/tessaro";
}

LexiconCacheFolder::LexiconCacheFolder(std::string folder, std::uint64_t limitBytes)
    : path_(std::move(folder)), limit_(limitBytes)
{
}

LexiconCacheFolder::~LexiconCacheFolder()
{
    flush();
    for (auto& [number, load] : loads_)
        closeEntry(load);
    if (folder_ >= 0)
        close(folder_);
    explicit_bzero(key_.data(), key_.size());
}

void LexiconCacheFolder::closeEntry(Load& load)
{
    if (load.entry >= 0)
        close(load.entry);
    load.entry = -1;
}

bool LexiconCacheFolder::usable()
{
    if (!tried_) {
        tried_ = true;
        usable_ = openFolder() && readSecret();
    }
    return usable_;
}

// The folder is made if missing, with its parent, the user's cache folder,
// when that is missing too; nothing above them. It is then reached only
// through its descriptor, so a link put in its place later leads nowhere.
bool LexiconCacheFolder::openFolder()
{
    if (path_.empty() || path_[0] != '/')
        return false;
    std::string parent = path_.substr(0, path_.find_last_of('/'));
    if (!parent.empty())
        mkdir(parent.c_str(), 0700);
    mkdir(path_.c_str(), 0700);
    folder_ = open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    return folder_ >= 0 && isPrivateFolder(folder_);
}

// The secret is made once, written whole under a temporary name and linked
// into place, so two runs starting together agree on one. One that is not
// the user's alone, or not whole, is replaced: the entries hashed with it
// then simply miss and are written again.
bool LexiconCacheFolder::readSecret()
{
    unsigned char secret[SecretBytes];
    for (int attempt = 0; attempt < 2; ++attempt) {
        int fd = openat(folder_, CacheSecretName, O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        // A secret already there that is not sound (a link among them) is
        // replaced; a missing one is only linked into place, so that a run
        // that made one first keeps it.
        const bool replace = fd >= 0 || errno == ELOOP;
        if (fd >= 0) {
            struct stat info{};
            bool sound = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid() &&
                         (info.st_mode & 077) == 0 && info.st_size == off_t(SecretBytes) &&
                         readAt(fd, secret, SecretBytes, 0);
            close(fd);
            if (sound) {
                std::memcpy(key_.data(), secret, sizeof secret);
                explicit_bzero(secret, sizeof secret);
                return true;
            }
        } else if (errno != ENOENT && errno != ELOOP) {
            return false;
        }
        if (!randomBytes(secret, sizeof secret))
            return false;
        std::string temporary = temporaryName(CacheSecretName);
        int out = openat(folder_, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (out < 0)
            return false;
        bool written = writeAll(out, secret, sizeof secret);
        written = close(out) == 0 && written;
        bool placed = written && (replace ? renameat(folder_, temporary.c_str(), folder_, CacheSecretName) == 0
                                          : linkat(folder_, temporary.c_str(), folder_, CacheSecretName, 0) == 0 ||
                                                errno == EEXIST);
        unlinkat(folder_, temporary.c_str(), 0);
        if (!placed)
            return false;
    }
    return false;
}

LexiconCacheFolder::Load& LexiconCacheFolder::loadOf(const Lexicon& lexicon)
{
    auto found = loads_.find(lexicon.loadNumber);
    if (found != loads_.end())
        return found->second;
    if (loads_.size() >= LoadsKept) {
        flush();
        closeEntry(loads_.begin()->second);
        loads_.erase(loads_.begin());
    }
    Load& load = loads_[lexicon.loadNumber];
    load.lexiconBytes = sizeof(LexiconHeader) + std::uint64_t(lexicon.nodeCount) * sizeof(Node);
    load.tag = tagOf(lexicon.header, lexicon.nodes, lexicon.nodeCount);
    return load;
}

// HighwayHash, keyed by the user's secret: a hash made to be unpredictable
// to anyone without its key, and quick enough (several gigabytes a second)
// to cost a small part of the check it stands in for. The layout's version
// is hashed first, so that a new layout's entries have other names.
CacheTag LexiconCacheFolder::tagOf(const LexiconHeader& header, const Node* nodes, std::uint32_t count) const
{
    static_assert(sizeof(highwayhash::HHResult128) == sizeof(CacheTag), "a tag is HighwayHash's 128 bits");
    highwayhash::HHKey key;
    std::memcpy(key, key_.data(), sizeof key);
    const std::uint32_t version = CacheFormatVersion;
    const highwayhash::StringView parts[] = {
        {reinterpret_cast<const char*>(&version), sizeof version},
        {reinterpret_cast<const char*>(&header), sizeof header},
        {reinterpret_cast<const char*>(nodes), std::size_t(count) * sizeof(Node)},
    };
    highwayhash::HHResult128 hash;
    // The C library has asked the processor what it can do before main; a
    // question of our own would cost a trap to the host on a virtual machine.
    // Every target gives the same hash.
    if (CPU_FEATURE_ACTIVE(AVX2))
        highwayhash::HighwayHashCat<HH_TARGET_AVX2>()(key, parts, std::size(parts), &hash);
    else if (CPU_FEATURE_ACTIVE(SSE4_1))
        highwayhash::HighwayHashCat<HH_TARGET_SSE41>()(key, parts, std::size(parts), &hash);
    else
        highwayhash::HighwayHashCat<HH_TARGET_Portable>()(key, parts, std::size(parts), &hash);
    explicit_bzero(key, sizeof key);
    CacheTag tag{};
    std::memcpy(tag.data(), hash, tag.size());
    return tag;
}

std::string LexiconCacheFolder::entryNameFor(const LexiconHeader& header, const Node* nodes, std::uint32_t count)
{
    if (!usable())
        return {};
    return hexOf(tagOf(header, nodes, count)) + CacheEntrySuffix;
}

// An entry is taken only whole: its name and tag are these bytes', it has
// this layout's version, its records lie inside the file and its header's
// checksum holds. Its tables are checked as they are read.
void LexiconCacheFolder::findEntry(Load& load)
{
    std::string name = hexOf(load.tag) + CacheEntrySuffix;
    int fd = openat(folder_, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return;
    struct stat info{};
    EntryHeader header{};
    bool sound = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid() &&
                 std::uint64_t(info.st_size) >= sizeof header && readAt(fd, &header, sizeof header, 0) &&
                 std::memcmp(header.magic, EntryMagic, sizeof EntryMagic) == 0 &&
                 header.version == CacheFormatVersion && header.tableCount <= MostTables &&
                 sameTag(header.tag, load.tag.data(), load.tag.size()) &&
                 header.lexiconBytes == load.lexiconBytes;
    std::vector<Record> records(sound ? header.tableCount : 0);
    sound = sound && readAt(fd, records.data(), records.size() * sizeof(Record), sizeof header) &&
            headerChecksum(header, records) == header.checksum;
    const std::uint64_t fileSize = sound ? std::uint64_t(info.st_size) : 0;
    for (std::size_t i = 0; sound && i < records.size(); ++i) {
        const Record& record = records[i];
        sound = record.offset <= fileSize && record.size <= fileSize - record.offset && record.size != 0;
        for (std::size_t j = 0; sound && j < i; ++j)
            sound = records[j].table != record.table;
    }
    if (!sound) {
        close(fd);
        return;
    }
    // Used now: the trim removes the least recently used first.
    futimens(fd, nullptr);
    load.entry = fd;
    load.records = std::move(records);
    load.passed = true;
}

bool LexiconCacheFolder::passedBefore(const Lexicon& lexicon)
{
    if (lexicon.loadNumber == 0 || !usable())
        return false;
    Load& load = loadOf(lexicon);
    if (!load.passed && load.entry < 0)
        findEntry(load);
    return load.passed;
}

void LexiconCacheFolder::passedNow(const Lexicon& lexicon)
{
    if (lexicon.loadNumber == 0 || !usable())
        return;
    loadOf(lexicon).newVerdict = true;
}

std::size_t LexiconCacheFolder::keptTableSize(const Lexicon& lexicon, CachedTable table)
{
    auto found = loads_.find(lexicon.loadNumber);
    if (found == loads_.end() || !found->second.passed)
        return 0;
    for (const Record& record : found->second.records)
        if (record.table == std::uint32_t(table))
            return std::size_t(record.size);
    return 0;
}

bool LexiconCacheFolder::readKeptTable(const Lexicon& lexicon, CachedTable table, void* destination,
                                       std::size_t size)
{
    auto found = loads_.find(lexicon.loadNumber);
    if (found == loads_.end() || found->second.entry < 0)
        return false;
    for (const Record& record : found->second.records)
        if (record.table == std::uint32_t(table))
            return record.size == size && readAt(found->second.entry, destination, size, record.offset) &&
                   checksumOf(destination, size) == record.checksum;
    return false;
}

void LexiconCacheFolder::workedOut(const Lexicon& lexicon, CachedTable table, const void* bytes, std::size_t size)
{
    if (lexicon.loadNumber == 0 || size == 0 || !usable())
        return;
    Load& load = loadOf(lexicon);
    // Tables are kept for a lexicon seen before, whose entry this run found:
    // one loaded once (a file checked and never used again, a script's
    // scratch list) gets its small entry of the verdict alone, and its first
    // run does not pay for writing megabytes it would never read.
    if (!load.passed)
        return;
    const auto* begin = static_cast<const unsigned char*>(bytes);
    load.newTables[std::uint32_t(table)].assign(begin, begin + size);
}

void LexiconCacheFolder::flush()
{
    if (!usable_)
        return;
    bool wrote = false;
    for (auto& [number, load] : loads_) {
        if (!load.newVerdict && load.newTables.empty())
            continue;
        if (writeEntry(load))
            wrote = true;
        // Written or not, it is not tried again: a full disk stays full.
        load.newVerdict = false;
        load.newTables.clear();
    }
    if (wrote)
        trim();
}

// The tables the entry already held and still reads back whole are kept
// beside the new ones; the new file then replaces the old in one rename, and
// the old one's descriptor, still open, goes on reading the old tables.
bool LexiconCacheFolder::writeEntry(const Load& load)
{
    std::map<std::uint32_t, std::vector<unsigned char>> tables;
    for (const Record& record : load.records) {
        if (load.newTables.count(record.table) != 0)
            continue;
        std::vector<unsigned char> bytes(record.size);
        if (readAt(load.entry, bytes.data(), bytes.size(), record.offset) &&
            checksumOf(bytes.data(), bytes.size()) == record.checksum)
            tables[record.table] = std::move(bytes);
    }
    for (const auto& [table, bytes] : load.newTables)
        tables[table] = bytes;
    if (tables.size() > MostTables)
        return false;

    EntryHeader header{};
    std::memcpy(header.magic, EntryMagic, sizeof EntryMagic);
    header.version = CacheFormatVersion;
    header.tableCount = std::uint32_t(tables.size());
    std::memcpy(header.tag, load.tag.data(), load.tag.size());
    header.lexiconBytes = load.lexiconBytes;
    std::vector<Record> records;
    std::uint64_t offset = sizeof header + tables.size() * sizeof(Record);
    for (const auto& [table, bytes] : tables) {
        offset = (offset + TableAlignment - 1) / TableAlignment * TableAlignment;
        records.push_back({table, 0, offset, bytes.size(), checksumOf(bytes.data(), bytes.size())});
        offset += bytes.size();
    }
    header.checksum = headerChecksum(header, records);

    std::string name = hexOf(load.tag) + CacheEntrySuffix;
    std::string temporary = temporaryName(name);
    int out = openat(folder_, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (out < 0)
        return false;
    bool written = writeAll(out, &header, sizeof header) &&
                   writeAll(out, records.data(), records.size() * sizeof(Record));
    std::uint64_t at = sizeof header + records.size() * sizeof(Record);
    static const unsigned char padding[TableAlignment] = {};
    std::size_t index = 0;
    for (const auto& [table, bytes] : tables) {
        written = written && writeAll(out, padding, std::size_t(records[index].offset - at)) &&
                  writeAll(out, bytes.data(), bytes.size());
        at = records[index].offset + bytes.size();
        ++index;
    }
    written = close(out) == 0 && written;
    if (!written || renameat(folder_, temporary.c_str(), folder_, name.c_str()) != 0) {
        unlinkat(folder_, temporary.c_str(), 0);
        return false;
    }
    return true;
}

// The least recently used entries go first while the total is over the
// limit; temporary files left by runs that ended mid-write go too.
void LexiconCacheFolder::trim()
{
    int listing = openat(folder_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* folder = listing >= 0 ? fdopendir(listing) : nullptr;
    if (folder == nullptr) {
        if (listing >= 0)
            close(listing);
        return;
    }
    struct Entry {
        struct timespec used;
        std::uint64_t size;
        std::string name;
    };
    std::vector<Entry> entries;
    std::uint64_t total = 0;
    const std::time_t now = std::time(nullptr);
    while (dirent* item = readdir(folder)) {
        std::string name = item->d_name;
        struct stat info{};
        if (fstatat(folder_, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode))
            continue;
        if (name.find(TemporaryMark) != std::string::npos) {
            if (now - info.st_mtim.tv_sec > StaleTemporarySeconds)
                unlinkat(folder_, name.c_str(), 0);
            continue;
        }
        if (name.size() <= std::strlen(CacheEntrySuffix) ||
            name.compare(name.size() - std::strlen(CacheEntrySuffix), std::string::npos, CacheEntrySuffix) != 0)
            continue;
        entries.push_back({info.st_mtim, std::uint64_t(info.st_size), name});
        total += std::uint64_t(info.st_size);
    }
    closedir(folder);
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.used.tv_sec != b.used.tv_sec ? a.used.tv_sec < b.used.tv_sec : a.used.tv_nsec < b.used.tv_nsec;
    });
    for (const Entry& entry : entries) {
        if (total <= limit_)
            break;
        if (unlinkat(folder_, entry.name.c_str(), 0) == 0)
            total -= entry.size;
    }
}

} // namespace tessaro
