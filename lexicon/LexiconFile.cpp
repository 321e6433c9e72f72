#include "lexicon/LexiconFile.h"

#include "lexicon/AlignedSpan.h"
#include "lexicon/GraphCheck.h"
#include "lexicon/LexiconCache.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessaro {
namespace {

// The store is one aligned 2 MB span that the kernel may back with a single
// huge page: on a virtual machine the first touch of each fresh 4 KB page
// costs microseconds, several times the copy of its bytes. The node array
// starts the span; the load check's scratch, one word a node, follows it in
// the same page, so the check faults nothing in either.
constexpr std::size_t PageSize = 4096;
constexpr std::size_t StoreBytes = std::size_t(2) << 20;
constexpr std::size_t ScratchOffset = (LexiconCapacity + PageSize - 1) & ~(PageSize - 1);
static_assert(ScratchOffset + MaxNodeCount * sizeof(std::uint32_t) <= StoreBytes,
              "the node array and the check's scratch share the store");

std::uint32_t* scratchOf(Node* region)
{
    return reinterpret_cast<std::uint32_t*>(reinterpret_cast<char*>(region) + ScratchOffset);
}

// Reserved without access until a load commits it.
void* reserveRegion() { return mapAlignedSpan(StoreBytes, PROT_NONE); }

void populate(void* begin, std::size_t bytes)
{
#ifdef MADV_POPULATE_WRITE
    // Fault the pages in with one call rather than one fault a page during the
    // read; a kernel without it simply faults them as the read goes.
    madvise(begin, bytes, MADV_POPULATE_WRITE);
#else
    (void)begin, (void)bytes;
#endif
}

// The whole span changes access at once: touching only part of it would
// split the huge page back into small ones.
bool commit(Node* region, std::uint32_t count)
{
    if (region == nullptr || count > MaxNodeCount || mprotect(region, StoreBytes, PROT_READ | PROT_WRITE) != 0)
        return false;
#ifdef MADV_HUGEPAGE
    madvise(region, StoreBytes, MADV_HUGEPAGE);
#endif
    populate(region, std::size_t(count) * sizeof(Node));
    return true;
}

// Zeroed here rather than trusted to be fresh: where giving pages back is only
// advice (WebAssembly), a scratch left by the last load would vouch for
// anything. One pass in order costs little next to the sweep's scattered reads.
std::uint32_t* zeroedScratch(Node* region, std::uint32_t count)
{
    std::uint32_t* scratch = scratchOf(region);
    // Faulted in only here: a load whose verdict is known never touches it.
    populate(scratch, std::size_t(count) * sizeof(std::uint32_t));
    std::memset(scratch, 0, std::size_t(count) * sizeof(std::uint32_t));
    return scratch;
}

// Gives the pages back, then takes away every access so a stray read faults.
void decommit(Node* region)
{
    if (region == nullptr)
        return;
    madvise(region, StoreBytes, MADV_DONTNEED);
    mprotect(region, StoreBytes, PROT_NONE);
}

// Only a regular file is a lexicon. Opening without blocking keeps a FIFO with
// no writer from hanging the open, and a device, socket or folder is refused
// before anything is read from it. -1 when the path is not such a file.
int openForReading(const std::string& path)
{
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return -1;
    }
    return fd;
}

// Reads up to size bytes, going on after short reads until the file ends.
std::size_t readFully(int fd, void* destination, std::size_t size)
{
    auto* out = static_cast<unsigned char*>(destination);
    std::size_t done = 0;
    while (done < size) {
        ssize_t got = read(fd, out + done, size - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

// fd is -1 when the file is closed already.
bool failLoad(Lexicon& lexicon, int fd, Message& message, const char* text)
{
    if (fd >= 0)
        close(fd);
    unload(lexicon);
    setMessage(message, text);
    return false;
}

std::uint64_t loadsSoFar = 0;

} // namespace

Lexicon::Lexicon() : nodes(static_cast<const Node*>(reserveRegion())) {}

Lexicon::~Lexicon()
{
    unload(*this);
    if (nodes != nullptr)
        munmap(const_cast<Node*>(nodes), StoreBytes);
    nodes = nullptr;
}

Lexicon& theLexicon()
{
    static Lexicon store;
    return store;
}

// Construct the store before main runs, as the program's first static object.
namespace {
[[maybe_unused]] const Lexicon& storeAtStartup = theLexicon();
}

void unload(Lexicon& lexicon)
{
    if (lexicon.nodeCount != 0)
        decommit(const_cast<Node*>(lexicon.nodes));
    lexicon.nodeCount = 0;
    lexicon.loadNumber = 0;
}

bool readLexiconFile(Lexicon& lexicon, const std::string& path, Message& message)
{
    unload(lexicon);

    int fd = openForReading(path);
    if (fd < 0) {
        setMessage(message, MsgUnableToOpen);
        return false;
    }
    if (readFully(fd, &lexicon.header, sizeof(LexiconHeader)) != sizeof(LexiconHeader))
        return failLoad(lexicon, fd, message, MsgDamaged);

    std::uint32_t count = lexicon.header.nodeCount;
    if (count == 0)
        return failLoad(lexicon, fd, message, MsgDamaged);
    auto* region = const_cast<Node*>(lexicon.nodes);
    std::size_t bytes = std::size_t(count) * sizeof(Node);
    if (!commit(region, count))
        return failLoad(lexicon, fd, message, MsgNoMemory);
    lexicon.nodeCount = count;

    if (lseek(fd, off_t(lexicon.header.nodeOffset), SEEK_SET) == off_t(-1))
        return failLoad(lexicon, fd, message, MsgSeekError);
    if (readFully(fd, region, bytes) != bytes)
        return failLoad(lexicon, fd, message, MsgDamaged);
    close(fd);

    // The verdict is about the bytes in the store, read once: whatever the
    // file holds by now, these are what every search will walk.
    lexicon.loadNumber = ++loadsSoFar;
    LexiconCache* cache = lexiconCache();
    if (cache == nullptr || !cache->passedBefore(lexicon)) {
        if (!checkEveryNodeFromTheEnd(region, count, zeroedScratch(region, count)) &&
            !checkReachableNodes(region, count))
            return failLoad(lexicon, -1, message, MsgDamaged);
        if (cache != nullptr)
            cache->passedNow(lexicon);
    }
    mprotect(region, StoreBytes, PROT_READ);
    return true;
}

namespace {
std::function<void()> readPartHook;
}

bool fileVersion(int fd, FileVersion& version)
{
    struct stat info{};
    if (fstat(fd, &info) != 0)
        return false;
    version = {std::int64_t(info.st_size), std::int64_t(info.st_mtim.tv_sec), std::int64_t(info.st_mtim.tv_nsec)};
    return true;
}

void setReadPartHook(std::function<void()> hook) { readPartHook = std::move(hook); }

void readPartDone()
{
    if (readPartHook)
        readPartHook();
}

bool readLexiconHeader(const std::string& path, LexiconHeader& destination)
{
    int fd = openForReading(path);
    if (fd < 0)
        return false;
    bool complete = readFully(fd, &destination, sizeof(LexiconHeader)) == sizeof(LexiconHeader);
    close(fd);
    return complete;
}

} // namespace tessaro
