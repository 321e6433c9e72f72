#include "lexicon/SafeReplace.h"

#include <cerrno>
#include <cstdio>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessaro {
namespace {

// As many links as the kernel follows before it gives up with ELOOP.
constexpr int MaxLinkHops = 40;
constexpr mode_t NewFileMode = 0666;

std::string folderOf(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The path a write through path reaches: links followed, even to a target
// that does not exist yet, as the shell's ">" does.
bool followLinks(std::string& path, std::string& error)
{
    for (int hop = 0; hop < MaxLinkHops; ++hop) {
        struct stat info;
        if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return true;
        std::string target(PATH_MAX, '\0');
        ssize_t length = readlink(path.c_str(), target.data(), target.size());
        if (length < 0 || std::size_t(length) >= target.size()) {
            error = "cannot follow the link " + path + ": " + std::strerror(length < 0 ? errno : ENAMETOOLONG);
            return false;
        }
        target.resize(std::size_t(length));
        path = target.front() == '/' ? target : folderOf(path) + target;
    }
    error = "cannot follow the link " + path + ": " + std::strerror(ELOOP);
    return false;
}

mode_t modeAllowedByUmask()
{
    mode_t mask = umask(0);
    umask(mask);
    return NewFileMode & ~mask;
}

// What the written file takes over from the one it replaces.
struct Ownership {
    mode_t mode = 0;
    bool replacing = false;
    uid_t owner = 0;
    gid_t group = 0;
};

// What the written file gets, or false when the existing entry must be left alone.
bool ownershipForReplacing(const std::string& path, Ownership& ownership, std::string& error)
{
    struct stat info;
    if (stat(path.c_str(), &info) != 0) {
        if (errno != ENOENT) {
            error = "cannot write " + path + ": " + std::strerror(errno);
            return false;
        }
        ownership.mode = modeAllowedByUmask();
        return true;
    }
    if (!S_ISREG(info.st_mode)) {
        error = "cannot write " + path + ": it exists and is not a regular file, so it is left as it is";
        return false;
    }
    if (faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    // The permission bits stay; set-id bits do not, as a write into the file
    // itself would clear them too.
    ownership.mode = info.st_mode & 01777;
    ownership.replacing = true;
    ownership.owner = info.st_uid;
    ownership.group = info.st_gid;
    return true;
}

// The replaced file's owner and group where the user may give them (the
// superuser, or a group the user is in); otherwise the writer's own.
void keepOwner(int fd, const Ownership& ownership)
{
    if (!ownership.replacing || fchown(fd, ownership.owner, ownership.group) == 0)
        return;
    if (fchown(fd, uid_t(-1), ownership.group) != 0)
        return; // the file stays the writer's, as any file it creates
}

bool writeAll(int fd, const std::vector<unsigned char>& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t put = write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0) {
            if (put == 0)
                errno = EIO;
            return false;
        }
        done += std::size_t(put);
    }
    return true;
}

} // namespace

bool writeFileAtomically(const std::string& path, const std::vector<unsigned char>& bytes, std::string& error)
{
    std::string target = path;
    Ownership ownership;
    if (!followLinks(target, error) || !ownershipForReplacing(target, ownership, error))
        return false;

    std::string temporary = target + ".tmpXXXXXX";
    int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        error = "cannot create a file beside " + target + ": " + std::strerror(errno);
        return false;
    }
    keepOwner(fd, ownership);
    bool ok = writeAll(fd, bytes) && fchmod(fd, ownership.mode) == 0 && fsync(fd) == 0;
    int savedErrno = errno;
    ok = (close(fd) == 0) && ok;
    if (ok && std::rename(temporary.c_str(), target.c_str()) == 0)
        return true;
    error = "cannot write " + target + ": " + std::strerror(ok ? errno : savedErrno);
    unlink(temporary.c_str());
    return false;
}

} // namespace tessaro
