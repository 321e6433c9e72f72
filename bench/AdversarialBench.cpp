// Inputs built to make each search work as hard as it can, over the largest
// default lexicon: back-references in every order, nested tags, many "*", "?"
// and "+", inputs of the full 127 characters, racks of 127 blanks and build
// racks of 127 tiles; and long answers in the probability order, cut at 4000
// words and whole, whose every word must be weighed. Prints, for each input,
// the best of a few runs in thread CPU time and wall time, the work units
// spent, and whether the search finished (with its word count) or was
// refused; then the worst case.
#include "lexicon/LexiconFile.h"
#include "search/SearchInput.h"
#include "search/SearchWork.h"
#include "search/Searches.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

using namespace tessaro;

namespace {

std::string lexiconPath()
{
    const char* overridden = std::getenv("TESSARO_BENCH_LEXICON");
    return overridden != nullptr ? overridden : TESSARO_DEFAULT_LEXICON;
}

std::string repeated(const std::string& piece, int times)
{
    std::string out;
    for (int k = 0; k < times; ++k)
        out += piece;
    return out;
}

std::string tags(int count, const std::string& inside) { return repeated("\\(" + inside + "\\)", count); }

std::string references(const std::vector<int>& order)
{
    std::string out;
    for (int tag : order)
        out += "\\" + std::to_string(tag);
    return out;
}

std::vector<int> upTo(int count, bool backwards)
{
    std::vector<int> order;
    for (int k = 1; k <= count; ++k)
        order.push_back(backwards ? count + 1 - k : k);
    return order;
}

// Cut or padded with "*" to exactly the longest input.
std::string fullLength(std::string text)
{
    text.resize(std::size_t(MaxInputLength), '*');
    return text;
}

struct Input {
    SearchType type;
    std::string text;
    std::string board; // for fit: the board pattern
    SortType sort = SortByGraph;
    std::int32_t limit = MaxWords;
};

std::vector<Input> inputs()
{
    std::vector<Input> list;
    auto pattern = [&](const std::string& t) { list.push_back({PatternSearch, t, ""}); };
    auto anagram = [&](const std::string& t) { list.push_back({AnagramSearch, t, ""}); };
    auto build = [&](const std::string& t) { list.push_back({BuildSearch, t, ""}); };
    auto fit = [&](const std::string& rack, const std::string& board) { list.push_back({FitSearch, rack, board}); };

    for (int n = 3; n <= 9; ++n)
        pattern(tags(n, "*") + references(upTo(n, false)));
    pattern(tags(9, "?*") + references(upTo(9, true)));
    pattern(repeated("\\(", 9) + "*" + repeated("\\)*", 8) + "\\)\\1");
    // Three tags referred to in every order, and each tag twice.
    std::vector<int> order{1, 2, 3};
    do
        pattern(tags(3, "*") + references(order));
    while (std::next_permutation(order.begin(), order.end()));
    pattern(tags(3, "*") + references({3, 2, 1, 1, 2, 3}));
    pattern(tags(9, "*") + references({5, 1, 9, 2, 8, 3, 7, 4, 6}));
    pattern(tags(9, "?") + references(upTo(9, true)));
    pattern("\\(*\\)*\\1*\\1*\\1*\\1");
    pattern(tags(2, "*") + repeated("*", 40) + "\\2\\1Q");
    pattern("\\(?\\)" + repeated("?*", 40) + "\\1Q");
    pattern(fullLength(tags(9, "*") + references(upTo(9, false))));
    // Runs of "*" beside their single "*": each pair should cost the same.
    pattern("\\(*\\)\\1");
    pattern("\\(***\\)\\1");
    pattern("*\\(B*\\)\\1");
    pattern("****\\(B*\\)\\1");
    pattern(tags(3, "***") + references(upTo(3, false)));
    // Many repeats, as many as fit.
    pattern(std::string(MaxInputLength, '*'));
    pattern(repeated("*E", 63) + "*");
    pattern(repeated("?*", 63) + "Q");
    pattern(repeated("A+", 63) + "B");
    pattern(repeated("[A-Z]*", 21) + "Q");
    pattern(repeated("[AEIOU]+", 15) + "*");
    pattern("*A" + repeated("?", 20) + "*");
    pattern("*A" + repeated("?", 8) + "*");
    pattern("*[AEIOU]" + repeated("?", 12) + "*");
    pattern("*[AEIOU]" + repeated("?", 12) + "*" + repeated("?*", 24));
    pattern("*" + repeated("[AB]?", 20) + "*");
    pattern(std::string(MaxInputLength, '?'));
    pattern(fullLength("*\\<\\>"));
    pattern("*");
    pattern("*ING");

    // Back-references the search matches in a cheaper spelling of the same
    // words (search/ExpressionRewrite.h), each beside that spelling: as
    // written they cost more than the budget. Then shapes no rewrite may
    // touch, since each place must take a group's whole text.
    auto cheaperBeside = [&](const std::string& costly, const std::string& cheap) {
        pattern(costly);
        pattern(cheap);
    };
    cheaperBeside("*\\(?*\\)\\(?*\\)\\1\\2*", "*\\(??*\\)\\1*");
    cheaperBeside("*\\(?*\\)*\\1*\\1*", "*\\(?\\)*\\1*\\1*");
    cheaperBeside("*\\(*?\\)*\\1*\\1*\\1*", "*\\(?\\)*\\1*\\1*\\1*");
    cheaperBeside("*\\(*?\\)*\\1", "*\\(?\\)*\\1");
    cheaperBeside("*" + tags(4, "?*") + references(upTo(4, false)) + "*", "*\\(????*\\)\\1*");
    for (SortType order : {SortByProbability, SortByLength})
        for (const char* text : {"*\\(?*\\)*\\1*\\1*", "*\\(?*\\)\\(?*\\)\\1\\2*"})
            list.push_back({PatternSearch, text, "", order});
    pattern("*\\(?*\\)\\1*");
    pattern("*\\(?*\\)\\1*\\1*");
    pattern("\\(?*\\)*\\1");
    pattern("*\\(?*\\)?*\\1?*\\1*");
    pattern("*\\(?*\\)\\(?*\\)\\2\\1*");
    pattern("*\\(?*\\)\\(?*\\)*\\1*\\2*");

    anagram(std::string(MaxInputLength, '?'));
    anagram(std::string(MaxInputLength - 1, '?') + "*");
    anagram(std::string(15, '?'));
    anagram(std::string(20, '?') + "*");
    anagram(repeated("E", 126) + "*");
    anagram(repeated("ETAOINSHRDLU", 10) + "*");
    anagram("*");
    anagram("RETAINS*");

    build(std::string(MaxInputLength, '?'));
    build(repeated("ABCDEFGHIJKLMNOPQRSTUVWXYZ", 4) + std::string(MaxInputLength - 104, '?'));
    build(fullLength(repeated("ETAOINSHRDLU", 10)));
    build("RETAINS" + std::string(MaxInputLength - 7, '?'));
    build(std::string(20, '?'));

    fit(std::string(MaxInputLength, '?'), "*");
    fit(std::string(MaxInputLength, '?'), std::string(MaxInputLength, '*'));
    fit(std::string(MaxInputLength, '?'), repeated("?*", 63) + "Q");
    fit(std::string(MaxInputLength, '?'), repeated("[A-Z]*", 21) + "Q");
    fit(std::string(MaxInputLength, '?'), "*" + repeated("[AB]?", 20) + "*");
    fit(std::string(MaxInputLength, '?'), std::string(MaxInputLength, '?'));
    fit(std::string(20, '?'), repeated("*E", 63) + "*");
    fit("RETAIN?", "*");

    // The probability order works out a key for every word it is offered and
    // keeps the most probable: long answers, cut at 4000 and whole.
    auto probable = [&](SearchType type, const std::string& t, std::int32_t limit, const std::string& board = "") {
        list.push_back({type, t, board, SortByProbability, limit});
    };
    probable(PatternSearch, "*\\(?\\)*\\1*", MaxWords);
    probable(PatternSearch, "*\\(?\\)*\\1*", NoWordLimit);
    probable(PatternSearch, "*", MaxWords);
    probable(PatternSearch, "*", NoWordLimit);
    probable(AnagramSearch, "??*", MaxWords);
    probable(BuildSearch, std::string(20, '?'), MaxWords);
    probable(BuildSearch, std::string(MaxInputLength, '?'), NoWordLimit);
    probable(FitSearch, std::string(MaxInputLength, '?'), MaxWords, "*");
    return list;
}

double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

struct Timing {
    double cpu = 1e9;
    double wall = 1e9;
    std::int32_t answer = 0;
    std::uint64_t work = 0;
};

Timing timeSearch(const Input& input, int runs)
{
    Timing best;
    for (int run = 0; run < runs; ++run) {
        ResultList list;
        list.limit = input.limit;
        auto wallStart = std::chrono::steady_clock::now();
        double cpuStart = threadSeconds();
        best.answer = runSearch(theLexicon(), input.type, input.sort, 0, input.text.c_str(), list, {}, input.board.c_str());
        best.cpu = std::min(best.cpu, threadSeconds() - cpuStart);
        best.wall = std::min(best.wall,
                             std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count());
        best.work = searchWork.spent;
    }
    return best;
}

const char* typeName(SearchType type)
{
    return type == AnagramSearch ? "anagram" : type == BuildSearch ? "build" : type == FitSearch ? "fit" : "pattern";
}

// The search's name, with its order and limit where they are not the plain ones.
std::string searchName(const Input& input)
{
    std::string name = typeName(input.type);
    if (input.sort == SortByProbability)
        name += ", probability";
    else if (input.sort == SortByLength)
        name += ", length";
    if (input.limit == NoWordLimit)
        name += ", all";
    else if (input.limit != MaxWords)
        name += ", limit " + std::to_string(input.limit);
    return name;
}

std::string shown(const std::string& text)
{
    return text.size() <= 60 ? text : text.substr(0, 57) + "... (" + std::to_string(text.size()) + " chars)";
}

} // namespace

