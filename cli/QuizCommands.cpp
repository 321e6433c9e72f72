/*
 * Runs the quiz on a terminal and the card box actions for scripts. runQuiz checks the request,
 * loads the lexicon and opens the card box. It gathers questions from a search, a word file or the
 * due cards, then asks each through askOne, with answers read by AnswerInput, and records each
 * verdict in the box before the next question. runCardBox loads a lexicon only for add, due and
 * answer, then dispatches to one action. Questions and cards are matched to the loaded lexicon by
 * its name.
 */
#include "cli/QuizCommands.h"

#include "cli/LexiconCommands.h"
#include "cli/Output.h"
#include "lexicon/EightBitText.h"
#include "lexicon/WordGraph.h"
#include "study/CardBoxFile.h"
#include "study/DefinitionLookup.h"
#include "study/Quiz.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>
#include <memory>

namespace tessaro::cli {
namespace {

// A typed answer or a line of a word file is held up to this many bytes; no
// word is longer than MaxWordLength, and a longer line is no answer.
constexpr std::size_t AnswerLineLimit = 4096;
// A line holding Escape anywhere gives the question up, as a blank line does.
constexpr char Escape = '\x1b';

std::int64_t now()
{
    // Wall-clock seconds for card times; the answer deadline uses AnswerInput::nowMs, a monotonic
    // clock, instead.
    return static_cast<std::int64_t>(std::time(nullptr));
}

bool fail(const std::string& message)
{
    // Always answers false, so a check can read condition || fail(...), as readKind does.
    std::fprintf(stderr, "%s\n", message.c_str());
    return false;
}

// The same for a command's end: the message, and the exit status of an error.
int refuse(const std::string& message)
{
    fail(message);
    return ExitError;
}

std::unique_ptr<CardBoxFile> openCardBox(const std::string& given)
{
    std::string error;
    // An empty name opens defaultCardBoxPath(); a failed open prints its error and hands back
    // null, which the callers turn into ExitError.
    std::unique_ptr<CardBoxFile> box = CardBoxFile::open(given.empty() ? defaultCardBoxPath() : given, error);
    if (!box)
        fail(error);
    return box;
}

bool readKind(const std::string& name, QuizKind& kind)
{
    return quizKindFromName(name, kind) || fail("unknown quiz \"" + name + "\": use anagram or hooks");
}

// The prompt a word of the user's asks, or the reason it asks none: a
// question is made of a word of the loaded lexicon.
bool promptOfWord(QuizKind kind, const std::string& typed, const std::string& lexiconName, std::string& prompt,
                  std::string& fault)
{
    std::string word = typedAnswer(typed);
    // typedAnswer gives an empty string when the typing is not a word of letters; the fault then
    // quotes the typing, cut to MaxWordLength + 1 characters.
    if (word.empty()) {
        fault = "\"" + shownText(typed, MaxWordLength + 1) + "\" is not a word of letters A to Z";
        return false;
    }
    // Only a word of the loaded lexicon becomes a question, so cardbox add refuses a word that
    // lexicon lacks.
    if (!lookupWord(theLexicon(), word.c_str())) {
        fault = word + " is not a word of " + lexiconName;
        return false;
    }
    prompt = questionPrompt(kind, word);
    return true;
}

std::string daysText(std::int64_t seconds)
{
    // Rounds up to whole days. With a day of SecondsPerDay, one second left gives 1 day and a day
    // plus one second gives 2. A due time already passed gives zero or less and reads "now".
    std::int64_t days = (seconds + SecondsPerDay - 1) / SecondsPerDay;
    return days <= 0 ? "now" : days == 1 ? "in 1 day" : "in " + std::to_string(days) + " days";
}

std::string recordedText(const Card& card, std::int64_t at)
{
    return "box " + std::to_string(card.box) + ", due again " + daysText(dueAt(card) - at);
}

// ---- The quiz ----------------------------------------------------------------

// Standard input read a line at a time, with an optional deadline: a line,
// the time run out, or the end of the input.
class AnswerInput {
public:
    enum class Read { Line, TimeUp, End };

