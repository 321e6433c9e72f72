#include "lexicon/LexiconCompiler.h"

#include "lexicon/EightBitText.h"
#include "lexicon/LineReader.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <span>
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
    const GraphEdge* begin;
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
std::vector<std::uint32_t> runHeights(const MinimalGraph& graph)
{
    std::vector<std::uint32_t> height(graph.runCount() + 1, 0);
    for (std::uint32_t id = 1; id <= graph.runCount(); ++id)
        for (GraphEdge e : graph.run(id))
            height[id] = std::max(height[id], 1 + height[edgeChild(e)]);
    return height;
}

// Longest runs first, so that every run that could hold a tail is stored
// before the tail comes up. Of the runs that end with a tail, the lowest holds
// it. A node that names the tail stands at least one letter higher than the
// tail, so a host at most one letter higher has no such node below it; the
// lower the host, the rarer a node that names the tail and must still lie
// after the host, which would put a child run before its parent.
// Stops once the runs stored in full hold more than hostEdgeCap edges: the
// graph is then far too large, and its count is not worth the memory.
std::vector<Placement> placeRuns(const MinimalGraph& graph, const std::vector<std::uint32_t>& height,
                                 std::size_t hostEdgeCap, std::size_t& hostEdges)
{
    std::vector<std::uint32_t> order;
    for (std::uint32_t id = 1; id <= graph.runCount(); ++id)
        order.push_back(id);
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        return graph.run(a).size() > graph.run(b).size();
    });

    std::vector<Placement> placement(graph.runCount() + 1);
    std::unordered_map<SuffixKey, Placement, SuffixHash> tails;
    hostEdges = 0;
    for (std::uint32_t id : order) {
        std::span<const GraphEdge> run = graph.run(id);
        auto found = tails.find(SuffixKey{run.data(), run.size()});
        if (found != tails.end()) {
            placement[id] = found->second;
            continue;
        }
        placement[id] = Placement{id, 0};
        hostEdges += run.size();
        if (hostEdges > hostEdgeCap)
            break;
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
std::vector<std::uint32_t> storedRunOrder(const MinimalGraph& graph, const std::vector<Placement>& placement)
{
    std::uint32_t top = graph.top;
    std::vector<std::uint32_t> postorder;
    std::vector<bool> reached(graph.runCount() + 1, false);
    struct Step {
        std::uint32_t host;
        std::size_t edgesLeft;
    };
    std::vector<Step> stack{{placement[top].host, graph.run(placement[top].host).size()}};
    reached[placement[top].host] = true;
    while (!stack.empty()) {
        Step& step = stack.back();
        if (step.edgesLeft == 0) {
            postorder.push_back(step.host);
            stack.pop_back();
            continue;
        }
        std::uint32_t child = edgeChild(graph.run(step.host)[--step.edgesLeft]);
        std::uint32_t host = placement[child].host;
        if (child != 0 && !reached[host]) {
            reached[host] = true;
            stack.push_back({host, graph.run(host).size()});
        }
    }
    return {postorder.rbegin(), postorder.rend()};
}

std::vector<std::uint32_t> assignPositions(const MinimalGraph& graph, const std::vector<Placement>& placement,
                                           std::uint32_t& nodeCount)
{
    std::vector<std::uint32_t> hostStart(graph.runCount() + 1, 0);
    std::uint32_t next = RootIndex + 1;
    for (std::uint32_t host : storedRunOrder(graph, placement)) {
        hostStart[host] = next;
        next += static_cast<std::uint32_t>(graph.run(host).size());
    }
    nodeCount = next;
    std::vector<std::uint32_t> start(graph.runCount() + 1, 0);
    for (std::uint32_t id = 1; id <= graph.runCount(); ++id)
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

// ---- Reading the list a chunk at a time ------------------------------------

// The words of one chunk, back to back; each entry packs a word's offset and
// its length (at most MaxWordLength, six bits).
struct Chunk {
    std::string text;
    std::vector<std::uint32_t> entries;

    static constexpr int LengthBits = 6;
    std::string_view word(std::uint32_t entry) const
    {
        return {text.data() + (entry >> LengthBits), entry & ((1u << LengthBits) - 1)};
    }
    void add(const std::string& word)
    {
        entries.push_back(std::uint32_t(text.size()) << LengthBits | std::uint32_t(word.size()));
        text += word;
    }
};
static_assert(MaxWordLength < (1 << Chunk::LengthBits));

// The graph of the words so far and of the chunk's, built afresh from both in
// order; a word in both is passed over the second time.
GraphGrowth foldChunk(Chunk& chunk, MinimalGraph& graph, const GraphLimits& limits)
{
    std::sort(chunk.entries.begin(), chunk.entries.end(),
              [&](std::uint32_t a, std::uint32_t b) { return chunk.word(a) < chunk.word(b); });
    MinimalGraph merged;
    GraphBuilder builder(merged, limits);
    GraphWords before(graph);
    std::string_view old;
    bool hasOld = before.next(old);
    std::size_t next = 0;
    bool growing = true;
    while (growing && (hasOld || next < chunk.entries.size())) {
        if (hasOld && (next == chunk.entries.size() || old <= chunk.word(chunk.entries[next]))) {
            growing = builder.add(old);
            hasOld = before.next(old);
        } else {
            growing = builder.add(chunk.word(chunk.entries[next++]));
        }
    }
    if (growing)
        builder.finish();
    chunk.text.clear();
    chunk.entries.clear();
    if (builder.growth() == GraphGrowth::Open)
        graph = std::move(merged);
    return builder.growth();
}

// read names the words that passed the limit: "the words of its first N lines".
std::string limitMessage(GraphGrowth growth, const std::string& read)
{
    if (growth == GraphGrowth::TooManyRuns)
        return "the word list is too large: " + read + " already need more than " + std::to_string(MaxNodeCount)
               + " nodes; a lexicon holds at most " + std::to_string(MaxNodeCount);
    return "the word list makes a lexicon that would not load: a walk over " + read + " already meets more than "
           + std::to_string(MaxWalkNodes) + " nodes";
}

std::string firstLines(std::size_t lines) { return "the words of its first " + std::to_string(lines) + " lines"; }

// Reads every line into graph, a chunk at a time. False, with a reason in
// error, at a NUL byte or as soon as the graph passes a limit.
bool readIntoGraph(std::istream& input, const WordListLimits& limits, WordListReading& reading,
                   MinimalGraph& graph, std::string& error)
{
    LineReader reader{input, WordListLineLimit};
    Chunk chunk;
    std::string line;
    for (LineStatus status; (status = nextLine(reader, line)) != LineStatus::End;) {
        reading.linesRead = reader.lineNumber;
        if (line.find('\0') != std::string::npos) {
            reading.nulLine = reader.lineNumber;
            error = MsgNotText;
            return false;
        }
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
        chunk.add(word);
        if (chunk.text.size() >= limits.chunkBytes) {
            if (GraphGrowth growth = foldChunk(chunk, graph, limits.graph); growth != GraphGrowth::Open) {
                error = limitMessage(growth, firstLines(reader.lineNumber));
                return false;
            }
        }
    }
    if (GraphGrowth growth = chunk.entries.empty() ? GraphGrowth::Open : foldChunk(chunk, graph, limits.graph);
        growth != GraphGrowth::Open) {
        error = limitMessage(growth, firstLines(reader.lineNumber));
        return false;
    }
    reading.wordCount = graph.wordCount;
    return true;
}

// ---- Writing the image -----------------------------------------------------

// The stored runs may hold up to this many edges before the layout gives up
// counting them exactly.
constexpr std::size_t HostEdgeCap = 2 * std::size_t(MaxNodeCount);

bool writeImage(const MinimalGraph& graph, const std::string& title, const std::string& description,
                LexiconImage& image, std::string& error)
{
    if (graph.top == 0) {
        error = MsgNoWords;
        return false;
    }
    std::size_t hostEdges = 0;
    std::vector<Placement> placement = placeRuns(graph, runHeights(graph), HostEdgeCap, hostEdges);
    if (hostEdges > HostEdgeCap) {
        image.nodeCount = 0;
        error = "the word list needs more than " + std::to_string(HostEdgeCap) + " nodes; a lexicon holds at most "
                + std::to_string(MaxNodeCount);
        return false;
    }
    std::uint32_t nodeCount = RootIndex + 1;
    std::vector<std::uint32_t> start = assignPositions(graph, placement, nodeCount);
    image.nodeCount = nodeCount;
    if (nodeCount > MaxNodeCount) {
        error = "the word list needs " + std::to_string(nodeCount) + " nodes; a lexicon holds at most "
                + std::to_string(MaxNodeCount);
        return false;
    }

    std::vector<Node> nodes(nodeCount, Node{0});
    nodes[RootIndex] = Node::make(0, start[graph.top], false, false);
    for (std::uint32_t id = 1; id <= graph.runCount(); ++id) {
        if (placement[id].host != id)
            continue;
        std::span<const GraphEdge> run = graph.run(id);
        for (std::size_t k = 0; k < run.size(); ++k)
            nodes[start[id] + k] = Node::make(static_cast<unsigned char>(edgeLetter(run[k])),
                                              start[edgeChild(run[k])], edgeEndsWord(run[k]), k + 1 == run.size());
    }

    constexpr std::uint32_t NodeOffset = sizeof(LexiconHeader);
    LexiconHeader header{};
    header.nodeOffset = NodeOffset;
    header.nodeCount = nodeCount;
    copyField(header.title, sizeof header.title, title);
    copyField(header.description, sizeof header.description, description);
    header.wordCount = static_cast<std::int32_t>(graph.wordCount);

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

} // namespace

// Memory runs out only on a machine already short of it, since everything
// here is bounded; it is then a refusal like any other, never the end of the
// program.
WordListReading readWordList(std::istream& input, const WordListLimits& limits)
{
    WordListReading reading;
    try {
        MinimalGraph graph;
        std::string error;
        if (!readIntoGraph(input, limits, reading, graph, error)) {
            reading.refusal = error;
            return reading;
        }
        GraphWords words(graph);
        for (std::string_view word; words.next(word);)
            reading.words.emplace_back(word);
    } catch (const std::bad_alloc&) {
        reading.words.clear();
        reading.refusal = MsgNoMemoryToCompile;
    }
    return reading;
}

bool compileWordList(std::istream& input, const std::string& title, const std::string& description,
                     WordListReading& reading, LexiconImage& image, std::string& error,
                     const WordListLimits& limits)
{
    try {
        MinimalGraph graph;
        return readIntoGraph(input, limits, reading, graph, error)
               && writeImage(graph, title, description, image, error);
    } catch (const std::bad_alloc&) {
        error = MsgNoMemoryToCompile;
        return false;
    }
}

bool compileLexicon(const std::vector<std::string>& words, const std::string& title,
                    const std::string& description, LexiconImage& image, std::string& error)
{
    try {
        MinimalGraph graph;
        GraphBuilder builder(graph, WordListLimits{}.graph);
        bool growing = true;
        for (std::size_t i = 0; growing && i < words.size(); ++i)
            growing = builder.add(words[i]);
        if (!growing || !builder.finish()) {
            error = limitMessage(builder.growth(), "its " + std::to_string(words.size()) + " words");
            return false;
        }
        return writeImage(graph, title, description, image, error);
    } catch (const std::bad_alloc&) {
        error = MsgNoMemoryToCompile;
        return false;
    }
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
