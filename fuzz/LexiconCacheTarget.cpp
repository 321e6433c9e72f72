// Any bytes as a lexicon's cache entry. The entry is named as the lexicon's
// bytes hash, so the cache finds it and must judge it: a lexicon that passes
// the check must answer every search as it does with no cache at all, and one
// that fails the check must still fail to load, whatever the entry holds.
// Only an entry whose keyed hash matches may spare the check, and the fuzzer
// does not know the key.
#include "FixtureLexicon.h"
#include "FuzzCheck.h"
#include "lexicon/LexiconCacheFolder.h"
#include "search/Searches.h"
#include "study/StudyTable.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

using namespace tessaro;
using namespace tessaro::fuzz;

namespace {

struct Question {
    SearchType type;
    const char* text;
    const char* board;
};

// Walks that lean on each kept table: summaries (blanks), branch counts (a
// full list), the ways down (a fixed ending), and the study table's ranks.
const Question Questions[] = {
    {PatternSearch, "*", ""},     {PatternSearch, "*ING", ""},      {PatternSearch, "?????", ""},
    {AnagramSearch, "AEST??", ""}, {BuildSearch, "RETAIN?", ""}, {FitSearch, "ING?", "*ING"},
};

std::vector<std::string> answers(const Lexicon& lexicon)
{
    std::vector<std::string> out;
    for (const Question& q : Questions) {
        ResultList list;
        list.limit = 3;
        runSearch(lexicon, q.type, SortByGraph, 0, q.text, list, {}, q.board);
        std::string line = std::string(q.text) + " " + std::to_string(wordsOffered(list));
        for (std::int32_t i = 0; i < resultCount(list); ++i)
            line += std::string(" ") + wordAt(list, i);
        out.push_back(line);
    }
    for (const char* word : {"RETAIN", "STARE", "ZA"})
        out.push_back(std::to_string(probabilityRank(lexicon, word)));
    return out;
}

void writeFile(const std::string& path, const void* bytes, std::size_t size)
{
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    FUZZ_CHECK(fd >= 0, "cannot write a file of the target's own");
    FUZZ_CHECK(write(fd, bytes, size) == ssize_t(size), "cannot write a file of the target's own");
    close(fd);
}

// Where an entry's header holds the tag of the lexicon's bytes.
constexpr std::size_t TagOffset = 16;

struct Subject {
    std::string path;
    std::string entry; // the cache entry's file name for its bytes
    std::vector<std::uint8_t> tag; // read back from the name's hex digits
};

struct State {
    std::string folder;     // holds the lexicons and the cache folder
    std::string cache;
    Subject good, bad;
    std::vector<std::string> truth;

    State()
    {
        char pattern[] = "/tmp/tessaro-fuzz-cache-XXXXXX";
        FUZZ_CHECK(mkdtemp(pattern) != nullptr, "no temporary folder");
        folder = pattern;
        cache = folder + "/tessaro";
        const std::vector<unsigned char>& bytes = fixtureLexicon().bytes;
        good.path = folder + "/good.wgd";
        writeFile(good.path, bytes.data(), bytes.size());
        // The same lexicon with its last node's run pointed past the array.
        std::vector<unsigned char> broken = bytes;
        LexiconHeader header{};
        std::memcpy(&header, broken.data(), sizeof header);
        std::size_t last = header.nodeOffset + (header.nodeCount - 1) * sizeof(Node);
        Node node{};
        std::memcpy(&node.word, broken.data() + last, sizeof node.word);
        node = Node::make(node.letter(), header.nodeCount + 7, node.endsWord(), node.lastInRun());
        std::memcpy(broken.data() + last, &node.word, sizeof node.word);
        bad.path = folder + "/bad.wgd";
        writeFile(bad.path, broken.data(), broken.size());

        LexiconCacheFolder names(cache);
        for (Subject* subject : {&good, &bad}) {
            const std::vector<unsigned char>& file = subject == &good ? bytes : broken;
            std::memcpy(&header, file.data(), sizeof header);
            std::vector<Node> nodes(header.nodeCount);
            std::memcpy(nodes.data(), file.data() + header.nodeOffset, nodes.size() * sizeof(Node));
            subject->entry = names.entryNameFor(header, nodes.data(), header.nodeCount);
            FUZZ_CHECK(!subject->entry.empty(), "the target's cache folder cannot be used");
            for (std::size_t i = 0; i + 1 < subject->entry.size() && subject->entry[i] != '.'; i += 2)
                subject->tag.push_back(std::uint8_t(std::stoi(subject->entry.substr(i, 2), nullptr, 16)));
        }
        Lexicon lexicon;
        Message message;
        FUZZ_CHECK(readLexiconFile(lexicon, good.path, message), "the fixture does not load");
        truth = answers(lexicon);
    }
};

State& state()
{
    static State s;
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    State& s = state();
    if (size == 0)
        return 0;
    const Subject& subject = data[0] % 2 == 0 ? s.good : s.bad;
    std::vector<std::uint8_t> entry(data + 1, data + size);
    // The second bit puts the right tag in the entry's header, as only a
    // holder of the key could: what lies past that check is explored too.
    if ((data[0] & 2) != 0 && entry.size() >= TagOffset + subject.tag.size())
        std::memcpy(entry.data() + TagOffset, subject.tag.data(), subject.tag.size());
    writeFile(s.cache + "/" + subject.entry, entry.data(), entry.size());

    LexiconCacheFolder cache(s.cache);
    setLexiconCache(&cache);
    {
        Lexicon lexicon;
        Message message;
        bool loaded = readLexiconFile(lexicon, subject.path, message);
        if (&subject == &s.good) {
            FUZZ_CHECK(loaded, "a good lexicon did not load beside a cache entry");
            FUZZ_CHECK(answers(lexicon) == s.truth, "a cache entry changed a search's answer");
        } else {
            FUZZ_CHECK(!loaded, "a cache entry spared a damaged lexicon the check");
        }
    }
    setLexiconCache(nullptr);
    return 0;
}