    // Full lines already held in buffer_ are handed out first, so several answers pasted at once
    // are taken without waiting. More is read only when no line break is held. At the end of
    // input, a last line with no break is still handed back once before End.
    Read next(std::string& line, std::int64_t deadlineMs)
    {
        for (;;) {
            std::size_t end = buffer_.find('\n');
            if (end != std::string::npos) {
                line = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                if (line.size() > AnswerLineLimit)
                    line.clear(); // no answer: taken as giving up rather than guessed at
                return Read::Line;
            }
            if (ended_) {
                if (buffer_.empty())
                    return Read::End;
                line.swap(buffer_);
                buffer_.clear();
                return Read::Line;
            }
            // With a deadline, poll waits at most a second at a time, so the remaining time is
            // checked again at least once a second. A deadline 2500 ms away waits 1000, 1000, then
            // 500. A timeout or an interrupted poll goes round the loop rather than blocking in
            // read. With deadlineMs 0, read blocks until input comes.
            if (deadlineMs > 0) {
                std::int64_t left = deadlineMs - nowMs();
                if (left <= 0)
                    return Read::TimeUp;
                pollfd input{STDIN_FILENO, POLLIN, 0};
                int ready = poll(&input, 1, int(std::min<std::int64_t>(left, 1000)));
                if (ready == 0 || (ready < 0 && errno == EINTR))
                    continue;
            }
            char chunk[4096];
            // read is used rather than std::cin, so the bytes poll saw waiting are the ones taken,
            // not bytes held in a stream buffer that poll cannot see.
            ssize_t got = read(STDIN_FILENO, chunk, sizeof chunk);
            if (got < 0 && errno == EINTR)
                continue;
            // End of input, or an error other than EINTR, ends the input. Once buffer_ holds 2 *
            // AnswerLineLimit bytes, further chunks are not kept, which bounds the buffer while a
            // line has no break.
            if (got <= 0)
                ended_ = true;
            else if (buffer_.size() < 2 * AnswerLineLimit)
                buffer_.append(chunk, std::size_t(got));
        }
    }

