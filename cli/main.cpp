// tessaro-cli: the lexicon tools and the searches from the command line.
#include "cli/BatchJudge.h"
#include "cli/LexiconCommands.h"
#include "cli/Output.h"
#include "cli/QuizCommands.h"
#include "cli/SearchCommands.h"
#include "cli/StudyCommands.h"
#include "lexicon/LexiconCacheFolder.h"
#include "search/SearchConditions.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using namespace tessaro::cli;

namespace {

// Both options write into the caller's choice, and the Given flags record that an option was typed
// even when its value is empty.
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
    // CLI11 rejects a command line that gives both --lexicon and --dictionary.
    file->excludes(dictionary);
}

// What the command line asks for, filled in by the parse and read by the
// command's callback.
struct Requests {
    // Each command's callback stores its run's exit status here, and main returns it after the
    // parse.
    int result = ExitOk;
    CompileRequest compile;
    std::string dumpFile;
    LexiconChoice judgeChoice;
    std::vector<std::string> judgeText;
    bool missingWords = false;
    DefineRequest define;
    SearchRequest search;
    QuizRequest quiz;
    CardBoxRequest cardbox;
};

// The unnamed int is the search type from the Commands table, which is unused here; every add
// function takes it so that all of them fit Command::add.
void addCompile(CLI::App* command, Requests& requests, int)
{
    CompileRequest& compile = requests.compile;
    command->add_option("WORDLIST", compile.wordList, "Word list, one word a line")->required();
    command->add_option("-o,--output", compile.output, "Lexicon file to write")->required();
    // The help text states the length limits, but nothing here checks them.
    command->add_option("--title", compile.title, "Title stored in the header (31 characters)");
    command->add_option("--description", compile.description, "Description (19 characters)");
    // CLI11 runs the callback after the whole command line is parsed, so every option has been
    // filled in by then.
    command->callback([&requests] { requests.result = runCompile(requests.compile); });
}

void addDump(CLI::App* command, Requests& requests, int)
{
    command->add_option("FILE", requests.dumpFile, "Lexicon file")->required();
    command->callback([&requests] { requests.result = runDump(requests.dumpFile); });
}

void addLexicons(CLI::App* command, Requests& requests, int)
{
    command->callback([&requests] { requests.result = runLexicons(); });
}

void addJudge(CLI::App* command, Requests& requests, int)
{
    addLexiconChoice(command, requests.judgeChoice);
    command->add_option("TEXT", requests.judgeText, "The words of the play, or - to read one play a line")->required();
    command->add_flag("--missing", requests.missingWords,
                      "Print the lines of the files (- for standard input) that are not words of the lexicon");
    // --missing takes precedence. Otherwise a lone "-" judges one play per line of standard input,
    // and any other text is judged as a single play.
    command->callback([&requests] {
        const std::vector<std::string>& text = requests.judgeText;
        if (requests.missingWords)
            requests.result = runMissingWords(requests.judgeChoice, text);
        else if (text.size() == 1 && text[0] == "-")
            requests.result = runJudgeLines(requests.judgeChoice);
        else
            requests.result = runJudge(requests.judgeChoice, text);
    });
}

void addDefine(CLI::App* command, Requests& requests, int)
{
    DefineRequest& define = requests.define;
    addLexiconChoice(command, define.lexicon);
    command->add_option("--definitions", define.definitions, "Read the definition index in this folder");
    command->add_option("WORD", define.words, "The words to define")->required();
    command->callback([&requests] { requests.result = runDefine(requests.define); });
}

// A length condition read by the core's rule, in the words the window and the
// web app use; what was typed becomes the number it stands for.
const CLI::Validator LengthCondition(
    [](std::string& typed) {
        int length = 0;
        if (const char* fault = tessaro::conditionLength(typed, length))
            return std::string(fault);
        typed = std::to_string(length);
        return std::string();
    },
    "LETTERS");

