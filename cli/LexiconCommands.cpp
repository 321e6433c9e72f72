#include "cli/LexiconCommands.h"

#include "lexicon/InstallFolder.h"
#include "lexicon/LexiconCatalogue.h"
#include "lexicon/LexiconCompiler.h"
#include "lexicon/PlayWords.h"
#include "lexicon/WordGraph.h"

#include <cstdio>
#include <fstream>
#include <iostream>

namespace tessaro::cli {
namespace {

void warnIfCut(const char* what, const std::string& text, std::size_t fieldSize)
{
    if (text.size() > fieldSize - 1)
        std::fprintf(stderr, "warning: the %s is cut to %zu characters\n", what, fieldSize - 1);
}

std::string toUtf8(const char16_t* text)
{
    std::string out;
    for (; *text != u'\0'; ++text) {
        char32_t c = *text; // the summary holds 8-bit characters widened, all below 0x800
        if (c < 0x80) {
            out += char(c);
        } else {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string upperCased(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return text;
}

} // namespace

int runCompile(const CompileRequest& request)
{
    std::ifstream input(request.wordList, std::ios::binary);
    if (!input) {
        std::fprintf(stderr, "cannot read %s\n", request.wordList.c_str());
        return ExitError;
    }
    WordListReading reading = readWordList(input);
    if (reading.skipped > 0) {
        std::fprintf(stderr, "skipped %zu line(s) that are not words of 1 to %d letters a to z, such as:\n",
                     reading.skipped, MaxWordLength);
        for (const std::string& example : reading.skippedExamples)
            std::fprintf(stderr, "  %s\n", example.c_str());
    }
    warnIfCut("title", request.title, sizeof(LexiconHeader::title));
    warnIfCut("description", request.description, sizeof(LexiconHeader::description));

    LexiconImage image;
    std::string error;
    if (!compileLexicon(reading.words, request.title, request.description, image, error)
        || !writeFileAtomically(request.output, image.bytes, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return ExitError;
    }
    std::fprintf(stderr, "%zu words, %u nodes\n", reading.words.size(), image.nodeCount);
    return ExitOk;
}

int runDump(const std::string& file)
{
    Message message;
    if (!readLexiconFile(theLexicon(), file, message)) {
        std::fprintf(stderr, "%s\n", message.text);
        return ExitError;
    }
    forEachWord(theLexicon(), [](const char* word) {
        std::fputs(word, stdout);
        std::fputc('\n', stdout);
    });
    return ExitOk;
}

int runLexicons()
{
    LexiconCatalogue& catalogue = theCatalogue();
    catalogue.folder = installedLexiconFolder();
    discoverLexicons(catalogue);
    char16_t summary[SummaryCapacity];
    lexiconSummary(catalogue, summary);
    std::printf("%s\n", toUtf8(summary).c_str());
    return ExitOk;
}

int runJudge(const LexiconChoice& choice, const std::vector<std::string>& text)
{
    std::string play;
    for (const std::string& part : text)
        play += (play.empty() ? "" : " ") + part;
    std::vector<std::string> words = gatherPlayWords(upperCased(play));
    if (words.empty()) {
        std::fprintf(stderr, "There are no words to challenge!\n");
        return ExitError;
    }
    if (isTooLongPlay(words)) {
        std::fprintf(stderr, "%s\n", MsgTooManyPlayWords);
        return ExitError;
    }
    if (!loadChosenLexicon(choice))
        return ExitError;
    bool acceptable = true;
    for (const std::string& word : words)
        acceptable = lookupWord(theLexicon(), word.c_str()) && acceptable; // every word is tested
    std::printf(acceptable ? "Play is Acceptable\n" : "Play is NOT Acceptable\n");
    return acceptable ? ExitOk : ExitNegative;
}

} // namespace tessaro::cli
