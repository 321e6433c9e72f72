// Study aids over the largest default lexicon: hooks, anagram counts and
// probability keys for a full list of 4000 words, and definition look-ups in
// the installed index, a first one (directory and shard read from disk) and
// one from the shards already read.
#include "study/DefinitionLookup.h"
#include "lexicon/LexiconFile.h"
#include "lexicon/WordGraph.h"
#include "results/ResultList.h"
#include "study/AnagramCount.h"
#include "study/Hooks.h"
#include "results/TileProbability.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace tessaro;

namespace {

std::vector<std::string> listWords; // a list of MaxWords words spread over the lexicon

bool load()
{
    Message message;
    if (!readLexiconFile(theLexicon(), TESSARO_DEFAULT_LEXICON, message)) {
        std::fprintf(stderr, "%s: %s\n", TESSARO_DEFAULT_LEXICON, message.text);
        return false;
    }
    std::vector<std::string> all;
    forEachWord(theLexicon(), [&all](const char* w) { all.emplace_back(w); });
    std::size_t step = all.size() / MaxWords;
    for (std::size_t i = 0; i < all.size() && listWords.size() < std::size_t(MaxWords); i += step)
        listWords.push_back(all[i]);
    return true;
}

void hooksOfList(benchmark::State& state)
{
    for (auto _ : state)
        for (const std::string& w : listWords)
            benchmark::DoNotOptimize(hooksOf(theLexicon(), w.c_str()));
    state.SetLabel(std::to_string(listWords.size()) + " words");
}
BENCHMARK(hooksOfList)->Unit(benchmark::kMicrosecond);

void anagramCountsOfList(benchmark::State& state)
{
    for (auto _ : state)
        for (const std::string& w : listWords)
            benchmark::DoNotOptimize(anagramCount(theLexicon(), w.c_str()));
}
BENCHMARK(anagramCountsOfList)->Unit(benchmark::kMicrosecond);

void probabilityKeysOfList(benchmark::State& state)
{
    for (auto _ : state)
        for (const std::string& w : listWords)
            benchmark::DoNotOptimize(probabilityKey(w.c_str()));
}
BENCHMARK(probabilityKeysOfList)->Unit(benchmark::kMicrosecond);

bool define(DefinitionReader& reader, const char* word)
{
    std::vector<DefinedWord> found;
    Message message;
    return lookupDefinitions(reader, theLexicon(), word, found, message) == LookupResult::Found;
}

// As tessaro-cli define runs it: the directory and the word's shard read
// from disk and checked, then the look-up.
void firstDefinitionLookup(benchmark::State& state)
{
    for (auto _ : state) {
        DefinitionReader reader;
        Message message;
        if (!openDefinitions(reader, definitionFolderSource(TESSARO_DEFINITIONS), message) || !define(reader, "CATS"))
            state.SkipWithError("the installed definition index does not define CATS");
    }
}
BENCHMARK(firstDefinitionLookup)->Unit(benchmark::kMicrosecond);

void nextDefinitionLookup(benchmark::State& state)
{
    DefinitionReader reader;
    Message message;
    if (!openDefinitions(reader, definitionFolderSource(TESSARO_DEFINITIONS), message) || !define(reader, "CATS")) {
        state.SkipWithError("the installed definition index does not define CATS");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(define(reader, "CATS"));
}
BENCHMARK(nextDefinitionLookup)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (!load())
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
