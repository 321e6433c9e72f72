// The lexicon compiler on a large real list, the load of a file at the
// store's capacity, graph check included, and the two ways of that check alone.
#include "lexicon/GraphCheck.h"
#include "lexicon/LexiconCacheFolder.h"
#include "lexicon/LexiconCompiler.h"
#include "lexicon/LexiconFile.h"
#include "search/speed/BranchCounts.h"
#include "search/speed/BranchSummaries.h"
#include "search/speed/PathCounts.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <unistd.h>

using namespace tessaro;

namespace {

constexpr std::size_t LargeListWords = 270000;

std::vector<std::string> readList(const std::string& path)
{
    std::ifstream in(path);
    return readWordList(in).words;
}

// The default "USA and UK" list topped up from SCOWL's largest size.
std::vector<std::string> extraWords()
{
    std::vector<std::string> extra;
    for (const char* part : {"english", "american", "british"}) {
        std::vector<std::string> words = readList(std::string("/usr/share/dict/scowl/") + part + "-words.95");
        extra.insert(extra.end(), words.begin(), words.end());
    }
    return extra;
}

std::vector<std::string> withExtra(const std::vector<std::string>& base, const std::vector<std::string>& extra,
                                   std::size_t count)
{
    std::vector<std::string> words = base;
    words.insert(words.end(), extra.begin(), extra.begin() + std::min(count, extra.size()));
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    return words;
}

std::string listAsText(const std::vector<std::string>& words)
{
    std::string text;
    for (const std::string& w : words)
        text += w + '\n';
    return text;
}

void compileLargeList(benchmark::State& state, std::vector<std::string> words)
{
    std::string text = listAsText(words);
    LexiconImage image;
    bool fits = false;
    for (auto _ : state) {
        std::istringstream in(text);
        WordListReading reading = readWordList(in);
        std::string error;
        fits = compileLexicon(reading.words, "Large", "List", image, error);
        benchmark::DoNotOptimize(image.bytes.data());
    }
    state.counters["words"] = double(words.size());
    state.counters["nodes"] = double(image.nodeCount);
    state.counters["fits"] = fits ? 1 : 0;
}

// The largest list in the series that still fits, written to a file.
std::string capacityFile(const std::vector<std::string>& base, const std::vector<std::string>& extra,
                         std::uint32_t& nodeCount)
{
    std::size_t low = 0, high = extra.size();
    LexiconImage best;
    std::string error;
    while (low < high) {
        std::size_t middle = (low + high + 1) / 2;
        LexiconImage image;
        if (compileLexicon(withExtra(base, extra, middle), "", "", image, error)) {
            low = middle;
            best = std::move(image);
        } else {
            high = middle - 1;
        }
    }
    std::string path = "/tmp/tessaro-load-bench-" + std::to_string(getpid()) + ".wgd";
    writeFileAtomically(path, best.bytes, error);
    nodeCount = best.nodeCount;
    return path;
}

void loadAtCapacity(benchmark::State& state, std::string path, std::uint32_t nodeCount)
{
    Message message;
    for (auto _ : state) {
        bool loaded = readLexiconFile(theLexicon(), path, message);
        if (!loaded)
            state.SkipWithError(message.text);
    }
    state.counters["nodes"] = double(nodeCount);
}

// The load of the file at capacity with the program's cache: "first" with the
// lexicon's entry removed every time (the check, the tables worked out, the
// verdict's entry written; the user's secret stays, as it does between a
// player's runs), "later" with the entry in place (the keyed hash and the
// tables read). Each round loads and asks for the three walk tables, as a
// one-shot run of an unsteered search does.
void loadWithCache(benchmark::State& state, std::string path, std::uint32_t nodeCount, bool later)
{
    std::string folder = "/tmp/tessaro-load-bench-cache-" + std::to_string(getpid());
    auto clear = [&] {
        std::error_code ignored;
        for (const auto& item : std::filesystem::directory_iterator(folder, ignored))
            if (item.path().extension() == CacheEntrySuffix)
                std::filesystem::remove(item.path(), ignored);
    };
    std::filesystem::remove_all(folder);
    Message message;
    auto round = [&] {
        LexiconCacheFolder cache(folder);
        setLexiconCache(&cache);
        bool loaded = readLexiconFile(theLexicon(), path, message);
        bool tables = loaded && branchSummaries(theLexicon()) != nullptr &&
                      runWordCounts(theLexicon()) != nullptr && pathsThrough(theLexicon()) != nullptr;
        cache.flush();
        setLexiconCache(nullptr);
        return tables;
    };
    round(); // the secret, and for later runs the verdict
    if (later)
        round(); // the tables
    for (auto _ : state) {
        if (!later) {
            state.PauseTiming();
            clear();
            state.ResumeTiming();
        }
        if (!round())
            state.SkipWithError(message.text);
    }
    std::filesystem::remove_all(folder);
    state.counters["nodes"] = double(nodeCount);
}

// The same without a cache: the check and the three tables every time.
void loadWithoutCache(benchmark::State& state, std::string path, std::uint32_t nodeCount)
{
    Message message;
    for (auto _ : state) {
        bool loaded = readLexiconFile(theLexicon(), path, message);
        if (!loaded || branchSummaries(theLexicon()) == nullptr || runWordCounts(theLexicon()) == nullptr ||
            pathsThrough(theLexicon()) == nullptr)
            state.SkipWithError(message.text);
    }
    state.counters["nodes"] = double(nodeCount);
}

// The node array of the file at capacity, as the load reads it.
std::vector<Node> nodesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    LexiconHeader header{};
    in.read(reinterpret_cast<char*>(&header), sizeof header);
    std::vector<Node> nodes(header.nodeCount);
    in.seekg(header.nodeOffset);
    in.read(reinterpret_cast<char*>(nodes.data()), std::streamsize(nodes.size() * sizeof(Node)));
    return nodes;
}

void checkAtCapacity(benchmark::State& state, std::string path, bool (*check)(const Node*, std::uint32_t))
{
    std::vector<Node> nodes = nodesOf(path);
    for (auto _ : state) {
        if (!check(nodes.data(), std::uint32_t(nodes.size())))
            state.SkipWithError("the check refuses the file");
    }
    state.counters["nodes"] = double(nodes.size());
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    std::vector<std::string> base = readList(TESSARO_WORD_LIST);
    std::vector<std::string> extra = extraWords();
    std::vector<std::string> large = withExtra(base, extra, extra.size());
    large.resize(std::min(large.size(), LargeListWords));

    std::uint32_t nodeCount = 0;
    std::string path = capacityFile(base, extra, nodeCount);
    benchmark::RegisterBenchmark("compile/default USA and UK list", compileLargeList, base)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("compile/270,000 words", compileLargeList, large)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("load/file at capacity", loadAtCapacity, path, nodeCount)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("load and tables/no cache", loadWithoutCache, path, nodeCount)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("load and tables/cache, first run", loadWithCache, path, nodeCount, false)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("load and tables/cache, later runs", loadWithCache, path, nodeCount, true)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("check/sweep from the end", checkAtCapacity, path,
                                 static_cast<bool (*)(const Node*, std::uint32_t)>(checkEveryNodeFromTheEnd))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("check/walk from the top", checkAtCapacity, path, checkReachableNodes)
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::remove(path.c_str());
    return 0;
}
