#include "lexicon/LexiconFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessaro {
namespace {

void* reserveRegion()
{
    void* region = mmap(nullptr, LexiconCapacity, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    return region == MAP_FAILED ? nullptr : region;
}

bool commit(void* region, std::size_t bytes)
{
    if (region == nullptr || bytes > LexiconCapacity || mprotect(region, bytes, PROT_READ | PROT_WRITE) != 0)
        return false;
#ifdef MADV_POPULATE_WRITE
    // Fault the pages in with one call rather than one fault a page during the
    // read; a kernel without it simply faults them as the read goes.
    madvise(region, bytes, MADV_POPULATE_WRITE);
#endif
    return true;
}

void decommit(void* region, std::size_t bytes)
{
    if (region == nullptr || bytes == 0)
        return;
    if (bytes > LexiconCapacity)
        bytes = LexiconCapacity;
    // Give the pages back, then take away every access so a stray read faults.
    madvise(region, bytes, MADV_DONTNEED);
    mprotect(region, bytes, PROT_NONE);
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

bool failLoad(Lexicon& lexicon, int fd, Message& message, const char* text)
{
    close(fd);
    unload(lexicon);
    setMessage(message, text);
    return false;
}

} // namespace

Lexicon::Lexicon() : nodes(static_cast<const Node*>(reserveRegion())) {}

Lexicon::~Lexicon()
{
    unload(*this);
    if (nodes != nullptr)
        munmap(const_cast<Node*>(nodes), LexiconCapacity);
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
        decommit(const_cast<Node*>(lexicon.nodes), std::size_t(lexicon.nodeCount) * sizeof(Node));
    lexicon.nodeCount = 0;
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
    if (count > MaxNodeCount || !commit(region, bytes))
        return failLoad(lexicon, fd, message, MsgNoMemory);
    lexicon.nodeCount = count;

    if (lseek(fd, off_t(lexicon.header.nodeOffset), SEEK_SET) == off_t(-1))
        return failLoad(lexicon, fd, message, MsgSeekError);
    if (readFully(fd, region, bytes) != bytes)
        return failLoad(lexicon, fd, message, MsgDamaged);
    if (!checkWordGraph(region, count))
        return failLoad(lexicon, fd, message, MsgDamaged);

    close(fd);
    mprotect(region, bytes, PROT_READ);
    return true;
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
