#pragma once
// The quiz on a terminal, and the card box for scripts.
#include "cli/LexiconChoice.h"
#include "cli/SearchCommands.h"

#include <string>
#include <vector>

namespace tessaro::cli {

struct QuizRequest {
    std::string kind = "anagram"; // anagram or hooks
    std::string cardbox;          // the card box file; the user's own when empty
    LexiconChoice lexicon;
    // Where the questions come from: a search, a file of words, or the due
    // questions of the card box.
    bool searchGiven = false;
    SearchRequest search;
    std::string file;
    bool due = false;
    std::int32_t limit = 0; // questions at most; 0 for all
    int seconds = 0;        // time for each question; 0 for none
};

// Asks each question on standard output and reads the answers a line at a
// time from standard input; an empty line (or Escape) gives up. Every answer
// is recorded in the card box as soon as it is decided.
int runQuiz(const QuizRequest& request);

struct CardBoxRequest {
    std::string action; // add, due, answer, stats, export, import
    std::string kind = "anagram";
    std::string cardbox;
    LexiconChoice lexicon;
    std::vector<std::string> arguments;
    std::int32_t limit = 0;
};

int runCardBox(const CardBoxRequest& request);

} // namespace tessaro::cli
