/*
 * Builds the fuzz targets' own files and lexicons. A scratch file comes from mkstemp and is
 * reached by its descriptor path. A lexicon is built by passing a word list through readWordList,
 * compileLexicon, the scratch file and readLexiconFile, in that order. Both lexicons are
 * function-local statics, built on first call and shared by every later input, and any failure
 * aborts through FUZZ_CHECK.
 */
#include "FixtureLexicon.h"

#include "FixtureWords.h"
#include "FuzzCheck.h"
#include "lexicon/LexiconCompiler.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace tessaro::fuzz {

ScratchFile::ScratchFile()
{
    const char* folder = std::getenv("TMPDIR");
    // An unset or empty TMPDIR falls back to /tmp.
    std::string pattern = std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") + "/tessaro-fuzz-XXXXXX";
    fd_ = mkstemp(pattern.data());
    FUZZ_CHECK(fd_ >= 0, "cannot make a scratch file from " + pattern);
    unlink(pattern.c_str());
    path_ = "/proc/self/fd/" + std::to_string(fd_);
}

ScratchFile::~ScratchFile()
{
    if (fd_ >= 0)
        close(fd_);
}

void ScratchFile::write(const std::uint8_t* data, std::size_t size)
{
    // Truncating first matters because every input rewrites the same file: writing 3 bytes over an
    // earlier 10 would otherwise leave bytes 3 to 9 in place.
    FUZZ_CHECK(ftruncate(fd_, 0) == 0, "cannot empty the scratch file");
    std::size_t done = 0;
    while (done < size) {
        ssize_t wrote = pwrite(fd_, data + done, size - done, off_t(done));
        if (wrote < 0 && errno == EINTR)
            continue;
        // A write of zero bytes also counts as failure, so the loop cannot spin forever.
        FUZZ_CHECK(wrote > 0, "cannot write the scratch file");
        done += std::size_t(wrote);
    }
}

FixtureLexicon::FixtureLexicon(const std::vector<std::string>& list)
{
    std::stringstream lines;
    for (const std::string& word : list)
        lines << word << '\n';
    WordListReading reading = readWordList(lines);
    // Every word must come back from readWordList unskipped, so a list that it would shorten stops
    // the run here.
    FUZZ_CHECK(reading.skipped == 0 && reading.words.size() == list.size(),
               "the word list does not read back whole");
    words = reading.words;
    wordSet.insert(words.begin(), words.end());

    LexiconImage image;
    std::string error;
    FUZZ_CHECK(compileLexicon(words, "Fuzz fixture", "Embedded list", image, error), error);
    bytes = image.bytes;
    file.write(bytes);
    Message message;
    FUZZ_CHECK(readLexiconFile(lexicon, file.path(), message), message.text);
}

const FixtureLexicon& fixtureLexicon()
{
    static const FixtureLexicon fixture(std::vector<std::string>(FixtureWords.begin(), FixtureWords.end()));
    return fixture;
}

const FixtureLexicon& realisticLexicon()
{
    static const FixtureLexicon fixture([] {
        std::ifstream in(TESSARO_FUZZ_REALISTIC_WORDS);
        FUZZ_CHECK(in.good(), std::string("cannot read ") + TESSARO_FUZZ_REALISTIC_WORDS);
        std::vector<std::string> words;
        for (std::string line; std::getline(in, line);)
            words.push_back(line);
        FUZZ_CHECK(words.size() >= 2000, "the realistic word list is too short");
        return words;
    }());
    return fixture;
}

} // namespace tessaro::fuzz
