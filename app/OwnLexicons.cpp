#include "app/OwnLexicons.h"

#include "lexicon/WordListFile.h"
#include "lexicon/SafeReplace.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace tessaro::app {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view LexiconExtension = ".wgd";

const char* const NoUserFolder = "There is no home folder to keep your own lexicons in.";

bool endsWithIgnoringCase(const std::string& text, std::string_view end)
{
    if (text.size() < end.size())
        return false;
    for (std::size_t i = 0; i < end.size(); ++i) {
        char c = text[text.size() - end.size() + i];
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
        if (c != end[i])
            return false;
    }
    return true;
}

// Reads up to size bytes from offset, going on after short reads until the
// file ends; the count read.
std::size_t readAt(int fd, void* destination, std::size_t size, std::uint64_t offset)
{
    auto* out = static_cast<unsigned char*>(destination);
    std::size_t done = 0;
    while (done < size) {
        ssize_t got = pread(fd, out + done, size - done, off_t(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += std::size_t(got);
    }
    return done;
}

// The bytes a load read of the file open as fd, read again: its header and
// the node array the header names, nothing of what lies around them. The
// image holds them as a compiled lexicon does, the array right after the
// header, so that a file padded to any size costs one array to read and keep.
// False when the file no longer holds what the load checked.
bool imageOfLoaded(int fd, const Lexicon& loaded, std::vector<unsigned char>& image)
{
    LexiconHeader header{};
    std::size_t nodeBytes = std::size_t(loaded.nodeCount) * sizeof(Node);
    image.assign(sizeof(LexiconHeader) + nodeBytes, 0);
    if (readAt(fd, &header, sizeof header, 0) != sizeof header
        || std::memcmp(&header, &loaded.header, sizeof header) != 0
        || readAt(fd, image.data() + sizeof header, nodeBytes, header.nodeOffset) != nodeBytes
        || std::memcmp(image.data() + sizeof header, loaded.nodes, nodeBytes) != 0)
        return false;
    header.nodeOffset = sizeof(LexiconHeader);
    std::memcpy(image.data(), &header, sizeof header);
    return true;
}

struct Descriptor {
    int fd;
    ~Descriptor()
    {
        if (fd >= 0)
            close(fd);
    }
};

} // namespace

bool isLexiconFileName(const std::string& path) { return endsWithIgnoringCase(path, LexiconExtension); }

bool compileOwnList(const std::string& path, OwnLexicon& lexicon, std::string& error)
{
    // No output file: the window writes the lexicon itself, safely, once it is
    // made. The reading and its refusals are the command line's own.
    WordListJob job{path, "", fs::path(path).stem().string(), OwnListDescription};
    LexiconImage image;
    if (!compileWordListFile(job, lexicon.reading, image, error))
        return false;
    lexicon.wordCount = std::int32_t(lexicon.reading.wordCount);
    lexicon.bytes = std::move(image.bytes);
    return true;
}

bool checkOwnLexicon(const std::string& path, OwnLexicon& lexicon, std::string& error)
{
    // Opened before the load and read again after it: what the load checked
    // must be what is read here, and the file unwritten all the while.
    Descriptor file{open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    int openError = errno;
    FileVersion before;
    bool versioned = file.fd >= 0 && fileVersion(file.fd, before);

    // A store of its own: the one the searches use keeps its lexicon meanwhile.
    Lexicon scratch;
    Message message;
    if (!readLexiconFile(scratch, path, message)) {
        error = message.text;
        return false;
    }
    if (file.fd < 0) {
        error = "cannot read " + path + ": " + std::strerror(openError);
        return false;
    }
    readPartDone();
    FileVersion after;
    if (!versioned || !imageOfLoaded(file.fd, scratch, lexicon.bytes) || !fileVersion(file.fd, after)
        || after != before) {
        lexicon.bytes.clear();
        error = "cannot read " + path + ": " + MsgChangedWhileRead;
        return false;
    }
    lexicon.wordCount = scratch.header.wordCount;
    return true;
}

std::string ownLexiconPath(const LexiconCatalogue& catalogue, DictionaryKind kind)
{
    if (catalogue.userFolder.empty() || !isDictionaryKind(kind))
        return "";
    return (fs::path(catalogue.userFolder) / lexiconFileName(kind)).string();
}

bool hasOwnLexicon(const LexiconCatalogue& catalogue, DictionaryKind kind)
{
    std::string path = ownLexiconPath(catalogue, kind);
    std::error_code ignored;
    return !path.empty() && fs::symlink_status(path, ignored).type() != fs::file_type::not_found
           && !ignored;
}

bool installOwnLexicon(const LexiconCatalogue& catalogue, DictionaryKind kind,
                       const std::vector<unsigned char>& bytes, std::string& error)
{
    std::string path = ownLexiconPath(catalogue, kind);
    if (path.empty()) {
        error = NoUserFolder;
        return false;
    }
    std::error_code failure;
    fs::create_directories(catalogue.userFolder, failure);
    if (failure) {
        error = "cannot make the folder " + catalogue.userFolder + ": " + failure.message();
        return false;
    }
    return writeFileAtomically(path, bytes, error);
}

bool removeOwnLexicon(const LexiconCatalogue& catalogue, DictionaryKind kind, std::string& error)
{
    std::string path = ownLexiconPath(catalogue, kind);
    if (path.empty()) {
        error = NoUserFolder;
        return false;
    }
    std::error_code failure;
    if (fs::is_directory(fs::symlink_status(path, failure))) {
        error = "cannot remove " + path + ": it is a folder, so it is left as it is";
        return false;
    }
    fs::remove(path, failure);
    if (failure) {
        error = "cannot remove " + path + ": " + failure.message();
        return false;
    }
    return true;
}

} // namespace tessaro::app
