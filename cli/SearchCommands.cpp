#include "cli/SearchCommands.h"

#include "cli/LexiconCommands.h"
#include "cli/Output.h"
#include "cli/StudyCommands.h"
#include "lexicon/EightBitText.h"
#include "lexicon/LexiconFile.h"
#include "lexicon/LineReader.h"
#include "results/WordCount.h"
#include "search/SearchInput.h"
#include "search/Searches.h"
#include "study/Alphagrams.h"
#include "study/SideMarks.h"

#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <string_view>

namespace tessaro::cli {
namespace {

// A line of "-" input is held up to this many bytes: room for MaxInputLength
// characters of any kind (for fit, twice) and all the spaces a player puts
// between them, which are not counted. A longer line is passed over unkept
// and refused as too long.
constexpr std::size_t InputLineLimit = 64 * 1024;

struct Outcome {
    std::int32_t found = 0;
    std::string cut; // what a cut list leaves out, said in a sentence; empty when nothing
};

// Each word's line: the word, or with a label its input, a tab and the word.
// With hooks, the word stands between its front and back hooks; with ranks,
// its rank and a tab come before it; with side marks, a tab and the side
// after a word that only one side holds.
struct WordLines {
    const std::string* label = nullptr;
    bool hooks = false;
    bool ranks = false;
    const SideLexicons* sides = nullptr;
    std::string line;

    void print(const char* word)
    {
        if (label == nullptr && !hooks && !ranks && sides == nullptr) {
            printLine(word);
            return;
        }
        line.clear();
        if (label != nullptr)
            line.assign(*label).append("\t");
        if (ranks)
            line.append(std::to_string(probabilityRank(theLexicon(), word))).append("\t");
        line.append(hooks ? hookedResult(word) : std::string(word));
        if (sides != nullptr) {
            const char* mark = sideMark(sideOf(*sides, word));
            if (*mark != '\0')
                line.append("\t").append(mark);
        }
        printLine(line);
    }

