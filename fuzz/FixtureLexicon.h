#pragma once
// The targets' own files and lexicons: an unlinked scratch file that a load
// opens by name, and the fixture lexicon compiled from the embedded word list.
#include "lexicon/LexiconFile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

namespace tessaro::fuzz {

// One file per process, rewritten for every input. It is unlinked as soon as
// it is made and reached through /proc/self/fd, so a run that crashes leaves
// nothing behind in the temporary folder.
class ScratchFile {
public:
    ScratchFile();
    ~ScratchFile();
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    void write(const std::uint8_t* data, std::size_t size);
    void write(const std::vector<unsigned char>& bytes) { write(bytes.data(), bytes.size()); }
    const std::string& path() const { return path_; }

private:
    int fd_ = -1;
    std::string path_;
};

// A word list compiled, written out and loaded into a store of its own.
struct FixtureLexicon {
    std::vector<std::string> words; // upper case, sorted, distinct: graph order
    std::unordered_set<std::string> wordSet;
    std::vector<unsigned char> bytes; // the compiled file
    ScratchFile file;
    Lexicon lexicon;

    explicit FixtureLexicon(const std::vector<std::string>& list);
    bool holds(const std::string& word) const { return wordSet.count(word) != 0; }
};

// Built on first use and kept for the whole run: the embedded word list.
const FixtureLexicon& fixtureLexicon();

// A lexicon of realistic shape: every 50th word of the largest default list,
// a few thousand words with the lengths, prefixes and suffixes of English.
// Built on first use from the list the fuzz build writes.
const FixtureLexicon& realisticLexicon();

} // namespace tessaro::fuzz