// The conditions a search's list may be narrowed by, for the searches and for
// a quiz made from one.
void addListConditions(CLI::App* command, SearchRequest& search)
{
    // The transform runs only when the option is given, so a search without it keeps 0, meaning no
    // condition.
    command->add_option("--min-length", search.minLength, "Only words of at least this many letters")
        ->transform(LengthCondition);
    command->add_option("--max-length", search.maxLength, "Only words of at most this many letters")
        ->transform(LengthCondition);
    command->add_option("--include", search.include, "Only words that hold every one of these letters");
    command->add_option("--exclude", search.exclude, "Only words that hold none of these letters");
    // The rank and anagram bounds accept only 1 or more, so the 0 that means "none" can only come
    // from the default.
    command->add_option("--min-rank", search.study.minRank,
                        "Only words ranked at least this far down their length by probability (1 the most probable)")
        ->check(CLI::Range(1, tessaro::NoWordLimit));
    command->add_option("--max-rank", search.study.maxRank, "Only words ranked at most this far down their length")
        ->check(CLI::Range(1, tessaro::NoWordLimit));
    command->add_option("--min-anagrams", search.study.minAnagrams,
                        "Only words with at least this many anagrams, the word itself counted")
        ->check(CLI::Range(1, tessaro::NoWordLimit));
    command->add_option("--max-anagrams", search.study.maxAnagrams,
                        "Only words with at most this many anagrams, the word itself counted")
        ->check(CLI::Range(1, tessaro::NoWordLimit));
}

void addSearch(CLI::App* command, Requests& requests, int type)
{
    // Every search command writes into the same requests.search, which is safe because only one
    // command's callback runs.
    SearchRequest& search = requests.search;
    addLexiconChoice(command, search.lexicon);
    command->add_option("--sort", search.sort, "Order: alphabet (graph order), length (longest first) or probability (longest first, then most probable)")
        ->check(CLI::IsMember({"alphabet", "length", "probability"}));
    command->add_flag("--small-caps", search.smallCaps, "Show letters a wildcard supplied in lower case");
    command->add_flag("--hooks", search.hooks, "Show each word's hooks: \"s CARE drstx\" (- for none)");
    // --limit and --all exclude each other, so a limit is either the default, one that was typed,
    // or none at all.
    auto* limit = command->add_option("--limit", search.limit, "Show at most this many words (4000 unless given)")
                      ->check(CLI::Range(1, tessaro::NoWordLimit));
    command->add_flag("--all", search.all,
                      "Show every word: in alphabetical order each as it is found, longest first at the end")
        ->excludes(limit);
    command->add_flag("--label", search.label, "With -, print each word after its input line and a tab");
    addListConditions(command, search);
    auto* ranks = command->add_flag("--ranks", search.ranks,
                                    "Show each word's probability rank among the words of its length, then a tab");
    auto* sides = command->add_flag("--mark-sides", search.markSides,
                                    "With \"USA and UK\": a tab and USA or UK after a word only one side holds");
    // --hooks is excluded by name because its option pointer is not kept in this function.
    command->add_flag("--alphagrams", search.alphagrams,
                      "One row per set of letters: the letters in alphabetical order, then their words")
        ->excludes(ranks)
        ->excludes(sides)
        ->excludes("--hooks");
    // Type 3 is fit, the only search with two inputs. PATTERN is optional because a rack of "-"
    // reads both the rack and the pattern from each line.
    if (type == 3) {
        command->add_option("RACK", search.input, "The rack (? a blank), or - to read \"RACK PATTERN\" a line")
            ->required();
        command->add_option("PATTERN", search.board, "The board pattern: its letters are on the board");
    } else {
        command->add_option("INPUT", search.input, "The input, or - to read one input a line")->required();
    }
    command->callback([&requests, type] {
        // The type is written only when the callback runs, since all four search commands share
        // one SearchRequest.
        requests.search.searchType = type;
        requests.result = runSearchCommand(requests.search);
    });
}

// Shared by quiz and by the cardbox actions, so both accept the same kinds.
const CLI::Validator QuizKinds = CLI::IsMember({"anagram", "hooks"});