    // One row of the alphagram view: the letters, then each word, a space apart.
    void printRow(const AlphagramRow& row)
    {
        line.clear();
        if (label != nullptr)
            line.assign(*label).append("\t");
        line.append(row.alphagram);
        for (const char* word : row.words)
            line.append(" ").append(word);
        printLine(line);
    }
};

void printAsFound(void* lines, const char* word) { static_cast<WordLines*>(lines)->print(word); }

// The sentence that says how much of the answer a cut list shows.
std::string cutSentence(const ResultList& list, std::int32_t sortType)
{
    const char* kept = sortType == SortByLength ? "longest" : sortType == SortByProbability ? "longest, most probable" : "first";
    return cutListSentence(list, kept);
}

// One search as the main window runs it: a fresh list, the search, the sort;
// without a limit in graph order the list keeps nothing and each word is
// printed as it is found.
// One search's input: the text, and for fit the board pattern beside the rack.
struct Query {
    std::string text;
    std::string board;
    SearchConditions conditions;
};

// Loaded once a run, for --mark-sides.
const SideLexicons* theSides = nullptr;

// The study conditions as the query's word test, read from the table of the
// lexicon just loaded; test lives as long as the search.
void useStudyConditions(const SearchRequest& request, Query& query, std::optional<StudyWordTest>& test)
{
    if (anyStudyConditions(request.study))
        query.conditions.wordTest = &test.emplace(theLexicon(), request.study);
}

std::int32_t sortTypeOf(const SearchRequest& request)
{
    return request.sort == "length" ? SortByLength : request.sort == "probability" ? SortByProbability : SortByGraph;
}

Outcome searchOnce(const SearchRequest& request, const Query& query, const std::string* label)
{
    ResultList list;
    std::int32_t sortType = sortTypeOf(request);
    bool smallCaps = request.smallCaps && request.searchType != PatternSearch;
    WordLines lines{label, request.hooks, request.ranks, theSides, {}};
    list.limit = request.all ? NoWordLimit : request.limit;
    if (request.all && sortType == SortByGraph && !request.alphagrams) {
        list.sink = printAsFound;
        list.sinkContext = &lines;
    }
    Outcome outcome;
    outcome.found = runSearch(theLexicon(), request.searchType, sortType, smallCaps, query.text.c_str(), list,
                              query.conditions, query.board.c_str());
    if (listCut(list))
        outcome.cut = cutSentence(list, sortType);
    if (request.alphagrams) {
        for (const AlphagramRow& row : alphagramRows(list))
            lines.printRow(row);
        return outcome;
    }
    for (std::int32_t i = 0; i < resultCount(list); ++i)
        lines.print(wordAt(list, i));
    return outcome;
}

// The input as the searches take it: UTF-8 made 8-bit, at most MaxInputLength
// characters besides its spaces, no NUL (which would end it early without a
// word said).
const char* prepareInput(std::string_view typed, std::string& text)
{
    if (typed.find('\0') != std::string_view::npos)
        return "the input holds a NUL character";
    EightBitText eightBit = latin1FromUtf8(typed);
    if (inputTooLong(eightBit.text))
        return MsgInputTooLong;
    text = normaliseSearchInput(eightBit.text);
    return nullptr;
}

// A pattern that does not compile, or an input its search refuses, finds
// nothing; every face names the fault instead.
const char* patternFault(const SearchRequest& request, const Query& query)
{
    return searchInputFault(request.searchType, query.text.c_str(), query.board.c_str());
}

// What went wrong with one input, or nullptr when its words were listed.
const char* searchFault(const SearchRequest& request, const Query& query, Outcome& outcome,
                        const std::string* label = nullptr)
{
    if (const char* fault = patternFault(request, query))
        return fault;
    outcome = searchOnce(request, query, label);
    return outcome.found == SearchRefused ? MsgTooComplex : nullptr;
}

constexpr const char* MsgFitLine = "a line must hold a rack and a board pattern, a space between them";

// A fit line holds the rack, blanks, then the board pattern.
const char* prepareFitLine(std::string_view line, Query& query)
{
    std::size_t start = line.find_first_not_of(" \t");
    std::size_t gap = line.find_first_of(" \t", start);
    std::size_t board = gap == std::string_view::npos ? gap : line.find_first_not_of(" \t", gap);
    if (board == std::string_view::npos)
        return MsgFitLine;
    if (const char* fault = prepareInput(line.substr(start, gap - start), query.text))
        return fault;
    return prepareInput(line.substr(board), query.board);
}

const char* prepareQuery(const SearchRequest& request, std::string_view line, Query& query)
{
    return request.searchType == FitSearch ? prepareFitLine(line, query) : prepareInput(line, query.text);
}

int searchManyFromStandardInput(const SearchRequest& request, const SearchConditions& conditions)
{
    LineReader reader{std::cin, InputLineLimit};
    std::string line;
    int status = ExitOk;
    for (LineStatus read; !outputFailed() && (read = nextLine(reader, line)) != LineStatus::End;) {
        Query query{{}, {}, conditions};
        const char* fault = read == LineStatus::TooLong ? MsgInputTooLong : prepareQuery(request, line, query);
        Outcome outcome;
        if (fault == nullptr)
            fault = searchFault(request, query, outcome, request.label ? &line : nullptr);
        if (fault != nullptr) {
            std::fprintf(stderr, "line %zu: %s\n", reader.lineNumber, fault);
            status = ExitError;
        } else if (!outcome.cut.empty()) {
            std::fprintf(stderr, "line %zu: %s\n", reader.lineNumber, outcome.cut.c_str());
        }
        if (!request.label) // labelled lines say which answer they belong to
            printLine("");
    }
    return status;
}

// The conditions as the searches take them, or their fault.
const char* readConditions(const SearchRequest& request, SearchConditions& conditions)
{
    conditions.minLength = request.minLength;
    conditions.maxLength = request.maxLength;
    if (conditions.maxLength > 0 && conditions.minLength > conditions.maxLength)
        return MsgConditionLengths;
    const StudyConditions& study = request.study;
    if ((study.maxRank > 0 && study.minRank > study.maxRank)
        || (study.maxAnagrams > 0 && study.minAnagrams > study.maxAnagrams))
        return MsgStudyBounds;
    if (const char* fault = conditionLetters(normaliseSearchInput(request.include), conditions.include))
        return fault;
    return conditionLetters(normaliseSearchInput(request.exclude), conditions.exclude);
}

// The sides, when the loaded dictionary is the one that holds both; the
// fault otherwise.
const char* loadSidesFor(SideLexicons& sides)
{
    static std::string fault;
    const LexiconCatalogue& catalogue = theCatalogue();
    DictionaryKind both = 0;
    dictionaryFromName("USA and UK", both);
    if (catalogue.loadedKind != both)
        return "--mark-sides marks the words of \"USA and UK\": choose it with --dictionary";
    return loadSides(catalogue, sides, fault) ? nullptr : fault.c_str();
}

// The one search's input from the command line; for fit, the rack and the board pattern.
const char* prepareArguments(const SearchRequest& request, Query& query)
{
    if (const char* fault = prepareInput(request.input, query.text))
        return fault;
    if (request.searchType != FitSearch)
        return nullptr;
    if (request.board.empty())
        return "fit needs a rack and a board pattern";
    return prepareInput(request.board, query.board);
}

} // namespace

const char* searchWords(const SearchRequest& request, std::vector<std::string>& words)
{
    Query query;
    const char* fault = readConditions(request, query.conditions);
    if (fault == nullptr)
        fault = prepareArguments(request, query);
    if (fault == nullptr)
        fault = patternFault(request, query);
    if (fault != nullptr)
        return fault;
    std::optional<StudyWordTest> studyTest;
    useStudyConditions(request, query, studyTest);
    ResultList list;
    list.limit = request.all ? NoWordLimit : request.limit;
    if (runSearch(theLexicon(), request.searchType, sortTypeOf(request), 0, query.text.c_str(), list, query.conditions,
                  query.board.c_str())
        == SearchRefused)
        return MsgTooComplex;
    for (std::int32_t i = 0; i < resultCount(list); ++i)
        words.emplace_back(wordAt(list, i));
    return nullptr;
}

int runSearchCommand(const SearchRequest& request)
{
    Query query;
    const char* fault = readConditions(request, query.conditions);
    if (fault == nullptr && request.input != "-")
        fault = prepareArguments(request, query);
    else if (fault == nullptr && !request.board.empty())
        fault = "with -, each line holds the rack and the board pattern";
    if (fault != nullptr) {
        std::fprintf(stderr, "%s\n", fault);
        return ExitError;
    }
    if (!loadChosenLexicon(request.lexicon))
        return ExitError;
    std::optional<StudyWordTest> studyTest;
    useStudyConditions(request, query, studyTest);
    SideLexicons sides;
    if (request.markSides) {
        if (const char* fault = loadSidesFor(sides)) {
            std::fprintf(stderr, "%s\n", fault);
            return ExitError;
        }
        theSides = &sides;
    }
    if (request.input == "-")
        return searchManyFromStandardInput(request, query.conditions);

    Outcome outcome;
    if (const char* fault = searchFault(request, query, outcome)) {
        std::fprintf(stderr, "%s\n", fault);
        return ExitError;
    }
    if (outcome.found <= 0) {
        std::fprintf(stderr, "%s\n", MsgNoMatchingWords);
        if (holdsNonWordCharacter(query.text) || holdsNonWordCharacter(query.board))
            std::fprintf(stderr, "%s\n", MsgWildcardHint);
        return ExitNegative;
    }
    if (!outcome.cut.empty())
        std::fprintf(stderr, "%s\n", outcome.cut.c_str());
    return ExitOk;
}

} // namespace tessaro::cli
