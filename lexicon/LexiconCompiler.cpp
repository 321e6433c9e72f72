#include "lexicon/LexiconCompiler.h"

#include "lexicon/EightBitText.h"
#include "lexicon/LineReader.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace tessaro {
namespace {

// ---- Reading the list ----------------------------------------------------

std::string trimmed(const std::string& line)
{
    std::size_t begin = line.find_first_not_of(" \t\r");
    if (begin == std::string::npos)
        return {};
    std::size_t end = line.find_last_not_of(" \t\r");
    return line.substr(begin, end - begin + 1);
}

bool normaliseWord(std::string& word)
{
    if (word.size() > std::size_t(MaxWordLength))
        return false;
    for (char& c : word) {
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
        else if (c < 'A' || c > 'Z')
            return false;
    }
    return true;
}

// ---- Building the minimal graph -------------------------------------------
// A run is the list of edges that leave one state: letter, endsWord and the id
// of the run below (0 for none). Identical runs get one id, so states with the
// same continuations share storage.

using Edge = std::uint64_t;
using Run = std::vector<Edge>;

Edge makeEdge(unsigned char letter, bool endsWord, std::uint32_t child)
{
    return Edge(letter) | (Edge(endsWord) << 8) | (Edge(child) << 9);
}
unsigned char edgeLetter(Edge e) { return static_cast<unsigned char>(e & 0xFF); }
bool edgeEndsWord(Edge e) { return ((e >> 8) & 1) != 0; }
std::uint32_t edgeChild(Edge e) { return static_cast<std::uint32_t>(e >> 9); }
Edge withChild(Edge e, std::uint32_t child) { return (e & 0x1FF) | (Edge(child) << 9); }

struct RunHash {
    std::size_t operator()(const Run& run) const
    {
        std::uint64_t h = 1469598103934665603ull;
        for (Edge e : run)
            h = (h ^ e) * 1099511628211ull;
        return std::size_t(h);
    }
};

struct GraphBuilder {
    std::vector<Run> runs{Run{}}; // id 0 is "no run"
    std::unordered_map<Run, std::uint32_t, RunHash> registry;
    std::vector<Run> path;        // the states of the word being added, open for edges

    std::uint32_t registerRun(Run&& run)
    {
        if (run.empty())
            return 0;
        auto found = registry.find(run);
        if (found != registry.end())
            return found->second;
        auto id = static_cast<std::uint32_t>(runs.size());
        registry.emplace(run, id);
        runs.push_back(std::move(run));
        return id;
    }

    // Closes the open states deeper than depth, children first.
    void closeBelow(std::size_t depth)
    {
        while (path.size() > depth + 1) {
            std::uint32_t id = registerRun(std::move(path.back()));
            path.pop_back();
            path.back().back() = withChild(path.back().back(), id);
        }
    }

    void add(const std::string& word, std::size_t sharedPrefix)
    {
        if (path.empty())
            path.emplace_back();
        closeBelow(sharedPrefix);
        for (std::size_t d = sharedPrefix; d < word.size(); ++d) {
            path[d].push_back(makeEdge(static_cast<unsigned char>(word[d]), d + 1 == word.size(), 0));
            path.emplace_back();
        }
        // A word that is a prefix of the next is marked when the next extends it;
        // a word equal to the prefix of its predecessor cannot occur in sorted order.
    }

    std::uint32_t finish()
    {
        if (path.empty())
            return 0;
        closeBelow(0);
        return registerRun(std::move(path[0]));
    }
};

// ---- Laying the runs out ---------------------------------------------------
// Only runs that are no other run's tail take space; every other run is laid
// inside one that ends with it. The load checks a graph fastest when every
// child run lies after the nodes that name it, so the stored runs go in an
// order in which parents come first, wherever the sharing allows one.

struct Placement {
    std::uint32_t host = 0;   // the run stored in full that holds this one
    std::uint32_t offset = 0; // where this run starts inside the host
};

struct SuffixKey {
    const Edge* begin;
    std::size_t size;
    bool operator==(const SuffixKey& o) const { return size == o.size && std::equal(begin, begin + size, o.begin); }
};
struct SuffixHash {
    std::size_t operator()(const SuffixKey& k) const
    {
        std::uint64_t h = 1469598103934665603ull;
        for (std::size_t i = 0; i < k.size; ++i)
            h = (h ^ k.begin[i]) * 1099511628211ull;
        return std::size_t(h);
    }
};

// Letters on the longest chain from each run down. A run's children are
// registered before it, so one pass in id order sees every child settled.
std::vector<std::uint32_t> runHeights(const std::vector<Run>& runs)
{
    std::vector<std::uint32_t> height(runs.size(), 0);
    for (std::uint32_t id = 1; id < runs.size(); ++id)
        for (Edge e : runs[id])
            height[id] = std::max(height[id], 1 + height[edgeChild(e)]);
    return height;
}

// Longest runs first, so that every run that could hold a tail is stored
// before the tail comes up. Of the runs that end with a tail, the lowest holds
// it. A node that names the tail stands at least one letter higher than the
// tail, so a host at most one letter higher has no such node below it; the
// lower the host, the rarer a node that names the tail and must still lie
// after the host, which would put a child run before its parent.
std::vector<Placement> placeRuns(const std::vector<Run>& runs, const std::vector<std::uint32_t>& height)
{
    std::vector<std::uint32_t> order;
    for (std::uint32_t id = 1; id < runs.size(); ++id)
        order.push_back(id);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return runs[a].size() > runs[b].size(); });

    std::vector<Placement> placement(runs.size());
    std::unordered_map<SuffixKey, Placement, SuffixHash> tails;
    for (std::uint32_t id : order) {
        const Run& run = runs[id];
        auto found = tails.find(SuffixKey{run.data(), run.size()});
        if (found != tails.end()) {
            placement[id] = found->second;
            continue;
        }
        placement[id] = Placement{id, 0};
        for (std::size_t offset = 0; offset < run.size(); ++offset) {
            Placement here{id, static_cast<std::uint32_t>(offset)};
            auto [slot, added] = tails.emplace(SuffixKey{run.data() + offset, run.size() - offset}, here);
            if (!added && height[id] < height[slot->second.host])
                slot->second = here;
        }
    }
    return placement;
}

