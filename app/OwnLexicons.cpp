#include "app/OwnLexicons.h"

#include "cli/WordListFile.h"
#include "lexicon/SafeReplace.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace tessaro::app {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view LexiconExtension = ".wgd";

const char* const NoUserFolder = "There is no home folder to keep your own lexicons in.";
const char* const NoWords = "No line of the file is a word of 1 to 63 letters a to z: nothing was added.";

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

bool readWholeFile(const std::string& path, std::vector<unsigned char>& bytes, std::string& error)
{
    std::ifstream file(path, std::ios::binary);
    if (file)
        bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    if (!file && !file.eof()) {
        error = "cannot read " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

// The bytes are those the load just checked: what is written is what passed.
bool sameAsLoaded(const std::vector<unsigned char>& bytes, const Lexicon& loaded)
{
    std::size_t nodeBytes = std::size_t(loaded.nodeCount) * sizeof(Node);
    std::size_t offset = loaded.header.nodeOffset;
    return bytes.size() >= sizeof(LexiconHeader) && offset <= bytes.size() && bytes.size() - offset >= nodeBytes
           && std::memcmp(bytes.data(), &loaded.header, sizeof(LexiconHeader)) == 0
           && std::memcmp(bytes.data() + offset, loaded.nodes, nodeBytes) == 0;
}

} // namespace

bool isLexiconFileName(const std::string& path) { return endsWithIgnoringCase(path, LexiconExtension); }

bool compileOwnList(const std::string& path, OwnLexicon& lexicon, std::string& error)
{
    LexiconImage image;
    std::string title = fs::path(path).stem().string();
    // No output file: the list is compiled into memory and written by the caller.
    bool compiled = cli::compileWordListFile({path, std::string(), title, OwnListDescription}, lexicon.reading, image, error);
    // A list that could be read but holds no word is said in the window's own words.
    bool unreadable = !compiled && error.rfind("cannot ", 0) == 0;
    if (!compiled && (unreadable || lexicon.reading.wordCount != 0))
        return false;
    if (lexicon.reading.wordCount == 0) {
        error = NoWords;
        return false;
    }
    lexicon.wordCount = std::int32_t(lexicon.reading.wordCount);
    lexicon.reading.words = {};
    lexicon.bytes = std::move(image.bytes);
    return true;
}

bool checkOwnLexicon(const std::string& path, OwnLexicon& lexicon, std::string& error)
{
    // A store of its own: the one the searches use keeps its lexicon meanwhile.
    Lexicon scratch;
    Message message;
    if (!readLexiconFile(scratch, path, message)) {
        error = message.text;
        return false;
    }
    if (!readWholeFile(path, lexicon.bytes, error))
        return false;
    if (!sameAsLoaded(lexicon.bytes, scratch)) {
        error = "cannot read " + path + ": it changed while it was read";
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
