/*
 * Builds a minimal word graph from words given in sorted order. Each word's letters past the
 * prefix it shares with the previous word go onto open runs, one per depth. When a later word
 * branches off higher up, the runs below the branch are closed. Each closed run is stored once
 * through a hash registry that hands back the id of an identical stored run, and that id is set as
 * the child of the edge above it. GraphWords walks the stored runs depth first to list the words
 * back in order.
 */
#include "lexicon/MinimalGraph.h"

#include <algorithm>

namespace tessaro {
namespace {

constexpr std::size_t FirstRegistrySize = 1024;

std::size_t hashOf(std::span<const GraphEdge> run)
{
    std::uint64_t h = 1469598103934665603ull;
    for (GraphEdge e : run)
        h = (h ^ e) * 1099511628211ull;
    // A slot takes only the low bits under the mask, so the high bits are folded down into them.
    return std::size_t(h ^ (h >> 29));
}

bool isWord(std::string_view word)
{
    return !word.empty() && word.size() <= std::size_t(MaxWordLength)
           && std::all_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

} // namespace

GraphBuilder::GraphBuilder(MinimalGraph& graph, GraphLimits limits)
    : graph_(graph), limits_(limits), registry_(FirstRegistrySize, 0)
{
}

bool GraphBuilder::add(std::string_view word)
{
    if (growth_ != GraphGrowth::Open)
        return false;
    // A word that is not 1 to MaxWordLength letters A to Z is passed over but still returns true:
    // false only means the build has stopped.
    if (!isWord(word))
        return true;
    std::size_t shared = 0;
    while (shared < previous_.size() && shared < word.size() && previous_[shared] == word[shared])
        ++shared;
    // The word must sort strictly above the previous one, so duplicates and out-of-order words are
    // dropped. After "CAT", "CAR" shares 2 letters and 'R' < 'T', so it is dropped; "CATS" shares
    // 3, the whole previous word, so it is kept.
    bool after = graph_.wordCount == 0
                 || (shared < word.size() && (shared == previous_.size() || word[shared] > previous_[shared]));
    if (!after)
        return true;
    if (!closeBelow(shared))
        return false;
    for (std::size_t d = shared; d < word.size(); ++d) {
        // Each new letter starts with no child, and the run one deeper is emptied for the letter
        // that follows.
        open_[d][openSize_[d]++] = makeEdge(word[d], d + 1 == word.size(), 0);
        openSize_[d + 1] = 0;
    }
    depth_ = word.size();
    previous_.assign(word);
    ++graph_.wordCount;
    graph_.prefixCount += word.size() - shared;
    if (graph_.prefixCount > limits_.prefixes) {
        growth_ = GraphGrowth::TooManyPrefixes;
        return false;
    }
    return true;
}

bool GraphBuilder::finish()
{
    if (growth_ != GraphGrowth::Open || !closeBelow(0))
        return false;
    graph_.top = storeRun({open_[0].data(), openSize_[0]});
    return growth_ == GraphGrowth::Open;
}

// Closes the open states deeper than depth, children first: each is stored
// (or found stored already) and its id set on the edge that leads to it.
bool GraphBuilder::closeBelow(std::size_t depth)
{
    while (depth_ > depth) {
        std::uint32_t id = storeRun({open_[depth_].data(), openSize_[depth_]});
        if (growth_ != GraphGrowth::Open)
            return false;
        // The closed run hangs from the last edge one level up, since every deeper letter came
        // after that edge.
        GraphEdge& last = open_[depth_ - 1][openSize_[depth_ - 1] - 1];
        last = withChild(last, id);
        --depth_;
    }
    return true;
}

std::uint32_t GraphBuilder::storeRun(std::span<const GraphEdge> run)
{
    // Id 0 means no child, so an empty run is never stored.
    if (run.empty())
        return 0;
    std::size_t mask = registry_.size() - 1;
    std::size_t slot = hashOf(run) & mask;
    // Linear probing; an equal run already stored returns its id, which is the sharing that keeps
    // the graph minimal.
    for (; registry_[slot] != 0; slot = (slot + 1) & mask) {
        std::span<const GraphEdge> stored = graph_.run(registry_[slot]);
        if (std::equal(stored.begin(), stored.end(), run.begin(), run.end()))
            return registry_[slot];
    }
    if (graph_.runCount() >= limits_.runs) {
        growth_ = GraphGrowth::TooManyRuns;
        return 0;
    }
    auto id = std::uint32_t(graph_.runStart.size() - 1);
    graph_.edges.insert(graph_.edges.end(), run.begin(), run.end());
    graph_.runStart.push_back(std::uint32_t(graph_.edges.size()));
    registry_[slot] = id;
    // Keeping the registry at most half full ensures probing always reaches an empty slot;
    // doubling keeps its size a power of two for the mask.
    if (2 * std::size_t(graph_.runCount()) > registry_.size())
        growRegistry();
    return id;
}

void GraphBuilder::growRegistry()
{
    std::vector<std::uint32_t> grown(2 * registry_.size(), 0);
    std::size_t mask = grown.size() - 1;
    for (std::uint32_t id = 1; id <= graph_.runCount(); ++id) {
        std::size_t slot = hashOf(graph_.run(id)) & mask;
        while (grown[slot] != 0)
            slot = (slot + 1) & mask;
        grown[slot] = id;
    }
    registry_.swap(grown);
}

GraphWords::GraphWords(const MinimalGraph& graph) : graph_(graph) {}

bool GraphWords::next(std::string_view& word)
{
    for (;;) {
        if (!started_) {
            started_ = true;
            if (graph_.top == 0)
                return false;
            enter(graph_.top);
        } else if (!advance()) {
            return false;
        }
        // Only an edge that ends a word yields. word views word_, so it changes on the next call.
        if (edgeEndsWord(current())) {
            word = word_;
            return true;
        }
    }
}

void GraphWords::enter(std::uint32_t run)
{
    stack_.push_back({run, 0});
    word_.push_back(edgeLetter(graph_.run(run)[0]));
}

// To the next edge in listing order: down to the run below, else the next
// edge of the run, else up to the first ancestor with an edge left.
bool GraphWords::advance()
{
    if (std::uint32_t child = edgeChild(current()); child != 0) {
        enter(child);
        return true;
    }
    while (!stack_.empty()) {
        Step& step = stack_.back();
        std::span<const GraphEdge> run = graph_.run(step.run);
        // When no edge is left in this run, its letter is dropped and the walk climbs to the
        // parent run.
        if (step.edge + 1 < run.size()) {
            ++step.edge;
            word_.back() = edgeLetter(run[step.edge]);
            return true;
        }
        stack_.pop_back();
        word_.pop_back();
    }
    return false;
}

} // namespace tessaro
