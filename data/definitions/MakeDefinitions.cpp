// make-definitions: the offline definition index, made at build time from
// WordNet's data files (Debian's wordnet-base) and GCIDE's dictionary (Debian's
// dict-gcide), so that no program needs either when it runs.
//   make-definitions WORDNET_FOLDER GCIDE_FOLDER OUTPUT_FOLDER [WORD_LIST]
// Only words of letters A to Z are kept (phrases, names with hyphens and
// numbers cannot be played), and with a word list only its words. WordNet's
// senses come first; GCIDE's follow where they say something WordNet's do not.
#include "study/BaseForms.h"
#include "study/DefinitionWriter.h"
#include "study/GcideEntries.h"

#include <zlib.h>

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
// GCIDE's senses of a word of each part of speech, after WordNet's: its 1913
// entries split a common word into dozens of fine senses, while what it adds
// for a player is the old, regional and technical word WordNet lacks.
constexpr std::size_t MaxGcideSensesPerPart = 4;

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

struct Synset {
    std::string gloss;
    std::set<std::string> names; // its lemmas that are capitalised, in lower case as the index has them
};

// data.PART: offset lex_filenum ss_type w_cnt word lex_id [word lex_id]... | gloss,
// w_cnt in hexadecimal; an adjective's word may end in a marker such as "(p)".
std::set<std::string> capitalisedLemmas(const std::string& line)
{
    std::istringstream fields(line);
    std::string offset, file, type, count;
    fields >> offset >> file >> type >> count;
    std::set<std::string> names;
    unsigned long words = std::strtoul(count.c_str(), nullptr, 16);
    std::string word, id;
    for (unsigned long i = 0; i < words && fields >> word >> id; ++i) {
        word = word.substr(0, word.find('('));
        if (std::any_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) {
            for (char& c : word)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            names.insert(word);
        }
    }
    return names;
}

// Every synset's gloss of one part, keyed by its byte offset in the data file.
bool readGlosses(const std::string& path, std::unordered_map<std::string, Synset>& synsets)
{
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.size() < 9 || !std::isdigit(static_cast<unsigned char>(line[0])))
            continue; // the licence at the head of the file
        std::size_t bar = line.find(" | ");
        if (bar != std::string::npos)
            synsets[line.substr(0, 8)] = {glossDefinition(line.substr(bar + 3)), capitalisedLemmas(line.substr(0, bar))};
    }
    return !synsets.empty();
}

