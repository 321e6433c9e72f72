// Each search over the largest default lexicon, next to a baseline that does
// the same job the way a plain script would: scan the word list and test every
// word (std::regex for patterns, letter counts for anagram and build). The
// table printed at the end gives time, nodes read per search and the ratio.
#include "lexicon/LexiconCacheFolder.h"
#include "lexicon/LexiconFile.h"
#include "lexicon/WalkCounter.h"
#include "lexicon/WordGraph.h"
#include "results/ResultList.h"
#include "results/TileProbability.h"
#include "search/Pages.h"
#include "search/Searches.h"
#include "study/Alphagrams.h"
#include "study/StudyTable.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>
#include <unistd.h>

using namespace tessaro;

namespace {

std::string lexiconPath()
{
    const char* overridden = std::getenv("TESSARO_BENCH_LEXICON");
    return overridden != nullptr ? overridden : TESSARO_DEFAULT_LEXICON;
}

std::vector<std::string> allWords;

bool loadLexicon()
{
    Message message;
    if (!readLexiconFile(theLexicon(), lexiconPath(), message)) {
        std::fprintf(stderr, "%s: %s\n", lexiconPath().c_str(), message.text);
        return false;
    }
    forEachWord(theLexicon(), [](const char* w) { allWords.emplace_back(w); });
    return true;
}

// ---- Baselines ------------------------------------------------------------

std::string toRegex(const std::string& pattern)
{
    std::string out = "^";
    for (char c : pattern)
        out += c == '?' ? std::string(".") : c == '*' ? std::string(".*") : std::string(1, c);
    return out + "$";
}

using Counts = std::array<int, 26>;

struct Rack {
    Counts counts{};
    int blanks = 0;
    bool open = false;
    std::size_t tiles = 0; // letters and blanks
};

Rack rackOf(const std::string& input)
{
    Rack rack;
    for (char c : input) {
        if (c == '*') {
            rack.open = true;
            continue;
        }
        ++rack.tiles;
        if (c == '?')
            ++rack.blanks;
        else
            ++rack.counts[c - 'A'];
    }
    return rack;
}

// How a word falls on the rack's letters: letters beyond the rack's own tiles
// (which need blanks or the "*"), and the rack's letters the word leaves unused.
struct Fit {
    int extra = 0;
    int unused = 0;
};

Fit fitOf(const std::string& word, Counts counts)
{
    for (char c : word)
        --counts[c - 'A'];
    Fit fit;
    for (int n : counts)
        (n < 0 ? fit.extra : fit.unused) += n < 0 ? -n : n;
    return fit;
}

// The words a scan found, at most MaxWords of them, and how many it found in all.
struct Found {
    std::vector<const std::string*> words;
    std::size_t total = 0;
    bool cut() const { return total > words.size(); }
    std::size_t size() const { return words.size(); }
};

void keep(Found& found, const std::string& word)
{
    if (found.words.size() < std::size_t(MaxWords))
        found.words.push_back(&word);
    ++found.total;
}

Found scanPattern(const std::regex& expression)
{
    Found found;
    for (const std::string& w : allWords)
        if (std::regex_match(w, expression))
            keep(found, w);
    return found;
}

Found scanAnagram(const std::string& input)
{
    Rack rack = rackOf(input);
    Found found;
    for (const std::string& w : allWords) {
        if (rack.open ? w.size() < rack.tiles : w.size() != rack.tiles)
            continue;
        Fit fit = fitOf(w, rack.counts);
        bool match = rack.open ? fit.unused == 0 && fit.extra >= rack.blanks : fit.extra <= rack.blanks;
        if (match)
            keep(found, w);
    }
    return found;
}

Found scanBuild(const std::string& input)
{
    Rack rack = rackOf(input);
    Found found;
    for (const std::string& w : allWords)
        if (w.size() <= rack.tiles && fitOf(w, rack.counts).extra <= rack.blanks)
            keep(found, w);
    return found;
}

// A fit input is the rack, a space, the board pattern.
std::string rackPart(const std::string& input) { return input.substr(0, input.find(' ')); }
std::string boardPart(const std::string& input) { return input.substr(input.find(' ') + 1); }

// Each word that matches the board, whose letters less the board's letters
// the rack can supply, at least one of them.
Found scanFit(const std::string& input, const std::regex& expression)
{
    Rack rack = rackOf(rackPart(input));
    Counts board{};
    for (char c : boardPart(input))
        if (c >= 'A' && c <= 'Z')
            ++board[c - 'A'];
    Found found;
    for (const std::string& w : allWords) {
        if (!std::regex_match(w, expression))
            continue;
        Counts counts{};
        for (char c : w)
            ++counts[c - 'A'];
        int fromRack = 0, blanks = 0;
        for (std::size_t k = 0; k < 26; ++k) {
            int need = counts[k] - board[k];
            fromRack += need;
            blanks += std::max(0, need - rack.counts[k]);
        }
        if (fromRack > 0 && blanks <= rack.blanks)
            keep(found, w);
    }
    return found;
}

// ---- Benchmarks ------------------------------------------------------------

enum class Kind { Pattern, Anagram, Build, Fit };

std::int32_t walkSearch(Kind kind, const std::string& input, ResultList& list)
{
    switch (kind) {
    case Kind::Pattern: return searchPattern(theLexicon(), input.c_str(), list);
    case Kind::Anagram: return searchAnagram(theLexicon(), input.c_str(), list, 0);
    case Kind::Build: return searchBuild(theLexicon(), input.c_str(), list, 0);
    case Kind::Fit: break;
    }
    return searchFit(theLexicon(), rackPart(input).c_str(), boardPart(input).c_str(), list, 0);
}

std::regex scanExpression(Kind kind, const std::string& input)
{
    return std::regex(toRegex(kind == Kind::Fit ? boardPart(input) : input), std::regex::optimize);
}

Found scanFor(Kind kind, const std::string& input, const std::regex& expression)
{
    switch (kind) {
    case Kind::Pattern: return scanPattern(expression);
    case Kind::Anagram: return scanAnagram(input);
    case Kind::Build: return scanBuild(input);
    case Kind::Fit: break;
    }
    return scanFit(input, expression);
}

void treeSearch(benchmark::State& state, Kind kind, std::string input)
{
    std::int32_t found = 0;
    std::uint64_t nodes = 0;
    for (auto _ : state) {
        ResultList list;
        std::uint64_t before = nodesVisited;
        found = walkSearch(kind, input, list);
        nodes = nodesVisited - before;
        benchmark::DoNotOptimize(found);
    }
    state.counters["words"] = double(found);
    state.counters["nodes"] = double(nodes);
}

constexpr int FirstSearchRuns = 200;

// The lexicon cache of the "cached" runs, in a folder of the benchmark's own.
LexiconCacheFolder& benchCache()
{
    static const std::string folder = "/tmp/tessaro-search-bench-cache-" + std::to_string(getpid());
    static LexiconCacheFolder cache(folder);
    return cache;
}

void removeBenchCache()
{
    std::filesystem::remove_all("/tmp/tessaro-search-bench-cache-" + std::to_string(getpid()));
}

// The lexicon loaded anew, outside the timing, so that what a search works
// out once a load is worked out again, or read from the cache when cached;
// false, with the run marked, when it cannot be.
bool loadAgain(benchmark::State& state, bool cached = false)
{
    setLexiconCache(cached ? &benchCache() : nullptr);
    Message message;
    if (readLexiconFile(theLexicon(), lexiconPath(), message))
        return true;
    state.SkipWithError(message.text);
    return false;
}

// Two runs before the timed ones, as a player's first two runs of the
// lexicon: the first keeps the check's verdict, the second the tables.
template <class Search>
void primeCache(benchmark::State& state, Search&& search)
{
    for (int run = 0; run < 2; ++run) {
        if (!loadAgain(state, true))
            return;
        search();
        benchCache().flush();
    }
}

// The same search as the first after a load, as a one-shot run of the
// command-line tool makes it: whatever a search works out once a lexicon is
// worked out again each time, or, cached, read from the lexicon cache as a
// later run reads it.
void firstSearch(benchmark::State& state, Kind kind, std::string input, bool cached)
{
    std::int32_t found = 0;
    if (cached)
        primeCache(state, [&] {
            ResultList list;
            walkSearch(kind, input, list);
        });
    for (auto _ : state) {
        state.PauseTiming();
        if (!loadAgain(state, cached))
            break;
        ResultList list;
        state.ResumeTiming();
        found = walkSearch(kind, input, list);
        benchmark::DoNotOptimize(found);
    }
    setLexiconCache(nullptr);
    state.counters["words"] = double(found);
}

void scanSearch(benchmark::State& state, Kind kind, std::string input)
{
    std::size_t found = 0;
    std::regex expression = scanExpression(kind, input);
    for (auto _ : state) {
        found = scanFor(kind, input, expression).size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["words"] = double(found);
}

std::vector<std::string> firstWords()
{
    ResultList list;
    searchPattern(theLexicon(), "*", list);
    std::vector<std::string> words;
    for (std::int32_t i = 0; i < resultCount(list); ++i)
        words.emplace_back(wordAt(list, i));
    return words;
}

void treeSort(benchmark::State& state)
{
    std::vector<std::string> words = firstWords();
    for (auto _ : state) {
        state.PauseTiming();
        ResultList list;
        for (const std::string& w : words)
            addWord(list, w.c_str());
        state.ResumeTiming();
        sortByLength(list);
        benchmark::DoNotOptimize(list.words);
    }
    state.counters["words"] = double(words.size());
}

void scanSort(benchmark::State& state)
{
    std::vector<std::string> words = firstWords();
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::string> copy = words;
        state.ResumeTiming();
        std::stable_sort(copy.begin(), copy.end(), [](const std::string& a, const std::string& b) {
            return a.size() != b.size() ? a.size() > b.size() : a < b;
        });
        benchmark::DoNotOptimize(copy.data());
    }
    state.counters["words"] = double(words.size());
}

struct Case {
    Kind kind;
    const char* input;
};
const Case Cases[] = {
    {Kind::Pattern, "C?T"},     {Kind::Pattern, "???????"}, {Kind::Pattern, "QU*"},
    {Kind::Pattern, "*ING"},    {Kind::Pattern, "C[AOU]T*"}, {Kind::Pattern, "*"},
    {Kind::Pattern, "*S"},      {Kind::Pattern, "*QI"},
    {Kind::Anagram, "AEINRST"}, {Kind::Anagram, "AEINRST?"}, {Kind::Anagram, "AEINRST???"},
    {Kind::Anagram, "RETAINS*"},
    {Kind::Build, "RETAINS"},   {Kind::Build, "RETAIN??"},
    {Kind::Fit, "RETAIN? ?A??E*"}, {Kind::Fit, "RETAIN? *Q*"}, {Kind::Fit, "RETAIN? ??????"},
};

const char* kindName(Kind kind)
{
    return kind == Kind::Pattern ? "pattern" : kind == Kind::Anagram ? "anagram" : kind == Kind::Build ? "build" : "fit";
}

// Before any timing: every walk gives exactly the words the scan gives, in the
// same order, and counts exactly as many words in all as the scan found. The
// walks count what lies past a full list without reading all of it, so this
// is what keeps them honest.
bool walksAgreeWithScans()
{
    bool agree = true;
    for (const Case& c : Cases) {
        ResultList list;
        std::string input = c.input;
        std::int32_t added = walkSearch(c.kind, input, list);
        Found scan = scanFor(c.kind, input, scanExpression(c.kind, input));
        bool same = added == std::int32_t(scan.size()) && list.foundAll
                    && wordsOffered(list) == std::int64_t(scan.total);
        for (std::size_t k = 0; same && k < scan.size(); ++k)
            same = *scan.words[k] == wordAt(list, std::int32_t(k));
        std::printf("%s %s: %d of %lld words, %s\n", kindName(c.kind), c.input, int(added),
                    static_cast<long long>(wordsOffered(list)), same ? "the same as the scan" : "DIFFERENT from the scan");
        agree = agree && same;
    }
    return agree;
}

// ---- Study lists -------------------------------------------------------------
//
// What a player studies with: a band of ranks, a number of anagrams, the
// alphagram view and pages past the first 4000 words. Each one is checked
// against a plain scan of the word list before any timing, as the searches are.

struct StudyCase {
    const char* name;
    SearchType type;
    SortType sort;
    const char* input;
    StudyConditions study;
    bool alphagrams = false;
    std::int32_t page = 0; // MaxPages: the answer's last page
};

std::int32_t lastPageOfEveryWord()
{
    return std::int32_t((allWords.size() - 1) / MaxWords);
}

const StudyCase StudyCases[] = {
    {"pattern ??????? ranks 1-500", PatternSearch, SortByProbability, "???????", {0, 500, 0, 0}},
    {"pattern ??????? 2+ anagrams", PatternSearch, SortByGraph, "???????", {0, 0, 2, 0}},
    {"build RETAIN?? alphagrams", BuildSearch, SortByGraph, "RETAIN??", {}, true},
    {"pattern * page 1", PatternSearch, SortByGraph, "*", {}, false, 0},
    {"pattern * page 2", PatternSearch, SortByGraph, "*", {}, false, 1},
    {"pattern * page 30", PatternSearch, SortByGraph, "*", {}, false, 29},
    {"pattern * last page", PatternSearch, SortByGraph, "*", {}, false, MaxPages},
    {"pattern * last page by probability", PatternSearch, SortByProbability, "*", {}, false, MaxPages},
};

// The case's answer as the faces show it: one line per word, or one line per
// alphagram row (the alphagram, then its words).
std::vector<std::string> studyWalk(const StudyCase& c)
{
    std::optional<StudyWordTest> test;
    SearchConditions conditions;
    if (anyStudyConditions(c.study))
        conditions.wordTest = &test.emplace(theLexicon(), c.study);
    ResultList list;
    std::int32_t pageStart = 0;
    std::int32_t page = c.page == MaxPages ? lastPageOfEveryWord() : c.page;
    runSearchPage(theLexicon(), c.type, c.sort, 0, c.input, page, list, pageStart, conditions);
    std::vector<std::string> lines;
    if (c.alphagrams) {
        for (const AlphagramRow& row : alphagramRows(list)) {
            std::string line = row.alphagram;
            for (const char* word : row.words)
                line += std::string(" ") + word;
            lines.push_back(line);
        }
    } else {
        for (std::int32_t i = 0; i < resultCount(list); ++i)
            lines.emplace_back(wordAt(list, i));
    }
    return lines;
}

// The plain order of the probability sort: longest first, then most draws,
// then bytes.
bool plainMoreProbable(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return a.size() > b.size();
    DrawCount drawsA = exactDrawCount(a.c_str()), drawsB = exactDrawCount(b.c_str());
    return drawsA != drawsB ? drawsA > drawsB : a < b;
}

std::string sortedLetters(std::string word)
{
    std::sort(word.begin(), word.end());
    return word;
}

// The same answer the way a plain script would find it: every word tested,
// ranks and anagram sets worked out from the whole list each time.
std::vector<std::string> studyScan(const StudyCase& c)
{
    std::vector<std::string> words;
    if (c.type == BuildSearch) {
        for (const std::string* w : scanBuild(c.input).words)
            words.push_back(*w);
    } else {
        std::regex expression(toRegex(c.input), std::regex::optimize);
        for (const std::string& w : allWords)
            if (std::regex_match(w, expression))
                words.push_back(w);
    }
    if (c.study.maxRank > 0) {
        // Rank every word of each length the answer holds, then keep the band.
        std::map<std::size_t, std::vector<std::string>> byLength;
        for (const std::string& w : allWords)
            byLength[w.size()].push_back(w);
        std::map<std::string, std::size_t> rank;
        for (auto& [length, same] : byLength) {
            std::sort(same.begin(), same.end(), plainMoreProbable);
            for (std::size_t k = 0; k < same.size(); ++k)
                rank[same[k]] = k + 1;
        }
        std::erase_if(words, [&](const std::string& w) { return rank[w] > std::size_t(c.study.maxRank); });
    }
    if (c.study.minAnagrams > 0) {
        std::map<std::string, int> sets;
        for (const std::string& w : allWords)
            ++sets[sortedLetters(w)];
        std::erase_if(words, [&](const std::string& w) { return sets[sortedLetters(w)] < c.study.minAnagrams; });
    }
    if (c.sort == SortByProbability)
        std::sort(words.begin(), words.end(), plainMoreProbable);
    std::size_t page = std::size_t(c.page == MaxPages ? lastPageOfEveryWord() : c.page);
    std::size_t first = std::min(words.size(), page * MaxWords);
    words = std::vector<std::string>(words.begin() + std::ptrdiff_t(first),
                                     words.begin() + std::ptrdiff_t(std::min(words.size(), first + MaxWords)));
    if (!c.alphagrams)
        return words;
    std::vector<std::string> rows;
    std::map<std::string, std::size_t> rowOf;
    for (const std::string& w : words) {
        auto [at, added] = rowOf.try_emplace(sortedLetters(w), rows.size());
        if (added)
            rows.push_back(at->first);
        rows[at->second] += " " + w;
    }
    return rows;
}

bool studyWalksAgreeWithScans()
{
    bool agree = true;
    for (const StudyCase& c : StudyCases) {
        std::vector<std::string> walked = studyWalk(c);
        bool same = walked == studyScan(c) && !walked.empty();
        std::printf("%s: %zu lines, %s\n", c.name, walked.size(),
                    same ? "the same as the scan" : "DIFFERENT from the scan");
        agree = agree && same;
    }
    return agree;
}

void studyTree(benchmark::State& state, const StudyCase& c)
{
    std::size_t lines = 0;
    std::uint64_t nodes = 0;
    for (auto _ : state) {
        std::uint64_t before = nodesVisited;
        lines = studyWalk(c).size();
        nodes = nodesVisited - before;
        benchmark::DoNotOptimize(lines);
    }
    state.counters["words"] = double(lines);
    state.counters["nodes"] = double(nodes);
}

// As the first search after a load: the ranks and anagram sets of the study
// table are worked out again with it.
void studyFirst(benchmark::State& state, const StudyCase& c, bool cached)
{
    std::size_t lines = 0;
    if (cached)
        primeCache(state, [&] { studyWalk(c); });
    for (auto _ : state) {
        state.PauseTiming();
        if (!loadAgain(state, cached))
            break;
        state.ResumeTiming();
        lines = studyWalk(c).size();
        benchmark::DoNotOptimize(lines);
    }
    setLexiconCache(nullptr);
    state.counters["words"] = double(lines);
}

void studyScanRun(benchmark::State& state, const StudyCase& c)
{
    std::size_t lines = 0;
    for (auto _ : state) {
        lines = studyScan(c).size();
        benchmark::DoNotOptimize(lines);
    }
    state.counters["words"] = double(lines);
}

constexpr int FirstStudyRuns = 20;

// With --benchmark_repetitions, the best of the runs: the figure least
// disturbed by whatever else the machine was doing.
double fastest(const std::vector<double>& times)
{
    return *std::min_element(times.begin(), times.end());
}

// Prints the usual console lines, then one table row per case: tree walk,
// baseline, ratio, nodes read.
class TableReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            std::string name = run.benchmark_name();
            std::string::size_type count = name.find("/iterations:");
            std::string::size_type countEnd = name.find('_', count);
            if (count != std::string::npos) // the first-search runs, of a fixed count
                name.erase(count, countEnd == std::string::npos ? std::string::npos : countEnd - count);
            Row& row = rows_[name.substr(name.find('/') + 1)];
            if (name.rfind("first/", 0) == 0) {
                row.first = run.GetAdjustedRealTime();
                continue;
            }
            if (name.rfind("cached/", 0) == 0) {
                row.cached = run.GetAdjustedRealTime();
                continue;
            }
            bool tree = name.rfind("tree/", 0) == 0;
            (tree ? row.tree : row.scan) = run.GetAdjustedRealTime();
            if (tree && run.counters.count("nodes"))
                row.nodes = run.counters.at("nodes");
            double words = run.counters.count("words") ? double(run.counters.at("words")) : 0;
            (tree ? row.treeWords : row.scanWords) = words;
            row.unit = benchmark::GetTimeUnitString(run.time_unit);
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n| search | words (walk / scan) | nodes read | tree walk | first after a load | first, tables "
                    "cached | baseline | ratio |\n"
                    "|---|---:|---:|---:|---:|---:|---:|---:|\n");
        for (const auto& [name, row] : rows_) {
            double ratio = row.tree > 0 ? row.scan / row.tree : 0;
            std::printf("| %s | %.0f / %.0f | %.0f | %.1f %s | %.1f %s | %.1f %s | %.1f %s | %.*fx |\n", name.c_str(),
                        row.treeWords, row.scanWords, row.nodes, row.tree, row.unit.c_str(), row.first,
                        row.unit.c_str(), row.cached, row.unit.c_str(), row.scan, row.unit.c_str(),
                        ratio < 10 ? 1 : 0, ratio);
        }
    }