    static std::int64_t nowMs()
    {
        // Monotonic milliseconds, so a change to the wall clock neither shortens nor lengthens an
        // answer's time.
        timespec time{};
        clock_gettime(CLOCK_MONOTONIC, &time);
        return std::int64_t(time.tv_sec) * 1000 + time.tv_nsec / 1'000'000;
    }

private:
    std::string buffer_;
    bool ended_ = false;
};

const char* answerNoun(QuizKind kind, std::size_t count)
{
    // Hooks questions count hooks, anagram questions count words; a count of 1 takes the singular.
    if (kind == QuizKind::Hooks)
        return count == 1 ? "hook" : "hooks";
    return count == 1 ? "word" : "words";
}

void flush()
{
    std::fflush(stdout);
}

// The definition reader and whether it opened; the quiz runs without definitions when
// openDefinitions fails.
struct Definitions {
    DefinitionReader reader;
    bool open = false;
};

void showMissed(const QuizRound& round, Definitions& definitions)
{
    for (const std::string& word : round.missed()) {
        // A missed word is followed by the first line of its definition only when the definitions
        // opened and give one.
        std::string line = definitions.open ? firstDefinitionLine(definitions.reader, theLexicon(), word) : "";
        printLine("  missed: " + word + (line.empty() ? "" : "  " + line));
    }
}

enum class Asked { Answered, Stopped };

// One question from its prompt to its verdict: right when every answer was
// given, wrong when the player gave up or the time ran out.
Asked askOne(QuizRound& round, AnswerInput& input, int seconds, Definitions& definitions, bool& right)
{
    // Answered sets right; Stopped means the input ended mid-question and leaves right untouched,
    // so runQuiz records nothing for that question.
    const Question& question = round.question();
    std::size_t total = round.answers().size();
    printLine("  " + question.prompt + "  (" + std::to_string(total) + " " + answerNoun(question.kind, total) + ")");
    // A deadline of 0 means no time limit, as AnswerInput::next takes it; 30 seconds gives a
    // deadline 30000 ms after now.
    std::int64_t deadline = seconds > 0 ? AnswerInput::nowMs() + std::int64_t(seconds) * 1000 : 0;
    std::string line;
    while (!round.complete()) {
        // The "> " prompt is printed only on a terminal, keeping piped transcripts free of
        // prompts. The flush always shows the question before the wait.
        if (isatty(STDIN_FILENO))
            std::fputs("> ", stdout);
        flush();
        AnswerInput::Read read = input.next(line, deadline);
        if (read == AnswerInput::Read::End)
            return Asked::Stopped;
        bool blank = line.find_first_not_of(" \t\r") == std::string::npos;
        // Time up, a line of only spaces, tabs and carriage returns, or any Escape gives up. round
        // is never complete at this point, having been checked at the loop's top and not changed
        // since, so right becomes false.
        bool givenUp = read == AnswerInput::Read::TimeUp || blank || line.find(Escape) != std::string::npos;
        if (givenUp) {
            if (read == AnswerInput::Read::TimeUp)
                printLine("\n  time is up");
            showMissed(round, definitions);
            right = round.complete();
            return Asked::Answered;
        }
        // round judges each guess; a right one shows the running count, such as "+ RATE (2 of 5)".
        switch (round.guess(line)) {
        case Guess::Right:
            printLine("  + " + round.found().back() + " (" + std::to_string(round.found().size()) + " of "
                      + std::to_string(total) + ")");
            break;
        case Guess::AlreadyGiven:
            printLine("  = " + typedAnswer(line) + " is given already");
            break;
        case Guess::NotAnAnswer:
            printLine("  - " + shownText(line, MaxWordLength + 1) + " is not an answer");
            break;
        }
    }
    printLine("  all found");
    right = true;
    return Asked::Answered;
}

bool readWordFile(const std::string& path, std::vector<std::string>& words)
{
    // "-" is refused because standard input carries the answers.
    if (path == "-")
        return fail("the quiz reads its answers from standard input: give the word list as a file");
    std::ifstream in(path);
    if (!in)
        return fail("cannot read the word list " + path);
    std::string line;
    // Lines over AnswerLineLimit bytes and lines that typedAnswer rejects are passed over without
    // a message; kept lines are stored as typedAnswer gives them.
    while (std::getline(in, line))
        if (line.size() <= AnswerLineLimit && !typedAnswer(line).empty())
            words.push_back(typedAnswer(line));
    return true;
}

bool questionsOfRequest(const QuizRequest& request, QuizKind kind, const std::string& lexiconName, CardBoxFile& box,
                        std::vector<Question>& questions)
{
    // --due takes the box's cards in dueOrder at this moment and keeps only those of this quiz's
    // kind and lexicon name, so cards of another lexicon are not asked.
    if (request.due) {
        std::vector<Card> cards;
        std::string error;
        if (!box.cards(cards, error))
            return fail(error);
        std::int64_t at = now();
        for (std::size_t i : dueOrder(cards, at))
            if (cards[i].question.kind == kind && cards[i].question.lexicon == lexiconName)
                questions.push_back(cards[i].question);
        return true;
    }
    std::vector<std::string> words;
    if (request.searchGiven) {
        if (const char* fault = searchWords(request.search, words))
            return fail(fault);
    } else if (!readWordFile(request.file, words)) {
        return false;
    }
    // Anagram questions with no answer in the loaded lexicon are dropped; hooks questions are kept
    // even when they have none.
    for (Question& question : questionsFrom(kind, words, lexiconName))
        if (kind == QuizKind::Hooks || !answersTo(theLexicon(), question).empty())
            questions.push_back(std::move(question));
    return true;
}

} // namespace

int runQuiz(const QuizRequest& request)
{
    QuizKind kind;
    if (!readKind(request.kind, kind))
        return ExitError;
    // Exactly one source is allowed. Two, or none, is refused before any lexicon is loaded.
    int sources = int(request.searchGiven) + int(!request.file.empty()) + int(request.due);
    if (sources != 1)
        return refuse("a quiz asks one list: a search (--pattern, --anagram or --build), --file FILE or --due");
    if (!loadChosenLexicon(request.lexicon))
        return ExitError;
    std::string lexiconName = chosenLexiconName(request.lexicon);
    std::unique_ptr<CardBoxFile> box = openCardBox(request.cardbox);
    if (!box)
        return ExitError;
    std::vector<Question> questions;
    if (!questionsOfRequest(request, kind, lexiconName, *box, questions))
        return ExitError;
    // A limit of 0 keeps every question; a positive limit keeps the first ones in the order
    // gathered, so 10 of 25 keeps the first 10.
    if (request.limit > 0 && questions.size() > std::size_t(request.limit))
        questions.resize(std::size_t(request.limit));
    // An empty list exits ExitNegative rather than ExitError, as a search that finds nothing does.
    if (questions.empty()) {
        std::fprintf(stderr, request.due ? "No questions are due.\n" : "No questions: the list holds no words.\n");
        return ExitNegative;
    }

    Definitions definitions;
    Message message;
    // Definitions that do not open do not stop the quiz: open stays false, missed words are shown
    // alone, and the message is not printed.
    definitions.open =
        openDefinitions(definitions.reader, definitionFolderSource(installedDefinitionFolder()), message);
    printLine(std::string(kind == QuizKind::Anagram ? "Anagrams" : "Hooks") + " of " + lexiconName + ": "
              + std::to_string(questions.size()) + " questions. Type each answer and Enter; an empty line gives up.");
    AnswerInput input;
    std::size_t done = 0, right = 0;
    for (const Question& question : questions) {
        printLine("");
        printLine("Question " + std::to_string(done + 1) + " of " + std::to_string(questions.size()) + ", "
                  + std::to_string(right) + " right");
        QuizRound round(theLexicon(), question);
        bool wasRight = false;
        // End of input stops the whole quiz; the unanswered question is neither recorded nor
        // counted.
        if (askOne(round, input, request.seconds, definitions, wasRight) == Asked::Stopped)
            break;
        Card after;
        std::string error;
        std::int64_t at = now();
        // Each answer is written to the box as soon as it is decided, so answers given before a
        // later failure or interruption are kept. A failed write ends the quiz with ExitError.
        if (!box->answer(question, wasRight, at, after, error)) {
            fail(error);
            return ExitError;
        }
        ++done;
        right += wasRight ? 1 : 0;
        printLine(std::string(wasRight ? "  right" : "  wrong") + ": " + recordedText(after, at));
        flush();
    }
    printLine("");
    printLine(std::to_string(right) + " of " + std::to_string(done) + " right.");
    // The quiz exits ExitOk whatever the score, even when input ended before any question was
    // answered.
    return ExitOk;
}

// ---- The card box for scripts ------------------------------------------------

namespace {

std::vector<std::string> wordsOfArguments(const std::vector<std::string>& arguments)
{
    // A lone "-" reads words from standard input, one a line, skipping blank lines and cutting
    // lines to AnswerLineLimit bytes; any other list of arguments is used as it stands.
    if (arguments.size() != 1 || arguments[0] != "-")
        return arguments;
    std::vector<std::string> words;
    std::string line;
    while (std::getline(std::cin, line))
        if (line.find_first_not_of(" \t\r") != std::string::npos)
            words.push_back(line.size() <= AnswerLineLimit ? line : line.substr(0, AnswerLineLimit));
    return words;
}

int addQuestions(const CardBoxRequest& request, QuizKind kind, const std::string& lexiconName, CardBoxFile& box)
{
    if (request.arguments.empty())
        return refuse("cardbox add needs words, or - to read one a line");
    std::vector<std::string> prompts;
    // A bad word is reported and makes the exit ExitError, but the good words are still added.
    int status = ExitOk;
    for (const std::string& typed : wordsOfArguments(request.arguments)) {
        std::string prompt, fault;
        if (promptOfWord(kind, typed, lexiconName, prompt, fault)) {
            prompts.push_back(prompt);
        } else {
            fail(fault);
            status = ExitError;
        }
    }
    std::int32_t added = 0;
    std::string error;
    // All prompts go to the box in one add call, stamped with one time.
    if (!box.add(questionsFrom(kind, prompts, lexiconName), now(), added, error))
        return refuse(error);
    printLine(std::to_string(added) + " added");
    return status;
}

int listDue(const CardBoxRequest& request, QuizKind kind, const std::string& lexiconName, CardBoxFile& box)
{
    std::vector<Card> cards;
    std::string error;
    if (!box.cards(cards, error))
        return refuse(error);
    std::int32_t shown = 0;
    // Cards are walked in dueOrder and filtered by kind and lexicon name; the limit counts only
    // prompts shown, and a limit of 0 shows them all.
    for (std::size_t i : dueOrder(cards, now())) {
        const Question& question = cards[i].question;
        if (question.kind != kind || question.lexicon != lexiconName)
            continue;
        if (request.limit > 0 && shown == request.limit)
            break;
        printLine(question.prompt);
        ++shown;
    }
    return ExitOk;
}

int recordAnswerOf(const CardBoxRequest& request, QuizKind kind, const std::string& lexiconName, CardBoxFile& box)
{
    // Exactly two arguments, the second spelled right or wrong in lower case.
    if (request.arguments.size() != 2 || (request.arguments[1] != "right" && request.arguments[1] != "wrong"))
        return refuse("cardbox answer needs a question and right or wrong");
    // The typing is normalised with typedAnswer and made a prompt without any lexicon lookup; an
    // empty prompt is refused.
    std::string prompt = questionPrompt(kind, typedAnswer(request.arguments[0]));
    if (prompt.empty())
        return refuse("\"" + shownText(request.arguments[0], MaxWordLength + 1) + "\" is not a question of letters A to Z");
    Card after;
    std::string error;
    std::int64_t at = now();
    if (!box.answer(Question{kind, prompt, lexiconName}, request.arguments[1] == "right", at, after, error))
        return refuse(error);
    printLine(prompt + ": " + recordedText(after, at));
    return ExitOk;
}

std::string percent(std::int64_t part, std::int64_t whole)
{
    // Rounds half up: 2 of 3 gives (200 + 1) / 3 = 67%. A whole of zero shows "-" instead of
    // dividing by zero.
    return whole == 0 ? "-" : std::to_string((part * 100 + whole / 2) / whole) + "%";
}

int printStats(CardBoxFile& box)
{
    CardBoxStats stats;
    std::string error;
    std::int64_t at = now();
    // startOfLocalDay(at) marks where today began, for the answered-today counts.
    if (!box.stats(at, startOfLocalDay(at), stats, error))
        return refuse(error);
    printLine("questions: " + std::to_string(stats.questions));
    // One line for each box, with its interval taken from BoxIntervalDays.
    for (int i = 0; i < BoxCount; ++i) {
        std::int64_t days = BoxIntervalDays[std::size_t(i)];
        printLine("box " + std::to_string(i) + " (" + std::to_string(days) + (days == 1 ? " day" : " days")
                  + "): " + std::to_string(stats.perBox[std::size_t(i)]));
    }
    printLine("due now: " + std::to_string(stats.dueNow));
    printLine("answered today: " + std::to_string(stats.answeredToday) + " (" + std::to_string(stats.rightToday)
              + " right)");
    printLine("right: " + percent(stats.right, stats.answered) + " of " + std::to_string(stats.answered)
              + " answers");
    return ExitOk;
}

int exchange(const CardBoxRequest& request, CardBoxFile& box)
{
    if (request.arguments.size() != 1)
        return refuse("cardbox " + request.action + " needs one file");
    std::string error;
    // export writes the box to the one file; otherwise the file is imported and the number of
    // questions merged is reported.
    if (request.action == "export") {
        if (!box.exportTo(request.arguments[0], error))
            return refuse(error);
        printLine("exported to " + request.arguments[0]);
        return ExitOk;
    }
    std::int32_t merged = 0;
    if (!box.importFrom(request.arguments[0], merged, error))
        return refuse(error);
    printLine(std::to_string(merged) + (merged == 1 ? " question" : " questions") + " taken from "
              + request.arguments[0]);
    return ExitOk;
}

} // namespace

int runCardBox(const CardBoxRequest& request)
{
    QuizKind kind;
    if (!readKind(request.kind, kind))
        return ExitError;
    // Only add, due and answer load the lexicon and take its name; stats, export and import work
    // on the box alone, with an empty lexicon name.
    bool needsLexicon = request.action == "add" || request.action == "due" || request.action == "answer";
    if (needsLexicon && !loadChosenLexicon(request.lexicon))
        return ExitError;
    std::string lexiconName = needsLexicon ? chosenLexiconName(request.lexicon) : "";
    std::unique_ptr<CardBoxFile> box = openCardBox(request.cardbox);
    if (!box)
        return ExitError;
    if (request.action == "add")
        return addQuestions(request, kind, lexiconName, *box);
    if (request.action == "due")
        return listDue(request, kind, lexiconName, *box);
    if (request.action == "answer")
        return recordAnswerOf(request, kind, lexiconName, *box);
    if (request.action == "stats")
        return printStats(*box);
    return exchange(request, *box);
}

} // namespace tessaro::cli
