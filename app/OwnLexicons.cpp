#include "app/OwnLexicons.h"

#include "lexicon/EightBitText.h"
#include "lexicon/WordListFile.h"
#include "lexicon/SafeReplace.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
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

// The own lists' folder, beside the lexicon folder, and its files' names:
// "list-" and a number from 1 up.
constexpr const char* OwnListFolderName = "OwnLists";
constexpr std::string_view OwnListPrefix = "list-";
// Far beyond any number of lists a player keeps, and short of overflow.
constexpr std::uint32_t MostOwnListNumber = 999'999'999;

// The number in a list's name; 0 for a name that is none of a list's.
std::uint32_t ownListNumber(std::string_view name)
{
    if (name.size() <= OwnListPrefix.size() + LexiconExtension.size() || !name.starts_with(OwnListPrefix)
        || !name.ends_with(LexiconExtension))
        return 0;
    std::string_view digits = name.substr(OwnListPrefix.size());
    digits.remove_suffix(LexiconExtension.size());
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if (digits.front() == '0' || !std::all_of(digits.begin(), digits.end(), isDigit))
        return 0;
    std::uint32_t number = 0;
    auto [end, failure] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    return failure == std::errc() && end == digits.data() + digits.size() && number <= MostOwnListNumber ? number : 0;
}

// The header's title as UTF-8 on one line: up to its terminator or its
// field's end, any control character (a crafted file may hold a line break)
// a space, without spaces around it.
std::string shownTitle(const LexiconHeader& header)
{
    std::string latin1(header.title, strnlen(header.title, sizeof header.title));
    for (char& c : latin1) {
        auto code = static_cast<unsigned char>(c);
        if (code < 0x20 || (code >= 0x7f && code < 0xa0))
            c = ' ';
    }
    std::size_t first = latin1.find_first_not_of(' ');
    if (first == std::string::npos)
        return "";
    latin1 = latin1.substr(first, latin1.find_last_not_of(' ') - first + 1);
    return utf8FromLatin1(latin1);
}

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

namespace {

// Removes the file at path, a link and not its target, but never a folder.
bool removeFile(const std::string& path, std::string& error)
{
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

} // namespace

bool removeOwnLexicon(const LexiconCatalogue& catalogue, DictionaryKind kind, std::string& error)
{
    std::string path = ownLexiconPath(catalogue, kind);
    if (path.empty()) {
        error = NoUserFolder;
        return false;
    }
    return removeFile(path, error);
}

std::string ownListFolder(const LexiconCatalogue& catalogue)
{
    if (catalogue.userFolder.empty())
        return "";
    fs::path lexicons = fs::path(catalogue.userFolder).lexically_normal();
    if (!lexicons.has_filename()) // "…/Lexicons/" names the folder too
        lexicons = lexicons.parent_path();
    return (lexicons.parent_path() / OwnListFolderName).string();
}

bool isOwnListFileName(const std::string& name) { return ownListNumber(name) != 0; }

std::vector<OwnList> findOwnLists(const LexiconCatalogue& catalogue)
{
    std::vector<std::pair<std::uint32_t, OwnList>> found;
    std::string folder = ownListFolder(catalogue);
    std::error_code failure;
    if (folder.empty() || !fs::is_directory(folder, failure))
        return {};
    for (fs::directory_iterator entry(folder, failure), end; !failure && entry != end; entry.increment(failure)) {
        std::string name = entry->path().filename().string();
        std::uint32_t number = ownListNumber(name);
        std::error_code ignored;
        // What the program wrote is a plain file; anything else there is not a list of its making.
        if (number == 0 || !fs::is_regular_file(entry->symlink_status(ignored)))
            continue;
        OwnList list;
        list.file = name;
        readLexiconHeader(entry->path().string(), list.header);
        list.title = shownTitle(list.header);
        found.emplace_back(number, std::move(list));
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<OwnList> lists;
    lists.reserve(found.size());
    for (auto& [number, list] : found)
        lists.push_back(std::move(list));
    return lists;
}

std::string ownListPath(const LexiconCatalogue& catalogue, const std::string& file)
{
    std::string folder = ownListFolder(catalogue);
    if (folder.empty() || !isOwnListFileName(file))
        return "";
    return (fs::path(folder) / file).string();
}

bool addOwnList(const LexiconCatalogue& catalogue, const std::vector<unsigned char>& bytes, std::string& file,
                std::string& error)
{
    std::string folder = ownListFolder(catalogue);
    if (folder.empty()) {
        error = NoUserFolder;
        return false;
    }
    std::error_code failure;
    fs::create_directories(folder, failure);
    if (failure) {
        error = "cannot make the folder " + folder + ": " + failure.message();
        return false;
    }
    // After the highest number there, whatever the entry of that name is.
    std::uint32_t highest = 0;
    for (fs::directory_iterator entry(folder, failure), end; !failure && entry != end; entry.increment(failure))
        highest = std::max(highest, ownListNumber(entry->path().filename().string()));
    if (failure) {
        error = "cannot read the folder " + folder + ": " + failure.message();
        return false;
    }
    if (highest >= MostOwnListNumber) {
        error = "cannot add a list to " + folder + ": its numbers are used up";
        return false;
    }
    std::string name = std::string(OwnListPrefix) + std::to_string(highest + 1) + std::string(LexiconExtension);
    if (!writeFileAtomically((fs::path(folder) / name).string(), bytes, error))
        return false;
    file = name;
    return true;
}

bool removeOwnList(const LexiconCatalogue& catalogue, const std::string& file, std::string& error)
{
    std::string path = ownListPath(catalogue, file);
    if (path.empty()) {
        error = NoUserFolder;
        return false;
    }
    return removeFile(path, error);
}

} // namespace tessaro::app