void addQuiz(CLI::App* command, Requests& requests, int)
{
    QuizRequest& quiz = requests.quiz;
    addLexiconChoice(command, quiz.lexicon);
    command->add_option("--quiz", quiz.kind, "anagram (the letters; answer every word they make) or hooks (a word; "
                                             "answer every word a letter before or after it makes)")
        ->check(QuizKinds);
    command->add_option("--cardbox", quiz.cardbox, "The card box file (the user's own unless given)");
    // All three options write the same input field, and the excludes below make sure that at most
    // one of them is given.
    auto* pattern = command->add_option("--pattern", quiz.search.input, "Ask the words of this pattern");
    auto* anagram = command->add_option("--anagram", quiz.search.input, "Ask the words of this anagram search");
    auto* build = command->add_option("--build", quiz.search.input, "Ask the words this rack can build");
    pattern->excludes(anagram)->excludes(build);
    anagram->excludes(build);
    command->add_option("--sort", quiz.search.sort, "The list's order: alphabet, length or probability")
        ->check(CLI::IsMember({"alphabet", "length", "probability"}));
    addListConditions(command, quiz.search);
    command->add_option("--file", quiz.file, "Ask the words of this file, one a line");
    command->add_flag("--due", quiz.due, "Ask the card box's due questions, the longest overdue first");
    command->add_option("--limit", quiz.limit, "Ask at most this many questions")->check(CLI::Range(1, 1000000));
    command->add_option("--seconds", quiz.seconds, "Time for each question; when it runs out, it counts as given up")
        ->check(CLI::Range(1, 3600));
    command->callback([&requests, pattern, anagram, build] {
        QuizRequest& quiz = requests.quiz;
        // count() tells which option was typed. For example, --build RETAINS gives searchGiven
        // true and type 2. With none of the three given, searchGiven is false and the type stays
        // at the pattern's 0.
        quiz.searchGiven = pattern->count() + anagram->count() + build->count() > 0;
        quiz.search.searchType = anagram->count() ? 1 : build->count() ? 2 : 0;
        requests.result = runQuiz(quiz);
    });
}

void addCardBox(CLI::App* command, Requests& requests, int)
{
    // Exactly one action must follow cardbox.
    command->require_subcommand(1);
    struct Action {
        const char* name;
        const char* help;
        const char* arguments; // nullptr for none
        const char* argumentsHelp;
    };
    // An action with nullptr arguments gets no positional option.
    static constexpr Action Actions[] = {
        {"add", "Add one question per alphagram (--quiz anagram) or word (--quiz hooks)", "WORD",
         "The words, or - to read one a line"},
        {"due", "Print the due questions, one a line, the longest overdue first", nullptr, nullptr},
        {"answer", "Record an answer: QUESTION right or wrong", "ANSWER", "The question, then right or wrong"},
        {"stats", "Print questions per box, due now, answered today and the right rate", nullptr, nullptr},
        {"export", "Write the card box to FILE, the database file every face reads", "FILE", "The file to write"},
        {"import", "Merge the card box FILE in: of each question the card answered later", "FILE",
         "The card box file to merge"},
    };
    CardBoxRequest& cardbox = requests.cardbox;
    for (const Action& action : Actions) {
        CLI::App* sub = command->add_subcommand(action.name, action.help);
        sub->add_option("--cardbox", cardbox.cardbox, "The card box file (the user's own unless given)");
        // Only add, due and answer read a lexicon and a quiz kind; the other actions take neither.
        if (std::strcmp(action.name, "add") == 0 || std::strcmp(action.name, "due") == 0
            || std::strcmp(action.name, "answer") == 0) {
            addLexiconChoice(sub, cardbox.lexicon);
            sub->add_option("--quiz", cardbox.kind, "anagram or hooks")->check(QuizKinds);
        }
        if (std::strcmp(action.name, "due") == 0)
            sub->add_option("--limit", cardbox.limit, "Print at most this many")->check(CLI::Range(1, 1000000));
        // Each action's positional values go into the same cardbox.arguments, since only one
        // action runs.
        if (action.arguments != nullptr)
            sub->add_option(action.arguments, cardbox.arguments, action.argumentsHelp)->required();
        // The lambda captures the name pointer itself, which points into the static table and
        // stays valid. The loop's action reference is not captured, so the callback does not
        // depend on it.
        sub->callback([&requests, name = action.name] {
            requests.cardbox.action = name;
            requests.result = runCardBox(requests.cardbox);
        });
    }
}

