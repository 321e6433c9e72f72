#pragma once
#include "cli/LexiconChoice.h"

#include <string>
#include <vector>

namespace tessaro::cli {

// Exit codes shared by every command.
constexpr int ExitOk = 0;
constexpr int ExitNegative = 1; // nothing found, or a play that is not acceptable
constexpr int ExitError = 2;

struct CompileRequest {
    std::string wordList;
    std::string output;
    std::string title;
    std::string description;
};

int runCompile(const CompileRequest& request);
int runDump(const std::string& file);
int runLexicons();
int runJudge(const LexiconChoice& choice, const std::vector<std::string>& text);

} // namespace tessaro::cli