int main(int argc, char** argv)
{
    // adversarial_bench [RUNS [LIMIT]]: LIMIT tries another work limit.
    int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    if (argc > 2)
        searchWorkLimit = std::strtoull(argv[2], nullptr, 10);
    Message message;
    if (!readLexiconFile(theLexicon(), lexiconPath(), message)) {
        std::fprintf(stderr, "%s: %s\n", lexiconPath().c_str(), message.text);
        return 2;
    }
    std::printf("work limit %llu units, best of %d runs\n\n", static_cast<unsigned long long>(searchWorkLimit), runs);
    std::printf("| search | input | outcome | work units | cpu ms | wall ms |\n|---|---|---|---:|---:|---:|\n");
    double worst = 0;
    std::string worstName;
    for (const Input& input : inputs()) {
        Timing t = timeSearch(input, runs);
        std::string outcome = t.answer == SearchRefused ? "refused" : "finished, " + std::to_string(t.answer) + " words";
        std::string text = input.board.empty() ? input.text : input.text + " " + input.board;
        std::printf("| %s | `%s` | %s | %llu | %.2f | %.2f |\n", searchName(input).c_str(), shown(text).c_str(),
                    outcome.c_str(), static_cast<unsigned long long>(t.work), t.cpu * 1e3, t.wall * 1e3);
        std::fflush(stdout);
        if (t.cpu > worst) {
            worst = t.cpu;
            worstName = searchName(input) + " " + shown(text);
        }
    }
    std::printf("\nworst: %s, %.1f ms of thread CPU time\n", worstName.c_str(), worst * 1e3);
    return 0;
}
