/*
 * Runs the commands that build and consult lexicons: compiling a word list into a lexicon image,
 * dumping a lexicon's words, summarising the installed lexicons and judging one play. Each answers
 * an exit code from LexiconCommands.h. Trouble goes to standard error, leaving standard output for
 * results written through printLine or, for a compiled image, fwrite. runCompile warns about title
 * and description text only after a compile succeeds. runJudge refuses a malformed play before any
 * lexicon is loaded.
 */
#include "cli/LexiconCommands.h"

#include "cli/Output.h"
#include "lexicon/WordListFile.h"
#include "lexicon/EightBitText.h"
#include "lexicon/InstallFolder.h"
#include "lexicon/LexiconCatalogue.h"
#include "lexicon/LexiconCompiler.h"
#include "lexicon/PlayJudge.h"
#include "lexicon/WordGraph.h"

#include <cstdio>
#include <unistd.h>

namespace tessaro::cli {
namespace {

// A skipped line is quoted this many characters long, then "…".
constexpr std::size_t QuotedLineLength = 40;

void reportSkipped(const WordListReading& reading)
{
    // Prints nothing when no line was skipped; otherwise the count and each kept example, quoted
    // by shownText to at most QuotedLineLength characters, with over-long lines said to exceed
    // WordListLineLimit bytes.
    if (reading.skipped == 0)
        return;
    std::fprintf(stderr, "skipped %zu line(s) that are not words of 1 to %d letters a to z, such as:\n",
                 reading.skipped, MaxWordLength);
    for (const SkippedLine& line : reading.skippedExamples) {
        std::string quoted = shownText(line.text, QuotedLineLength);
        if (line.tooLong)
            std::fprintf(stderr, "  line %zu, longer than %zu bytes: %s\n", line.lineNumber, WordListLineLimit,
                         quoted.c_str());
        else
            std::fprintf(stderr, "  line %zu: %s\n", line.lineNumber, quoted.c_str());
    }
}

void warnAboutHeaderText(const char* what, const std::string& utf8, std::size_t fieldSize)
{
    // headerField says how the UTF-8 text fits a field of fieldSize bytes: the characters it
    // cannot hold are named together, and a cut text is said to keep fieldSize - 1 characters.
    HeaderField field = headerField(utf8, fieldSize);
    if (!field.unkept.empty())
        std::fprintf(stderr, "warning: the %s cannot hold %s; each is stored as \"?\"\n", what,
                     shownText(field.unkept, QuotedLineLength).c_str());
    if (field.cut)
        std::fprintf(stderr, "warning: the %s is cut to %zu characters\n", what, fieldSize - 1);
}

bool writeToStandardOutput(const std::vector<unsigned char>& bytes, std::string& error)
{
    // A binary image is refused on a terminal; a pipe or a file takes it.
    if (isatty(STDOUT_FILENO)) {
        error = "a lexicon is not written to a terminal: give -o a file name";
        return false;
    }
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    return true; // the final flush checks the write
}

// The summary's header text with each control character, which could steer a
// terminal, as U+FFFD; the summary's own line breaks stay.
constexpr char ControlMark = '\x7f';

void markControls(char* field, std::size_t size)
{
    // Stops at the first NUL or after size bytes, whichever comes first, so a field without a NUL
    // is not read past its end. Bytes below 0x20 and from 0x7F to 0x9F become ControlMark; because
    // 0x7F itself is replaced, a ControlMark left in the text can only be a mark.
    for (std::size_t i = 0; i < size && field[i] != '\0'; ++i) {
        auto c = static_cast<unsigned char>(field[i]);
        if (c < 0x20 || (c >= 0x7F && c < 0xA0))
            field[i] = ControlMark;
    }
}

// Taking the catalogue by value puts the marks in a copy, so the shared catalogue keeps its header
// text. Each ControlMark in the summary then becomes the three UTF-8 bytes of U+FFFD. Line breaks
// the summary adds itself stay, because only header fields pass through markControls.
std::string summaryForTerminal(LexiconCatalogue catalogue)
{
    for (LexiconHeader& header : catalogue.headers) {
        markControls(header.title, sizeof header.title);
        markControls(header.description, sizeof header.description);
    }
    std::string out;
    for (char c : lexiconSummaryText(catalogue))
        out += c == ControlMark ? std::string("\uFFFD") : std::string(1, c);
    return out;
}

} // namespace

int runCompile(const CompileRequest& request)
{
    WordListReading reading;
    LexiconImage image;
    std::string error;
    bool compiled = compileWordListFile({request.wordList, request.output, request.title, request.description},
                                        reading, image, error);
    // Skipped lines are reported before the outcome is checked, so a failed compile still shows
    // what was passed over.
    reportSkipped(reading);
    if (!compiled) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return ExitError;
    }
    warnAboutHeaderText("title", request.title, sizeof(LexiconHeader::title));
    warnAboutHeaderText("description", request.description, sizeof(LexiconHeader::description));

    // "-" sends the image to standard output; any other name is written atomically. The counts go
    // to standard error so they never mix with an image on standard output.
    bool toStandardOutput = request.output == "-";
    if (!(toStandardOutput ? writeToStandardOutput(image.bytes, error)
                           : writeFileAtomically(request.output, image.bytes, error))) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return ExitError;
    }
    std::fprintf(stderr, "%zu words, %u nodes\n", reading.wordCount, image.nodeCount);
    return ExitOk;
}

int runDump(const std::string& file)
{
    Message message;
    if (!readLexiconFile(theLexicon(), file, message)) {
        std::fprintf(stderr, "%s\n", message.text);
        return ExitError;
    }
    // printLine keeps the first write failure and writes nothing after it, so on a broken pipe the
    // walk goes on but output stops.
    forEachWord(theLexicon(), [](const char* word) { printLine(word); });
    return ExitOk;
}

int runLexicons()
{
    LexiconCatalogue& catalogue = theCatalogue();
    // The catalogue is pointed at the installed folder and scanned afresh before the summary, as
    // loadInstalled does.
    catalogue.folder = installedLexiconFolder();
    discoverLexicons(catalogue);
    printLine(summaryForTerminal(catalogue));
    return ExitOk;
}

int runJudge(const LexiconChoice& choice, const std::vector<std::string>& text)
{
    std::string play;
    // Arguments are joined with one space between them, so judge CAT DOG and judge "CAT DOG" give
    // the same play.
    for (const std::string& part : text)
        play += (play.empty() ? "" : " ") + part;
    std::vector<std::string> words = playWords(play);
    if (std::optional<PlayVerdict> refusal = refusalOf(words)) { // refused before any lexicon is loaded
        std::fprintf(stderr, "%s\n", playVerdictText(*refusal));
        return ExitError;
    }
    if (!loadChosenLexicon(choice))
        return ExitError;
    PlayVerdict verdict = judgeWords(theLexicon(), words);
    printLine(playVerdictText(verdict));
    // Only an acceptable play exits ExitOk; any other verdict is still printed on standard output
    // and exits ExitNegative.
    return verdict == PlayVerdict::Acceptable ? ExitOk : ExitNegative;
}

} // namespace tessaro::cli
