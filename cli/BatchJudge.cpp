#include "cli/BatchJudge.h"

#include "cli/LexiconCommands.h"
#include "cli/Output.h"
#include "lexicon/EightBitText.h"
#include "lexicon/LexiconFile.h"
#include "lexicon/LineReader.h"
#include "lexicon/PlayJudge.h"
#include "lexicon/PlayWords.h"
#include "lexicon/WordGraph.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace tessaro::cli {
namespace {

// A play of twenty words of the longest length, with a space after each, is
// well under this; a longer line is no play and is passed over unkept.
constexpr std::size_t PlayLineLimit = 4096;
// A word list's line longer than this is reported rather than held whole.
constexpr std::size_t WordLineLimit = 65536;

struct Verdict {
    const char* text;
    int status; // what the line alone would make the run's exit status
};

Verdict verdictOn(const std::string& line)
{
    PlayVerdict verdict = judgePlay(theLexicon(), line);
    int status = verdict == PlayVerdict::Acceptable ? ExitOk : verdict == PlayVerdict::NotAcceptable ? ExitNegative : ExitError;
    return {playVerdictText(verdict), status};
}

// Whether a line, as a whole, is a word of the lexicon.
bool isWord(const std::string& line)
{
    if (line.empty() || line.size() > std::size_t(MaxWordLength) * 2) // UTF-8 takes two bytes at most a letter
        return false;
    EightBitText text = latin1FromUtf8(line);
    return text.unkept.empty() && text.text.find('\0') == std::string::npos
           && lookupWord(theLexicon(), upperCased(text.text).c_str());
}

// Prints the lines of one stream that are not words; false on a line too
// long to hold.
bool listMissing(std::istream& input, const std::string& name, bool& anyMissing)
{
    LineReader reader{input, WordLineLimit};
    std::string line;
    bool readable = true;
    for (LineStatus read; !outputFailed() && (read = nextLine(reader, line)) != LineStatus::End;) {
        if (read == LineStatus::TooLong) {
            std::fprintf(stderr, "%s: line %zu is longer than %zu bytes\n", name.c_str(), reader.lineNumber,
                         WordLineLimit);
            readable = false;
            continue;
        }
        if (!isWord(line)) {
            // Judged without its CR, printed with it: the line as it stands in the file.
            printLine(reader.carriageReturn ? line + '\r' : line);
            anyMissing = true;
        }
    }
    if (input.bad()) {
        std::fprintf(stderr, "%s: cannot be read\n", name.c_str());
        return false;
    }
    return readable;
}

} // namespace

int runJudgeLines(const LexiconChoice& choice)
{
    if (!loadChosenLexicon(choice))
        return ExitError;
    LineReader reader{std::cin, PlayLineLimit};
    std::string line;
    int status = ExitOk;
    for (LineStatus read; !outputFailed() && (read = nextLine(reader, line)) != LineStatus::End;) {
        Verdict verdict = read == LineStatus::TooLong ? Verdict{MsgTooManyPlayWords, ExitError} : verdictOn(line);
        printLine(line + "\t" + verdict.text);
        status = std::max(status, verdict.status); // an error outweighs a play that is not acceptable
    }
    return status;
}

int runMissingWords(const LexiconChoice& choice, const std::vector<std::string>& files)
{
    if (!loadChosenLexicon(choice))
        return ExitError;
    bool anyMissing = false;
    bool allRead = true;
    for (const std::string& name : files) {
        if (name == "-") {
            allRead = listMissing(std::cin, "standard input", anyMissing) && allRead;
            continue;
        }
        std::error_code error;
        std::ifstream file;
        if (!std::filesystem::is_directory(name, error))
            file.open(name, std::ios::binary);
        if (!file.is_open()) {
            std::fprintf(stderr, "%s: cannot be opened as a file\n", name.c_str());
            allRead = false;
            continue;
        }
        allRead = listMissing(file, name, anyMissing) && allRead;
    }
    if (!allRead)
        return ExitError;
    return anyMissing ? ExitNegative : ExitOk;
}

} // namespace tessaro::cli
