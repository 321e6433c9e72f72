// tessaro-cli: the lexicon tools and the searches from the command line.
#include "cli/BatchJudge.h"
#include "cli/LexiconCommands.h"
#include "cli/Output.h"
#include "cli/SearchCommands.h"
#include "cli/StudyCommands.h"

#include <CLI/CLI.hpp>

#include <cstdio>

using namespace tessaro::cli;

namespace {

void addLexiconChoice(CLI::App* command, LexiconChoice& choice)
{
    auto* file = command->add_option_function<std::string>(
        "--lexicon",
        [&choice](const std::string& value) {
            choice.file = value;
            choice.fileGiven = true;
        },
        "Load this lexicon file");
    auto* dictionary = command->add_option_function<std::string>(
        "--dictionary",
        [&choice](const std::string& value) {
            choice.dictionary = value;
            choice.dictionaryGiven = true;
        },
        "Load an installed dictionary: USA, UK or \"USA and UK\" (in any letter case)");
    file->excludes(dictionary);
}

// CLI11 would call a stray first word an unexpected argument; name it for what it is.
bool isUnknownCommand(const CLI::App& app, int argc, char** argv)
{
    if (argc < 2 || argv[1][0] == '-')
        return false;
    for (const CLI::App* command : app.get_subcommands([](const CLI::App*) { return true; }))
        if (command->get_name() == argv[1])
            return false;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    holdStandardDescriptors();
    CLI::App app{"Pocket Tessaro: word search and word judging from the command line"};
    app.set_version_flag("--version", "tessaro-cli " TESSARO_VERSION);
    app.require_subcommand(1);
    int result = ExitOk;

    CompileRequest compile;
    auto* compileCommand = app.add_subcommand("compile", "Compile a word list into a lexicon file.");
    compileCommand->add_option("WORDLIST", compile.wordList, "Word list, one word a line")->required();
    compileCommand->add_option("-o,--output", compile.output, "Lexicon file to write")->required();
    compileCommand->add_option("--title", compile.title, "Title stored in the header (31 characters)");
    compileCommand->add_option("--description", compile.description, "Description (19 characters)");
    compileCommand->callback([&] { result = runCompile(compile); });

    std::string dumpFile;
    auto* dumpCommand = app.add_subcommand("dump", "Print every word of a lexicon file.");
    dumpCommand->add_option("FILE", dumpFile, "Lexicon file")->required();
    dumpCommand->callback([&] { result = runDump(dumpFile); });

    auto* lexiconsCommand = app.add_subcommand("lexicons", "Summarise the installed lexicons.");
    lexiconsCommand->callback([&] { result = runLexicons(); });

    LexiconChoice judgeChoice;
    std::vector<std::string> judgeText;
    bool missingWords = false;
    auto* judgeCommand = app.add_subcommand(
        "judge", "Judge a play: is every word in the lexicon? With -, judge one play a line of the input.");
    addLexiconChoice(judgeCommand, judgeChoice);
    judgeCommand->add_option("TEXT", judgeText, "The words of the play, or - to read one play a line")->required();
    judgeCommand->add_flag("--missing", missingWords,
                           "Print the lines of the files (- for standard input) that are not words of the lexicon");
    judgeCommand->callback([&] {
        if (missingWords)
            result = runMissingWords(judgeChoice, judgeText);
        else if (judgeText.size() == 1 && judgeText[0] == "-")
            result = runJudgeLines(judgeChoice);
        else
            result = runJudge(judgeChoice, judgeText);
    });

    DefineRequest define;
    auto* defineCommand = app.add_subcommand("define", "A word's definitions, with its hooks and anagrams");
    addLexiconChoice(defineCommand, define.lexicon);
    defineCommand->add_option("--definitions", define.definitions, "Read the definition index in this folder");
    defineCommand->add_option("WORD", define.words, "The words to define")->required();
    defineCommand->callback([&] { result = runDefine(define); });

    SearchRequest search;
    struct SearchCommand {
        const char* name;
        const char* help;
        int type;
    };
    const SearchCommand searchCommands[] = {
        {"pattern", "List the words that fit a pattern, where ? is any letter and * any run of letters.", 0},
        {"anagram", "List the words that use every tile of a rack, where ? is a blank and * opens it.", 1},
        {"build", "List the words that some of the tiles of a rack can spell, where ? is a blank.", 2},
        {"fit", "List the words a rack can make through a board pattern, the pattern's letters on the board.", 3},
    };
    for (const SearchCommand& command : searchCommands) {
        auto* sub = app.add_subcommand(command.name, command.help);
        addLexiconChoice(sub, search.lexicon);
        sub->add_option("--sort", search.sort, "Order: alphabet (graph order), length (longest first) or probability (most probable first)")
            ->check(CLI::IsMember({"alphabet", "length", "probability"}));
        sub->add_flag("--small-caps", search.smallCaps, "Show letters a wildcard supplied in lower case");
        sub->add_flag("--hooks", search.hooks, "Show each word's hooks: \"s CARE dlrsx\" (- for none)");
        auto* limit = sub->add_option("--limit", search.limit, "Show at most this many words (4000 unless given)")
                          ->check(CLI::Range(1, tessaro::NoWordLimit));
        sub->add_flag("--all", search.all,
                      "Show every word: in alphabetical order each as it is found, longest first at the end")
            ->excludes(limit);
        sub->add_flag("--label", search.label, "With -, print each word after its input line and a tab");
        sub->add_option("--min-length", search.minLength, "Only words of at least this many letters")
            ->check(CLI::PositiveNumber);
        sub->add_option("--max-length", search.maxLength, "Only words of at most this many letters")
            ->check(CLI::PositiveNumber);
        sub->add_option("--include", search.include, "Only words that hold every one of these letters");
        sub->add_option("--exclude", search.exclude, "Only words that hold none of these letters");
        if (command.type == 3) {
            sub->add_option("RACK", search.input, "The rack (? a blank), or - to read \"RACK PATTERN\" a line")
                ->required();
            sub->add_option("PATTERN", search.board, "The board pattern: its letters are on the board");
        } else {
            sub->add_option("INPUT", search.input, "The input, or - to read one input a line")->required();
        }
        int type = command.type;
        sub->callback([&search, &result, type] {
            search.searchType = type;
            result = runSearchCommand(search);
        });
    }

    if (isUnknownCommand(app, argc, argv)) {
        std::fprintf(stderr, "unknown command \"%s\": use compile, dump, lexicons, judge, define, pattern, anagram, build or fit\n",
                     argv[1]);
        return ExitError;
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        int code = app.exit(error);
        return finishOutput(code == 0 ? ExitOk : ExitError);
    }
    return finishOutput(result);
}
