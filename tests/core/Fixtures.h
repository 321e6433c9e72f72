#pragma once
// Small lexicons for tests: compiled from inline word lists into a temporary folder.
#include "lexicon/LexiconCompiler.h"
#include "lexicon/LexiconFile.h"
#include "results/ResultList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace tessaro::test {

class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tessaro-test-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string file(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The words as a word list gives them, with no limit of a lexicon, so that
// tests may hand the compiler lists too large for one.
inline std::vector<std::string> sortedWords(std::vector<std::string> words)
{
    std::stringstream list;
    for (const auto& w : words)
        list << w << '\n';
    WordListLimits unlimited;
    unlimited.graph = {std::numeric_limits<std::uint32_t>::max(), std::numeric_limits<std::uint64_t>::max()};
    return readWordList(list, unlimited).words;
}

inline std::vector<unsigned char> compileWords(const std::vector<std::string>& words,
                                               const std::string& title = "Test",
                                               const std::string& description = "Fixture")
{
    LexiconImage image;
    std::string error;
    EXPECT_TRUE(compileLexicon(sortedWords(words), title, description, image, error)) << error;
    return image.bytes;
}

inline void writeBytes(const std::string& path, const std::vector<unsigned char>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline std::string writeLexicon(const TempFolder& folder, const std::string& name,
                                const std::vector<std::string>& words)
{
    std::string path = folder.file(name);
    writeBytes(path, compileWords(words));
    return path;
}

// A hand-made file: a header and the given node words.
inline std::vector<unsigned char> rawLexicon(const std::vector<std::uint32_t>& nodes,
                                             std::uint32_t nodeCount, std::uint32_t nodeOffset = 64)
{
    std::vector<unsigned char> bytes(nodeOffset + nodes.size() * 4, 0);
    auto put = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<unsigned char>(v >> (8 * i));
    };
    put(0, nodeOffset);
    put(4, nodeCount);
    for (std::size_t i = 0; i < nodes.size(); ++i)
        put(nodeOffset + 4 * i, nodes[i]);
    return bytes;
}

// Runs of two letters whose nodes both lead to the next level: a graph of
// 2 × levels + 2 nodes that spells 2^(levels + 1) - 2 words.
inline std::vector<std::uint32_t> doublingGraph(int levels)
{
    std::vector<std::uint32_t> nodes{0, Node::make(0, 2, false, false).word};
    for (int k = 0; k < levels; ++k) {
        std::uint32_t next = k + 1 < levels ? std::uint32_t(2 + 2 * (k + 1)) : 0;
        nodes.push_back(Node::make('A', next, true, false).word);
        nodes.push_back(Node::make('B', next, true, true).word);
    }
    return nodes;
}

// A lexicon loaded into a store of the test's own.
struct LoadedLexicon {
    TempFolder folder;
    Lexicon lexicon;

    explicit LoadedLexicon(const std::vector<std::string>& words)
    {
        Message message;
        std::string path = writeLexicon(folder, "fixture.wgd", words);
        EXPECT_TRUE(readLexiconFile(lexicon, path, message)) << message.text;
    }
};

// The list's words, in the list's order.
inline std::vector<std::string> collect(const ResultList& list)
{
    std::vector<std::string> out;
    for (std::int32_t i = 0; i < resultCount(list); ++i)
        out.emplace_back(wordAt(list, i));
    return out;
}

} // namespace tessaro::test
