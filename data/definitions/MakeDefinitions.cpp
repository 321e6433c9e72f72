// make-definitions: the offline definition index, made at build time from
// WordNet's data files (Debian's wordnet-base), so that no program needs
// WordNet when it runs.
//   make-definitions WORDNET_FOLDER OUTPUT_FOLDER [WORD_LIST]
// Only words of letters A to Z are kept (WordNet's phrases, names with
// hyphens and numbers cannot be played), and with a word list only its words.
#include "study/DefinitionWriter.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <unordered_map>

using namespace tessaro;

namespace {

// A word's most common senses of each part of speech; WordNet lists up to 75
// for a verb such as BREAK, more than a player reads beside a word.
constexpr std::size_t MaxSensesPerPart = 8;

struct PartFiles {
    const char* name; // data.NAME, index.NAME, NAME.exc
    ItemKind kind;
};
constexpr PartFiles Parts[] = {
    {"noun", ItemKind::Noun}, {"verb", ItemKind::Verb}, {"adj", ItemKind::Adjective}, {"adv", ItemKind::Adverb}};

// A lemma as the lexicons spell it, or "" when it is not letters a to z alone.
std::string playable(const std::string& lemma)
{
    if (lemma.size() < 2 || lemma.size() > std::size_t(MaxDefinedWordLength))
        return "";
    std::string word;
    for (char c : lemma) {
        if (c < 'a' || c > 'z')
            return "";
        word += static_cast<char>(c - 'a' + 'A');
    }
    return word;
}

// Every synset's gloss of one part, keyed by its byte offset in the data file.
bool readGlosses(const std::string& path, std::unordered_map<std::string, std::string>& glosses)
{
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.size() < 9 || !std::isdigit(static_cast<unsigned char>(line[0])))
            continue; // the licence at the head of the file
        std::size_t bar = line.find(" | ");
        if (bar != std::string::npos)
            glosses[line.substr(0, 8)] = glossDefinition(line.substr(bar + 3));
    }
    return !glosses.empty();
}

// index.PART: lemma pos synset_cnt p_cnt [ptr]... sense_cnt tagsense_cnt offset...
void readIndex(const std::string& path, ItemKind kind, const std::unordered_map<std::string, std::string>& glosses,
               const std::set<std::string>* wordList, std::map<std::string, WordDefinitions>& words)
{
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == ' ')
            continue;
        std::istringstream fields(line);
        std::string lemma, pos;
        std::size_t synsets = 0, pointers = 0;
        fields >> lemma >> pos >> synsets >> pointers;
        std::string word = playable(lemma);
        if (word.empty() || (wordList != nullptr && wordList->count(word) == 0))
            continue;
        std::string skip;
        for (std::size_t i = 0; i < pointers + 2; ++i)
            fields >> skip;
        std::size_t kept = 0;
        std::string offset;
        for (std::size_t i = 0; i < synsets && kept < MaxSensesPerPart && fields >> offset; ++i) {
            auto gloss = glosses.find(offset);
            if (gloss != glosses.end() && !gloss->second.empty()) {
                words[word].senses.emplace_back(kind, gloss->second);
                ++kept;
            }
        }
    }
}

// PART.exc: "inflected base..." for forms no rule makes (WENT GO, MICE MOUSE).
void readExceptions(const std::string& path, const std::set<std::string>* wordList,
                    std::map<std::string, WordDefinitions>& words)
{
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string inflected, lemma;
        fields >> inflected;
        std::string word = playable(inflected);
        if (word.empty() || (wordList != nullptr && wordList->count(word) == 0))
            continue;
        while (fields >> lemma) {
            std::string base = playable(lemma);
            auto defined = words.find(base);
            if (base.empty() || base == word || defined == words.end() || defined->second.senses.empty())
                continue;
            auto& bases = words[word].baseForms;
            if (std::find(bases.begin(), bases.end(), base) == bases.end())
                bases.push_back(base);
        }
    }
}

bool readWordList(const std::string& path, std::set<std::string>& list)
{
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        for (char& c : line)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (!line.empty())
            list.insert(line);
    }
    return !list.empty();
}

bool writeFile(const std::filesystem::path& path, const std::vector<unsigned char>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    out.close();
    return bool(out);
}

// The folder is the build's own: shards of an earlier, larger index go first.
bool writeFolder(const std::filesystem::path& folder, const DefinitionFiles& files)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().extension() == ".wds")
            std::filesystem::remove(entry.path(), error);
    for (std::size_t i = 0; i < files.shards.size(); ++i)
        if (!writeFile(folder / shardFileName(std::uint32_t(i)), files.shards[i]))
            return false;
    return writeFile(folder / DirectoryFileName, files.directory);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: make-definitions WORDNET_FOLDER OUTPUT_FOLDER [WORD_LIST]\n");
        return 2;
    }
    std::string wordnet = argv[1];
    std::set<std::string> list;
    if (argc == 4 && !readWordList(argv[3], list)) {
        std::fprintf(stderr, "make-definitions: cannot read the word list %s\n", argv[3]);
        return 1;
    }
    const std::set<std::string>* wordList = argc == 4 ? &list : nullptr;
    std::map<std::string, WordDefinitions> words;
    for (const PartFiles& part : Parts) {
        std::unordered_map<std::string, std::string> glosses;
        if (!readGlosses(wordnet + "/data." + part.name, glosses)) {
            std::fprintf(stderr, "make-definitions: cannot read %s/data.%s\n", wordnet.c_str(), part.name);
            return 1;
        }
        readIndex(wordnet + "/index." + part.name, part.kind, glosses, wordList, words);
    }
    for (const PartFiles& part : Parts)
        readExceptions(wordnet + "/" + part.name + ".exc", wordList, words);

    DefinitionFiles files;
    std::string error;
    if (!writeDefinitionFiles(words, files, error)) {
        std::fprintf(stderr, "make-definitions: %s\n", error.c_str());
        return 1;
    }
    if (!writeFolder(argv[2], files)) {
        std::fprintf(stderr, "make-definitions: cannot write %s\n", argv[2]);
        return 1;
    }
    std::size_t total = files.directory.size();
    std::size_t largest = 0;
    for (const auto& shard : files.shards) {
        total += shard.size();
        largest = std::max(largest, shard.size());
    }
    std::printf("make-definitions: %zu words in %zu shards, %zu bytes in all, the largest shard %zu bytes\n",
                words.size(), files.shards.size(), total, largest);
    return 0;
}
