#pragma once
// The minimal word graph of a sorted word list, built a word at a time in
// memory that grows with the graph rather than with the list: identical runs
// (the edges that leave one state) are stored once, four bytes an edge.
#include "lexicon/Node.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tessaro {

// One edge: its letter, whether a word ends there and the id of the run below
// (0 for none).
using GraphEdge = std::uint32_t;

inline GraphEdge makeEdge(char letter, bool endsWord, std::uint32_t child)
{
    return GraphEdge(letter - 'A') | GraphEdge(endsWord) << 5 | child << 6;
}
inline char edgeLetter(GraphEdge e) { return char('A' + (e & 0x1F)); }
inline bool edgeEndsWord(GraphEdge e) { return ((e >> 5) & 1) != 0; }
inline std::uint32_t edgeChild(GraphEdge e) { return e >> 6; }
inline GraphEdge withChild(GraphEdge e, std::uint32_t child) { return (e & 0x3F) | child << 6; }

// What a graph may grow to before building stops.
struct GraphLimits {
    std::uint32_t runs;     // distinct runs
    std::uint64_t prefixes; // distinct beginnings of words: the nodes a walk over every word meets
};

struct MinimalGraph {
    std::vector<GraphEdge> edges;            // the runs' edges, one run after another
    std::vector<std::uint32_t> runStart{0, 0}; // run id to its first edge, and one entry past the last run
    std::uint32_t top = 0;                   // the top-level run; 0 when there are no words
    std::uint64_t wordCount = 0;
    std::uint64_t prefixCount = 0;

    // Ids from 1; id 0 is "no run".
    std::uint32_t runCount() const { return std::uint32_t(runStart.size() - 2); }
    std::span<const GraphEdge> run(std::uint32_t id) const
    {
        return {edges.data() + runStart[id], edges.data() + runStart[id + 1]};
    }
};

enum class GraphGrowth { Open, TooManyRuns, TooManyPrefixes };

// Builds the graph of words added in strictly ascending order, each 1 to
// MaxWordLength letters A to Z. A run is stored once all its words are in,
// and is a run of the finished graph: the runs stored so far never exceed
// those of the whole list, so building stops as soon as they pass the limit.
class GraphBuilder {
public:
    GraphBuilder(MinimalGraph& graph, GraphLimits limits);

    // False once a limit is passed (growth tells which); the graph is then
    // unfinished and the builder takes no more words. A word that does not
    // come after the one before is passed over.
    bool add(std::string_view word);
    // Stores the runs still open; false when that passes a limit.
    bool finish();
    GraphGrowth growth() const { return growth_; }

private:
    std::uint32_t storeRun(std::span<const GraphEdge> run);
    bool closeBelow(std::size_t depth);
    void growRegistry();

    MinimalGraph& graph_;
    GraphLimits limits_;
    GraphGrowth growth_ = GraphGrowth::Open;
    std::vector<std::uint32_t> registry_; // run ids by the hash of their edges; 0 is an empty slot
    // The states on the path of the last word, still open for edges.
    std::array<std::array<GraphEdge, 26>, MaxWordLength + 1> open_{};
    std::array<std::uint8_t, MaxWordLength + 1> openSize_{};
    std::size_t depth_ = 0;
    std::string previous_;
};

// The graph's words in ascending order, one at a time.
class GraphWords {
public:
    explicit GraphWords(const MinimalGraph& graph);
    // False when there are no more; word stays valid until the next call.
    bool next(std::string_view& word);

private:
    struct Step {
        std::uint32_t run;
        std::uint32_t edge;
    };
    const MinimalGraph& graph_;
    GraphEdge current() const { return graph_.run(stack_.back().run)[stack_.back().edge]; }
    void enter(std::uint32_t run);
    bool advance();

    std::vector<Step> stack_;
    std::string word_;
    bool started_ = false;
};

} // namespace tessaro
