// Word lists as compile reads them, under limits small enough for a fuzzed
// input to reach: the first three bytes choose the most runs, the most word
// beginnings and the chunk size; the rest is the list. Whatever compile
// answers is held to a plain reading of the same lines: the words of a
// compiled lexicon are exactly the list's, a refused list has no words or no
// text, or the words of the lines it read already pass a limit when built in
// one go.
#include "FuzzCheck.h"

#include "lexicon/LexiconCompiler.h"

#include <cstdint>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace tessaro;
using namespace tessaro::fuzz;

namespace {

constexpr std::size_t LimitBytes = 3;

struct PlainReading {
    std::map<std::string, std::size_t> firstLine; // each word and the line it first stands on
    std::size_t lines = 0;
    std::size_t nulLine = 0;

    std::set<std::string> wordsUpTo(std::size_t line) const
    {
        std::set<std::string> words;
        for (const auto& [word, first] : firstLine)
            if (first <= line)
                words.insert(word);
        return words;
    }
};

std::string trimmed(const std::string& line)
{
    std::size_t begin = line.find_first_not_of(" \t\r");
    if (begin == std::string::npos)
        return {};
    return line.substr(begin, line.find_last_not_of(" \t\r") - begin + 1);
}

// The rules of a word list, line by line, with no chunks and no graph.
PlainReading readPlainly(const std::string& text)
{
    PlainReading plain;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? text.size() : end + 1;
        std::size_t number = ++plain.lines;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Only the bytes a line may hold are read; the rest of a long one is not.
        if (line.find('\0') < WordListLineLimit) {
            plain.nulLine = number;
            break;
        }
        if (line.size() > WordListLineLimit)
            continue;
        if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0)
            line.erase(0, 3);
        std::string word = trimmed(line);
        if (word.empty() || word[0] == '#' || word.size() > std::size_t(MaxWordLength))
            continue;
        bool letters = true;
        for (char& c : word) {
            if (c >= 'a' && c <= 'z')
                c = char(c - 'a' + 'A');
            letters = letters && c >= 'A' && c <= 'Z';
        }
        if (letters)
            plain.firstLine.emplace(word, number);
    }
    return plain;
}

// True when the words, built in one go, stay within the limits.
bool fitsInOneGo(const std::set<std::string>& words, const GraphLimits& limits)
{
    MinimalGraph graph;
    GraphBuilder builder(graph, limits);
    for (const std::string& w : words)
        if (!builder.add(w))
            return false;
    return builder.finish();
}

std::uint32_t nodeAt(const std::vector<unsigned char>& bytes, std::uint32_t i)
{
    const unsigned char* p = bytes.data() + sizeof(LexiconHeader) + 4 * std::size_t(i);
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

void listWords(const std::vector<unsigned char>& bytes, std::uint32_t run, std::string& word,
               std::vector<std::string>& out)
{
    for (std::uint32_t i = run;; ++i) {
        std::uint32_t node = nodeAt(bytes, i);
        word.push_back(char((node >> 22) & 0xFF));
        if ((node & 0x40000000u) != 0)
            out.push_back(word);
        if ((node & 0x3FFFFFu) != 0)
            listWords(bytes, node & 0x3FFFFFu, word, out);
        word.pop_back();
        if ((node & 0x80000000u) != 0)
            return;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < LimitBytes)
        return 0;
    WordListLimits limits;
    limits.graph.runs = 1 + data[0] % 64;
    limits.graph.prefixes = 1 + std::uint64_t(data[1]) * 2;
    limits.chunkBytes = 1 + data[2] % 96;
    std::string text(reinterpret_cast<const char*>(data) + LimitBytes, size - LimitBytes);

    std::istringstream input(text);
    WordListReading reading;
    LexiconImage image;
    std::string error;
    bool compiled = compileWordList(input, "Fuzz", "List", reading, image, error, limits);
    PlainReading plain = readPlainly(text);
    const std::set<std::string> all = plain.wordsUpTo(plain.lines);

    if (compiled) {
        FUZZ_CHECK(plain.nulLine == 0 && !all.empty(), "compiled " + printable(text));
        FUZZ_CHECK(imageLoads(image), "an image that does not load from " + printable(text));
        std::vector<std::string> words;
        std::string word;
        listWords(image.bytes, nodeAt(image.bytes, RootIndex) & 0x3FFFFFu, word, words);
        FUZZ_CHECK(words == std::vector<std::string>(all.begin(), all.end()), "other words from " + printable(text));
        FUZZ_CHECK(reading.wordCount == all.size(), "word count of " + printable(text));
        FUZZ_CHECK(fitsInOneGo(all, limits.graph), "compiled past the limits: " + printable(text));
        return 0;
    }
    FUZZ_CHECK(image.bytes.empty(), "a refusal left an image: " + error);
    if (error == MsgNotText) {
        FUZZ_CHECK(plain.nulLine != 0 && reading.nulLine == plain.nulLine,
                   "NUL at line " + std::to_string(reading.nulLine) + ", expected " + std::to_string(plain.nulLine)
                       + " in " + printable(text));
    } else if (error == MsgNoWords) {
        FUZZ_CHECK(all.empty() && plain.nulLine == 0, "no words said of " + printable(text));
    } else {
        // Stopped at a limit, before any NUL: the lines read, built whole, pass it too.
        FUZZ_CHECK(reading.linesRead <= plain.lines && (plain.nulLine == 0 || reading.linesRead < plain.nulLine),
                   error + " after " + std::to_string(reading.linesRead) + " lines of " + printable(text));
        FUZZ_CHECK(!fitsInOneGo(plain.wordsUpTo(reading.linesRead), limits.graph),
                   error + ", but lines 1 to " + std::to_string(reading.linesRead) + " fit: " + printable(text));
        FUZZ_CHECK(error.find("first " + std::to_string(reading.linesRead) + " lines") != std::string::npos,
                   error + " after " + std::to_string(reading.linesRead) + " lines");
    }
    return 0;
}