// The stored runs in reverse postorder of a depth-first walk from the top-level
// run: parents before children wherever the sharing leaves no loop between
// stored runs, and otherwise nearly so. The walk takes children last letter
// first, so the words below A come before those below B, and a walk over the
// graph reads nearby words from nearby memory.
std::vector<std::uint32_t> storedRunOrder(const std::vector<Run>& runs, const std::vector<Placement>& placement,
                                          std::uint32_t top)
{
    std::vector<std::uint32_t> postorder;
    std::vector<bool> reached(runs.size(), false);
    struct Step {
        std::uint32_t host;
        std::size_t edgesLeft;
    };
    std::vector<Step> stack{{placement[top].host, runs[placement[top].host].size()}};
    reached[placement[top].host] = true;
    while (!stack.empty()) {
        Step& step = stack.back();
        if (step.edgesLeft == 0) {
            postorder.push_back(step.host);
            stack.pop_back();
            continue;
        }
        std::uint32_t child = edgeChild(runs[step.host][--step.edgesLeft]);
        std::uint32_t host = placement[child].host;
        if (child != 0 && !reached[host]) {
            reached[host] = true;
            stack.push_back({host, runs[host].size()});
        }
    }
    return {postorder.rbegin(), postorder.rend()};
}

std::vector<std::uint32_t> assignPositions(const std::vector<Run>& runs, const std::vector<Placement>& placement,
                                           std::uint32_t top, std::uint32_t& nodeCount)
{
    std::vector<std::uint32_t> hostStart(runs.size(), 0);
    std::uint32_t next = RootIndex + 1;
    for (std::uint32_t host : storedRunOrder(runs, placement, top)) {
        hostStart[host] = next;
        next += static_cast<std::uint32_t>(runs[host].size());
    }
    nodeCount = next;
    std::vector<std::uint32_t> start(runs.size(), 0);
    for (std::uint32_t id = 1; id < runs.size(); ++id)
        start[id] = hostStart[placement[id].host] + placement[id].offset;
    return start;
}

void putLittleEndian(unsigned char* out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<unsigned char>(value >> (8 * i));
}

void copyField(char* field, std::size_t fieldSize, std::string_view utf8)
{
    std::string text = headerField(utf8, fieldSize).text;
    std::memset(field, 0, fieldSize);
    std::memcpy(field, text.data(), text.size());
}