struct Command {
    const char* name;
    const char* help;
    void (*add)(CLI::App* command, Requests& requests, int type);
    // Only the searches use type: 0 pattern, 1 anagram, 2 build, 3 fit. addSearch reads 3 as fit,
    // and the search request carries the number as its searchType.
    int type; // for the searches, as the main window numbers them
};

constexpr Command Commands[] = {
    {"compile", "Compile a word list into a lexicon file.", addCompile, 0},
    {"dump", "Print every word of a lexicon file.", addDump, 0},
    {"lexicons", "Summarise the installed lexicons.", addLexicons, 0},
    {"judge", "Judge a play: is every word in the lexicon? With -, judge one play a line of the input.", addJudge, 0},
    {"define", "A word's definitions, with its hooks and anagrams", addDefine, 0},
    {"pattern", "List the words that fit a pattern, where ? is any letter and * any run of letters.", addSearch, 0},
    {"anagram", "List the words that use every tile of a rack, where ? is a blank and * opens it.", addSearch, 1},
    {"build", "List the words that some of the tiles of a rack can spell, where ? is a blank.", addSearch, 2},
    {"fit", "List the words a rack can make through a board pattern, the pattern's letters on the board.", addSearch, 3},
    {"quiz", "Quiz yourself on a list: type every answer to each question; the card box keeps the results.", addQuiz, 0},
    {"cardbox", "The card box, for scripts: add, due, answer, stats, export, import.", addCardBox, 0},
};

// Exact, case-sensitive match against the table; an unknown name gives nullptr.
const Command* commandNamed(const char* name)
{
    for (const Command& command : Commands)
        if (std::strcmp(command.name, name) == 0)
            return &command;
    return nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    holdStandardDescriptors();
    bufferStandardOutput();
    // What earlier runs learnt of a lexicon's bytes spares this one the
    // check and the tables; what this run learns is written when it ends,
    // after its answer.
    tessaro::LexiconCacheFolder cache(tessaro::userCacheFolder());
    // The cache is a local object, and it outlives every command, because each command runs inside
    // app.parse below.
    tessaro::setLexiconCache(&cache);
    CLI::App app{"Pocket Tessaro: word search and word judging from the command line"};
    app.set_version_flag("--version", "tessaro-cli " TESSARO_VERSION);
    app.require_subcommand(1);

    // A player's script starts the tool once per question, and setting up
    // every command's options costs more than many a search: only the command
    // named is set up. Without one (--help, --version, a mistake) all are, so
    // that the help lists them and CLI11 names what is wrong.
    const bool commandGiven = argc >= 2 && argv[1][0] != '-';
    const Command* named = commandGiven ? commandNamed(argv[1]) : nullptr;
    if (commandGiven && named == nullptr) {
        // CLI11 would call a stray first word an unexpected argument; name it for what it is.
        std::fprintf(stderr, "unknown command \"%s\": use compile, dump, lexicons, judge, define, pattern, anagram, build, fit, quiz or cardbox\n",
                     argv[1]);
        return ExitError;
    }
    Requests requests;
    // named is nullptr only when no command was given, so every subcommand is added then.
    for (const Command& command : Commands)
        if (named == nullptr || named == &command)
            command.add(app.add_subcommand(command.name, command.help), requests, command.type);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // app.exit prints the help, the version or the parse error, and returns 0 for help and
        // version. That 0 becomes ExitOk, and any other code becomes ExitError.
        int code = app.exit(error);
        return finishOutput(code == 0 ? ExitOk : ExitError);
    }
    // finishOutput receives the status that the command's callback stored.
    return finishOutput(requests.result);
}