// index.PART: lemma pos synset_cnt p_cnt [ptr]... sense_cnt tagsense_cnt offset...
// A noun sense under a capitalised lemma (CAGE the composer, AR the element,
// OD the degree) is a name's.
void readIndex(const std::string& path, ItemKind kind, const std::unordered_map<std::string, Synset>& glosses,
               const std::set<std::string>* wordList, std::map<std::string, Senses>& words)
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
            auto synset = glosses.find(offset);
            if (synset != glosses.end() && !synset->second.gloss.empty()) {
                bool name = kind == ItemKind::Noun && synset->second.names.count(lemma) > 0;
                words[word].emplace_back(name ? ItemKind::Name : kind, synset->second.gloss);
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

// A GCIDE headword as the lexicons spell it: its letters in upper case, its
// hyphens, apostrophes and spaces dropped (CO-OPERATE is COOPERATE); "" when
// it holds anything else, such as a digit, a full stop or an accented letter.
std::string headwordKey(const std::string& headword)
{
    std::string word;
    for (char c : headword) {
        if (std::isalpha(static_cast<unsigned char>(c)) && static_cast<unsigned char>(c) < 0x80)
            word += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        else if (c != '-' && c != '\'' && c != ' ')
            return "";
    }
    return word.size() >= 2 && word.size() <= std::size_t(MaxDefinedWordLength) ? word : "";
}

// The whole of a gzip file (a dictzip file is one), or false.
bool readGzip(const std::string& path, std::string& text)
{
    gzFile file = gzopen(path.c_str(), "rb");
    if (file == nullptr)
        return false;
    char buffer[1 << 16];
    int got = 0;
    while ((got = gzread(file, buffer, sizeof buffer)) > 0)
        text.append(buffer, std::size_t(got));
    bool ok = got == 0;
    gzclose(file);
    return ok && !text.empty();
}

struct GcideWords {
    std::map<std::string, std::vector<GcideSense>> senses;
    // word, the headwords of an entry that lists it as a form of theirs
    std::map<std::string, std::vector<std::string>> bases;
};

// GCIDE's senses of each listed word, in the order of its index; the index
// names an entry under every word it explains, so each entry is read once a
// word: for its senses when it is the word's own, for its headwords as the
// word's base forms when it lists the word as a form.
bool readGcide(const std::string& folder, const std::set<std::string>* wordList, GcideWords& words)
{
    std::string dictionary;
    std::ifstream index(folder + "/gcide.index");
    if (!index || !readGzip(folder + "/gcide.dict.dz", dictionary))
        return false;
    std::set<std::pair<std::string, std::uint64_t>> read;
    std::string line;
    DictIndexLine entry;
    while (std::getline(index, line)) {
        if (!readDictIndexLine(line, entry) || entry.offset > dictionary.size()
            || entry.length > dictionary.size() - entry.offset)
            continue;
        std::string word = headwordKey(entry.headword);
        if (word.empty() || (wordList != nullptr && wordList->count(word) == 0)
            || !read.emplace(word, entry.offset).second)
            continue;
        GcideEntry gcide = readGcideEntry(std::string_view(dictionary).substr(entry.offset, entry.length));
        if (std::find(gcide.headwords.begin(), gcide.headwords.end(), word) != gcide.headwords.end()) {
            for (GcideSense& sense : gcide.senses)
                words.senses[word].push_back(std::move(sense));
        } else if (std::find(gcide.forms.begin(), gcide.forms.end(), word) != gcide.forms.end()) {
            auto& bases = words.bases[word];
            bases.insert(bases.end(), gcide.headwords.begin(), gcide.headwords.end());
        }
    }
    return !words.senses.empty();
}

// A word that no source defines but that GCIDE lists as a form of a defined
// word (JOURNEYMEN of JOURNEYMAN, OUTBUILT of OUTBUILD, MILITANTLY of
// MILITANT) has it as a base form, unless the rules of regular inflections
// find it anyway.
void addGcideBases(const std::map<std::string, std::vector<std::string>>& gcideBases,
                   std::map<std::string, WordDefinitions>& words)
{
    for (const auto& [word, bases] : gcideBases) {
        auto own = words.find(word);
        if (own != words.end() && (!own->second.senses.empty() || !own->second.baseForms.empty()))
            continue;
        std::vector<std::string> regular = regularBaseCandidates(word);
        std::vector<std::string> kept;
        for (const std::string& base : bases) {
            auto defined = words.find(base);
            if (defined == words.end() || defined->second.senses.empty() || base == word
                || std::find(regular.begin(), regular.end(), base) != regular.end()
                || std::find(kept.begin(), kept.end(), base) != kept.end())
                continue;
            kept.push_back(base);
        }
        if (!kept.empty())
            words[word].baseForms = std::move(kept);
    }
}

// A word's senses of both sources: WordNet's, then GCIDE's that are not
// WordNet's own (GCIDE took some of WordNet 1.5's glosses) nor say the same
// as one before them, at most MaxGcideSensesPerPart of each part.
Senses bothSources(const Senses& wordNet, const std::vector<GcideSense>& gcide)
{
    Senses senses = wordNet;
    std::map<ItemKind, std::size_t> kept;
    for (const GcideSense& sense : gcide) {
        if ((sense.fromWordNet && !wordNet.empty()) || kept[sense.kind] == MaxGcideSensesPerPart)
            continue;
        if (std::none_of(senses.begin(), senses.end(),
                         [&](const auto& earlier) { return sameSense(earlier.second, sense.text); })) {
            senses.emplace_back(sense.kind, sense.text);
            ++kept[sense.kind];
        }
    }
    return arrangeSenses(senses);
}

// A look-up takes a regular base only when it has senses of its own, so a
// regular inflection of a word that is only a form of another (DRONISHNESSES
// of DRONISHNESS, derived from DRONISH) has that other as its base form.
void addBasesThroughForms(const std::set<std::string>& list, std::map<std::string, WordDefinitions>& words)
{
    std::map<std::string, std::vector<std::string>> added;
    for (const std::string& word : list) {
        if (words.count(word) > 0)
            continue;
        for (const std::string& candidate : regularBaseCandidates(word)) {
            auto form = words.find(candidate);
            if (list.count(candidate) == 0 || form == words.end() || !form->second.senses.empty())
                continue;
            for (const std::string& base : form->second.baseForms) {
                auto& bases = added[word];
                if (base != word && std::find(bases.begin(), bases.end(), base) == bases.end())
                    bases.push_back(base);
            }
        }
    }
    for (auto& [word, bases] : added)
        words[word].baseForms = std::move(bases);
}

bool onlyNames(const WordDefinitions& definitions)
{
    return !definitions.senses.empty() && std::all_of(definitions.senses.begin(), definitions.senses.end(),
                                                       [](const auto& sense) { return isNameSense(sense.first); });
}

// A word whose only senses are names but that is a regular inflection of a
// common word (AAS of AA, BOS of BO: not the degree or the abbreviation) is
// playable as the inflection: its names go, so that a look-up shows the base
// form's senses, which it takes only for a word without senses of its own.
void dropNamesOfInflections(const std::set<std::string>& list, std::map<std::string, WordDefinitions>& words)
{
    std::vector<std::string> dropped;
    for (const auto& [word, definitions] : words) {
        if (!onlyNames(definitions) || !definitions.baseForms.empty())
            continue;
        for (const std::string& base : regularBaseCandidates(word)) {
            auto defined = words.find(base);
            if (list.count(base) > 0 && defined != words.end() && !defined->second.senses.empty()
                && !onlyNames(defined->second)) {
                dropped.push_back(word);
                break;
            }
        }
    }
    for (const std::string& word : dropped)
        words.erase(word);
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
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: make-definitions WORDNET_FOLDER GCIDE_FOLDER OUTPUT_FOLDER [WORD_LIST]\n");
        return 2;
    }
    std::string wordnet = argv[1];
    std::string gcide = argv[2];
    std::set<std::string> list;
    if (argc == 5 && !readWordList(argv[4], list)) {
        std::fprintf(stderr, "make-definitions: cannot read the word list %s\n", argv[4]);
        return 1;
    }
    const std::set<std::string>* wordList = argc == 5 ? &list : nullptr;
    std::map<std::string, Senses> wordNetSenses;
    for (const PartFiles& part : Parts) {
        std::unordered_map<std::string, Synset> synsets;
        if (!readGlosses(wordnet + "/data." + part.name, synsets)) {
            std::fprintf(stderr, "make-definitions: cannot read %s/data.%s\n", wordnet.c_str(), part.name);
            return 1;
        }
        readIndex(wordnet + "/index." + part.name, part.kind, synsets, wordList, wordNetSenses);
    }
    GcideWords fromGcide;
    if (!readGcide(gcide, wordList, fromGcide)) {
        std::fprintf(stderr, "make-definitions: cannot read %s/gcide.index and gcide.dict.dz\n", gcide.c_str());
        return 1;
    }
    std::map<std::string, WordDefinitions> words;
    std::size_t wordNetWords = 0;
    std::size_t gcideWords = 0;
    for (const auto& [word, senses] : wordNetSenses)
        words[word].senses = arrangeSenses(senses);
    for (const auto& [word, senses] : fromGcide.senses)
        words[word].senses = bothSources(words[word].senses, senses);
    for (const auto& [word, definitions] : words) {
        auto fromGcide = [](const auto& sense) { return std::string_view(senseSourceName(sense.first)) == GcideSourceName; };
        wordNetWords += std::any_of(definitions.senses.begin(), definitions.senses.end(),
                                    [&](const auto& sense) { return !fromGcide(sense); });
        gcideWords += std::any_of(definitions.senses.begin(), definitions.senses.end(), fromGcide);
    }
    for (const PartFiles& part : Parts)
        readExceptions(wordnet + "/" + part.name + ".exc", wordList, words);
    addGcideBases(fromGcide.bases, words);
    std::erase_if(words, [](const auto& entry) { return entry.second.senses.empty() && entry.second.baseForms.empty(); });
    if (wordList != nullptr) {
        dropNamesOfInflections(*wordList, words);
        addBasesThroughForms(*wordList, words);
    }

    DefinitionFiles files;
    std::string error;
    if (!writeDefinitionFiles(words, files, error)) {
        std::fprintf(stderr, "make-definitions: %s\n", error.c_str());
        return 1;
    }
    if (!writeFolder(argv[3], files)) {
        std::fprintf(stderr, "make-definitions: cannot write %s\n", argv[3]);
        return 1;
    }
    std::size_t total = files.directory.size();
    std::size_t largest = 0;
    for (const auto& shard : files.shards) {
        total += shard.size();
        largest = std::max(largest, shard.size());
    }
    std::printf("make-definitions: %zu words (%zu with WordNet's senses, %zu with GCIDE's) in %zu shards, "
                "%zu bytes in all, the largest shard %zu bytes\n",
                words.size(), wordNetWords, gcideWords, files.shards.size(), total, largest);
    return 0;
}