bool isControl(unsigned char c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

std::uint32_t littleEndian(const void* at)
{
    const auto* p = static_cast<const unsigned char*>(at);
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

// What the compiler writes must load: a list whose graph passes the node limit
// can still be one that a full walk would take too long over, which the load
// refuses.
bool verifiedImage(const LexiconImage& image, std::string& error)
{
    if (imageLoads(image))
        return true;
    error = "the word list makes a lexicon that would not load: a walk over all its words would meet more than "
            + std::to_string(MaxWalkNodes) + " nodes";
    return false;
}

constexpr char Utf8ByteOrderMark[] = "\xEF\xBB\xBF";

void noteSkipped(WordListReading& reading, std::size_t lineNumber, const std::string& text, bool tooLong)
{
    ++reading.skipped;
    if (reading.skippedExamples.size() < SkippedExampleCount)
        reading.skippedExamples.push_back(SkippedLine{lineNumber, text, tooLong});
}

} // namespace

WordListReading readWordList(std::istream& input)
{
    WordListReading reading;
    LineReader reader{input, WordListLineLimit};
    std::string line;
    for (LineStatus status; (status = nextLine(reader, line)) != LineStatus::End;) {
        if (reader.lineNumber == 1 && line.starts_with(Utf8ByteOrderMark))
            line.erase(0, std::strlen(Utf8ByteOrderMark));
        if (status == LineStatus::TooLong) {
            noteSkipped(reading, reader.lineNumber, line, true);
            continue;
        }
        std::string word = trimmed(line);
        if (word.empty() || word[0] == '#')
            continue;
        if (!normaliseWord(word)) {
            noteSkipped(reading, reader.lineNumber, trimmed(line), false);
            continue;
        }
        reading.words.push_back(std::move(word));
    }
    std::sort(reading.words.begin(), reading.words.end());
    reading.words.erase(std::unique(reading.words.begin(), reading.words.end()), reading.words.end());
    return reading;
}

bool compileLexicon(const std::vector<std::string>& words, const std::string& title,
                    const std::string& description, LexiconImage& image, std::string& error)
{
    GraphBuilder builder;
    const std::string* previous = nullptr;
    for (const std::string& word : words) {
        std::size_t shared = 0;
        if (previous != nullptr)
            while (shared < previous->size() && shared < word.size() && (*previous)[shared] == word[shared])
                ++shared;
        if (shared == word.size() && previous != nullptr)
            continue; // not sorted and distinct; nothing new to add
        builder.add(word, shared);
        previous = &word;
    }
    std::uint32_t top = builder.finish();
    const std::vector<Run>& runs = builder.runs;

    std::vector<Placement> placement = placeRuns(runs, runHeights(runs));
    std::uint32_t nodeCount = RootIndex + 1;
    std::vector<std::uint32_t> start = top != 0 ? assignPositions(runs, placement, top, nodeCount)
                                                : std::vector<std::uint32_t>(runs.size(), 0);
    image.nodeCount = nodeCount;
    if (nodeCount > MaxNodeCount) {
        error = "the word list needs " + std::to_string(nodeCount) + " nodes; a lexicon holds at most "
                + std::to_string(MaxNodeCount);
        return false;
    }

    std::vector<Node> nodes(nodeCount, Node{0});
    nodes[RootIndex] = Node::make(0, start[top], false, false);
    for (std::uint32_t id = 1; id < runs.size(); ++id) {
        if (placement[id].host != id)
            continue;
        const Run& run = runs[id];
        for (std::size_t k = 0; k < run.size(); ++k)
            nodes[start[id] + k] = Node::make(edgeLetter(run[k]), start[edgeChild(run[k])], edgeEndsWord(run[k]),
                                              k + 1 == run.size());
    }

    constexpr std::uint32_t NodeOffset = sizeof(LexiconHeader);
    LexiconHeader header{};
    header.nodeOffset = NodeOffset;
    header.nodeCount = nodeCount;
    copyField(header.title, sizeof header.title, title);
    copyField(header.description, sizeof header.description, description);
    header.wordCount = static_cast<std::int32_t>(words.size());

    image.nodeCount = nodeCount;
    image.bytes.assign(NodeOffset + std::size_t(nodeCount) * 4, 0);
    unsigned char* out = image.bytes.data();
    putLittleEndian(out + 0, header.nodeOffset);
    putLittleEndian(out + 4, header.nodeCount);
    std::memcpy(out + 8, header.title, sizeof header.title);
    std::memcpy(out + 40, header.description, sizeof header.description);
    putLittleEndian(out + 60, static_cast<std::uint32_t>(header.wordCount));
    for (std::uint32_t i = 0; i < nodeCount; ++i)
        putLittleEndian(out + NodeOffset + 4 * std::size_t(i), nodes[i].word);
    return verifiedImage(image, error);
}

HeaderField headerField(std::string_view utf8, std::size_t fieldSize)
{
    EightBitText latin1 = latin1FromUtf8(utf8, '?');
    HeaderField field;
    field.unkept = latin1.unkept;
    for (std::size_t i = 0; i < latin1.text.size(); ++i) {
        auto c = static_cast<unsigned char>(latin1.text[i]);
        if (isControl(c)) {
            latin1.text[i] = '?';
            std::string character = utf8FromLatin1(std::string(1, char(c)));
            if (field.unkept.find(character) == std::string::npos)
                field.unkept += character;
        }
    }
    field.cut = latin1.text.size() > fieldSize - 1;
    field.text = latin1.text.substr(0, fieldSize - 1);
    return field;
}

bool imageLoads(const LexiconImage& image)
{
    if (image.bytes.size() < sizeof(LexiconHeader))
        return false;
    LexiconHeader header;
    std::memcpy(&header, image.bytes.data(), sizeof header);
    std::uint32_t nodeOffset = littleEndian(&header.nodeOffset);
    std::uint32_t nodeCount = littleEndian(&header.nodeCount);
    if (nodeCount == 0 || nodeCount > MaxNodeCount
        || image.bytes.size() < std::size_t(nodeOffset) + std::size_t(nodeCount) * sizeof(Node))
        return false;
    std::vector<Node> nodes(nodeCount);
    for (std::uint32_t i = 0; i < nodeCount; ++i)
        nodes[i].word = littleEndian(image.bytes.data() + nodeOffset + 4 * std::size_t(i));
    return checkWordGraph(nodes.data(), nodeCount);
}

} // namespace tessaro
