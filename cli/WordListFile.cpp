/*
 * Reads the word list for the compile command through a stream buffer built on read(2), so that a
 * read error is kept apart from a normal end of file. readWordListFile opens the path without
 * blocking, refuses anything that is not a regular file, gives readWordList an istream over a
 * DescriptorBuffer, and then reports the errno the buffer recorded.
 */
#include "cli/WordListFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <istream>
#include <memory>
#include <streambuf>
#include <sys/stat.h>
#include <unistd.h>

namespace tessaro::cli {
namespace {

constexpr std::size_t ReadSize = 64 * 1024;

// A stream buffer over a file descriptor that keeps the first read error.
class DescriptorBuffer : public std::streambuf {
public:
    explicit DescriptorBuffer(int fd) : fd_(fd) {}
    int error() const { return error_; }

protected:
    // The stream calls this when its get area is used up. An interrupted read is retried, zero
    // bytes means end of file, and a negative result records errno before signalling end of file.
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
        // The get area spans only the bytes this read returned, and the first of them is handed
        // back without being consumed.
        setg(buffer_, buffer_, buffer_ + got);
        return traits_type::to_int_type(buffer_[0]);
    }

private:
    int fd_;
    int error_ = 0;
    char buffer_[ReadSize];
};

} // namespace

bool readWordListFile(const std::string& path, WordListReading& reading, std::string& error)
{
    // Without blocking: a FIFO with no writer must not hang the open.
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot read " + path + ": " + std::strerror(errno);
        return false;
    }
    struct stat info{};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        // If fstat itself fails, info is still zeroed, so S_ISDIR is false and the message says
        // "not a regular file".
        error = "cannot read " + path + ": "
                + (S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a regular file");
        close(fd);
        return false;
    }
    // The 64 KiB array lives inside the object, so the object is made on the heap.
    auto buffer = std::make_unique<DescriptorBuffer>(fd);
    std::istream input(buffer.get());
    reading = readWordList(input);
    close(fd);
    // This check runs after readWordList has filled reading. A read error still returns false even
    // though reading holds the words read up to that point.
    if (buffer->error() != 0) {
        error = "cannot read " + path + ": " + std::strerror(buffer->error());
        return false;
    }
    return true;
}

} // namespace tessaro::cli