private:
    struct Row {
        double tree = 0, first = 0, cached = 0, scan = 0, nodes = 0, treeWords = 0, scanWords = 0;
        std::string unit;
    };
    std::map<std::string, Row> rows_;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (!loadLexicon())
        return 2;
    if (!walksAgreeWithScans() || !studyWalksAgreeWithScans())
        return 1;
    for (const Case& c : Cases) {
        std::string name = std::string(kindName(c.kind)) + " " + c.input;
        benchmark::RegisterBenchmark(("tree/" + name).c_str(), treeSearch, c.kind, std::string(c.input))
            ->Unit(benchmark::kMicrosecond)
            ->ComputeStatistics("min", fastest);
        // A fixed count: each one loads the lexicon again, outside the timing.
        for (bool cached : {false, true})
            benchmark::RegisterBenchmark(((cached ? "cached/" : "first/") + name).c_str(), firstSearch, c.kind,
                                         std::string(c.input), cached)
                ->Unit(benchmark::kMicrosecond)
                ->Iterations(FirstSearchRuns)
                ->ComputeStatistics("min", fastest);
        benchmark::RegisterBenchmark(("scan/" + name).c_str(), scanSearch, c.kind, std::string(c.input))
            ->Unit(benchmark::kMicrosecond);
    }
    for (const StudyCase& c : StudyCases) {
        benchmark::RegisterBenchmark((std::string("tree/") + c.name).c_str(), studyTree, c)
            ->Unit(benchmark::kMicrosecond)
            ->ComputeStatistics("min", fastest);
        for (bool cached : {false, true})
            benchmark::RegisterBenchmark((std::string(cached ? "cached/" : "first/") + c.name).c_str(), studyFirst, c,
                                         cached)
                ->Unit(benchmark::kMicrosecond)
                ->Iterations(FirstStudyRuns)
                ->ComputeStatistics("min", fastest);
        benchmark::RegisterBenchmark((std::string("scan/") + c.name).c_str(), studyScanRun, c)
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(3);
    }
    benchmark::RegisterBenchmark("tree/sortByLength 4000", treeSort)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("scan/sortByLength 4000", scanSort)->Unit(benchmark::kMicrosecond);
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    removeBenchCache();
    return 0;
}
