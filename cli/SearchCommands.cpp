#include "cli/SearchCommands.h"

#include "cli/LexiconCommands.h"
#include "lexicon/LexiconFile.h"
#include "search/SearchInput.h"
#include "search/Searches.h"

#include <cstdio>
#include <iostream>

namespace tessaro::cli {
namespace {

constexpr int SortByLength = 1;

struct Outcome {
    std::int32_t found = 0;
    bool listFull = false;
};

// One search as the main window runs it: a fresh list, the search, the sort.
Outcome searchOnce(const SearchRequest& request, const std::string& text)
{
    ResultList list;
    int sortType = request.sort == "length" ? SortByLength : 0;
    bool smallCaps = request.smallCaps && request.searchType != PatternSearch;
    Outcome outcome;
    outcome.found = runSearch(theLexicon(), request.searchType, sortType, smallCaps, text.c_str(), list);
    outcome.listFull = list.refused > 0;
    if (outcome.found == SearchRefused)
        std::fprintf(stderr, "%s\n", MsgTooComplex);
    for (std::int32_t i = 0; i < resultCount(list); ++i) {
        std::fputs(wordAt(list, i), stdout);
        std::fputc('\n', stdout);
    }
    return outcome;
}

bool prepareInput(const std::string& typed, std::string& text)
{
    if (typed.size() > std::size_t(MaxInputLength)) {
        std::fprintf(stderr, "the input is longer than %d characters\n", MaxInputLength);
        return false;
    }
    text = normaliseSearchInput(typed);
    return true;
}

int searchManyFromStandardInput(const SearchRequest& request)
{
    std::string line;
    int status = ExitOk;
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::string text;
        if (!prepareInput(line, text) || searchOnce(request, text).found == SearchRefused)
            status = ExitError;
        std::fputc('\n', stdout);
    }
    return status;
}

} // namespace

int runSearchCommand(const SearchRequest& request)
{
    std::string text;
    if (request.input != "-" && !prepareInput(request.input, text))
        return ExitError;
    if (!loadChosenLexicon(request.lexicon))
        return ExitError;
    if (request.input == "-")
        return searchManyFromStandardInput(request);

    Outcome outcome = searchOnce(request, text);
    if (outcome.found == SearchRefused)
        return ExitError;
    if (outcome.found <= 0) {
        std::fprintf(stderr, "There are no matching words.\n");
        return ExitNegative;
    }
    // The search met words past the full list; they are not shown.
    if (outcome.listFull)
        std::fprintf(stderr, "Only the first %d words are shown.\n", MaxWords);
    return ExitOk;
}

} // namespace tessaro::cli
