#include "lexicon/WordListFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <istream>
#include <memory>
#include <streambuf>
#include <sys/stat.h>
#include <unistd.h>

namespace tessaro {
namespace {

constexpr std::size_t ReadSize = 64 * 1024;

// A stream buffer over a file descriptor that keeps the first read error.
class DescriptorBuffer : public std::streambuf {
public:
    explicit DescriptorBuffer(int fd) : fd_(fd) {}
    int error() const { return error_; }

protected:
    int_type underflow() override
    {
        ssize_t got;
        do
            got = read(fd_, buffer_, sizeof buffer_);
        while (got < 0 && errno == EINTR);
        if (got <= 0) {
            if (got < 0)
                error_ = errno;
            return traits_type::eof();
        }
        setg(buffer_, buffer_, buffer_ + got);
        readPartDone();
        return traits_type::to_int_type(buffer_[0]);
    }

private:
    int fd_;
    int error_ = 0;
    char buffer_[ReadSize];
};

// The output names the list itself when both are one file: the same device
// and inode, whatever links lead there. Writing would replace the list.
bool isSameFile(const struct stat& list, const std::string& output)
{
    struct stat target{};
    bool exists = output == "-" ? fstat(STDOUT_FILENO, &target) == 0 : stat(output.c_str(), &target) == 0;
    return exists && target.st_dev == list.st_dev && target.st_ino == list.st_ino;
}

// A header whose node array lies inside the file, as a load would read it.
bool holdsLexiconHeader(int fd, const struct stat& info)
{
    unsigned char bytes[sizeof(LexiconHeader)];
    if (pread(fd, bytes, sizeof bytes, 0) != ssize_t(sizeof bytes))
        return false;
    auto number = [&](int at) {
        return std::uint64_t(bytes[at]) | std::uint64_t(bytes[at + 1]) << 8 | std::uint64_t(bytes[at + 2]) << 16
               | std::uint64_t(bytes[at + 3]) << 24;
    };
    std::uint64_t nodeOffset = number(0), nodeCount = number(4);
    return nodeCount >= 1 && nodeCount <= MaxNodeCount
           && nodeOffset + nodeCount * sizeof(Node) <= std::uint64_t(info.st_size);
}

struct Descriptor {
    int fd;
    ~Descriptor() { close(fd); }
};

} // namespace

bool compileWordListFile(const WordListJob& job, WordListReading& reading, LexiconImage& image, std::string& error)
{
    const std::string& path = job.path;
    // Without blocking: a FIFO with no writer must not hang the open.
    Descriptor file{open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (file.fd < 0) {
        error = "cannot read " + path + ": " + std::strerror(errno);
        return false;
    }
    struct stat info{};
    FileVersion before;
    if (fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode) || !fileVersion(file.fd, before)) {
        error = "cannot read " + path + ": " + (S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a regular file");
        return false;
    }
    if (isSameFile(info, job.output)) {
        error = "cannot compile " + path + " into itself: give -o another file";
        return false;
    }
    auto buffer = std::make_unique<DescriptorBuffer>(file.fd);
    std::istream input(buffer.get());
    bool compiled = compileWordList(input, job.title, job.description, reading, image, error);
    if (buffer->error() != 0) {
        error = "cannot read " + path + ": " + std::strerror(buffer->error());
        return false;
    }
    // A list cut short, grown or rewritten while it was read would give a
    // lexicon of part of it, or of two versions at once.
    FileVersion after;
    if (!fileVersion(file.fd, after) || after != before) {
        error = "cannot read " + path + ": " + MsgChangedWhileRead;
        return false;
    }
    if (!compiled && reading.nulLine != 0)
        error = holdsLexiconHeader(file.fd, info)
                    ? "cannot compile " + path + ": it is a lexicon file, not a word list"
                    : "cannot compile " + path + ": line " + std::to_string(reading.nulLine) + ": " + MsgNotText;
    return compiled;
}

} // namespace tessaro
