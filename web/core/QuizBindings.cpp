// What the web app's quiz and card box need of the core: the questions a
// list makes, the checking of typed answers against the loaded lexicon, and
// the card box's schedule, figures and merge rule. The worker keeps the card
// box's rows in SQLite and hands them here as plain objects; nothing here
// stores anything.
#include "lexicon/LexiconFile.h"
#include "study/CardBox.h"
#include "study/CardBoxFile.h"
#include "study/Quiz.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

using emscripten::val;

namespace tessaro::web {
namespace {

// A question as the worker passes it: { kind: "anagram" | "hooks", prompt, lexicon },
// the kind by the name the card box file uses.
val questionValue(const Question& question)
{
    val value = val::object();
    value.set("kind", std::string(quizKindName(question.kind)));
    value.set("prompt", question.prompt);
    value.set("lexicon", question.lexicon);
    return value;
}

Question questionOf(const val& value)
{
    Question question;
    quizKindFromName(value["kind"].as<std::string>(), question.kind);
    question.prompt = value["prompt"].as<std::string>();
    question.lexicon = value["lexicon"].as<std::string>();
    return question;
}

// Times cross as JavaScript numbers: whole seconds since 1970 are exact in a double.
std::int64_t seconds(const val& value)
{
    return std::int64_t(value.as<double>());
}

// A card as a row of the card box's question table, its columns named as
// JavaScript names them: { kind, prompt, lexicon, box, added, lastSeen,
// rightCount, wrongCount }.
Card cardOf(const val& value)
{
    Card card;
    card.question = questionOf(value);
    card.box = value["box"].as<std::int32_t>();
    card.added = seconds(value["added"]);
    card.lastSeen = seconds(value["lastSeen"]);
    card.rightCount = value["rightCount"].as<std::int32_t>();
    card.wrongCount = value["wrongCount"].as<std::int32_t>();
    return card;
}

val cardValue(const Card& card)
{
    val value = questionValue(card.question);
    value.set("box", card.box);
    value.set("added", double(card.added));
    value.set("lastSeen", double(card.lastSeen));
    value.set("rightCount", card.rightCount);
    value.set("wrongCount", card.wrongCount);
    value.set("dueAt", double(dueAt(card)));
    return value;
}

std::vector<Card> cardsOf(const val& values)
{
    std::vector<Card> cards;
    const std::size_t count = values["length"].as<std::size_t>();
    cards.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        cards.push_back(cardOf(values[i]));
    return cards;
}

// An answer row: { kind, prompt, lexicon, at, correct (0 or 1), boxAfter }.
AnswerRecord answerOf(const val& value)
{
    return AnswerRecord{questionOf(value), seconds(value["at"]), value["correct"].as<int>() != 0,
                        value["boxAfter"].as<std::int32_t>()};
}

std::vector<AnswerRecord> answersOf(const val& values)
{
    std::vector<AnswerRecord> answers;
    const std::size_t count = values["length"].as<std::size_t>();
    answers.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        answers.push_back(answerOf(values[i]));
    return answers;
}

val stringArray(const std::vector<std::string>& texts)
{
    val array = val::array();
    for (const std::string& text : texts)
        array.call<void>("push", text);
    return array;
}

val indexArray(const std::vector<std::size_t>& places)
{
    val array = val::array();
    for (std::size_t place : places)
        array.call<void>("push", double(place));
    return array;
}

// ---- Quizzes -----------------------------------------------------------------

// One question per alphagram or per word of the list, in the list's order.
val quizQuestions(const std::string& kindName, const val& words, const std::string& lexicon)
{
    QuizKind kind = QuizKind::Anagram;
    if (!quizKindFromName(kindName, kind))
        return val::array();
    val questions = val::array();
    for (const Question& question : questionsFrom(kind, emscripten::vecFromJSArray<std::string>(words), lexicon))
        questions.call<void>("push", questionValue(question));
    return questions;
}

// The question being answered; the worker asks one at a time. Its answers
// are worked out once, over the lexicon loaded when it starts.
std::optional<QuizRound>& round()
{
    static std::optional<QuizRound> current;
    return current;
}

// Starts a question over the loaded lexicon: { prompt, answers } with the
// number of answers to find, never the answers themselves.
val startQuestion(const val& question)
{
    QuizRound& started = round().emplace(theLexicon(), questionOf(question));
    val answer = val::object();
    answer.set("prompt", started.question().prompt);
    answer.set("answers", int(started.answers().size()));
    return answer;
}

constexpr const char* GuessNames[] = {"right", "already", "not"};

// How a typed word fares: { guess, word, found, complete }, word being the
// typed answer as the core reads it ("" for none).
val guessAnswer(const std::string& typed)
{
    val answer = val::object();
    if (!round()) {
        answer.set("guess", std::string(GuessNames[int(Guess::NotAnAnswer)]));
        return answer;
    }
    QuizRound& current = *round();
    Guess guess = current.guess(typed);
    answer.set("guess", std::string(GuessNames[int(guess)]));
    answer.set("word", typedAnswer(typed));
    answer.set("found", int(current.found().size()));
    answer.set("complete", current.complete());
    return answer;
}

// The question's end, by giving up or by finding every answer: { right,
// found, missed }, the missed words alphabetically.
val endQuestion()
{
    val answer = val::object();
    if (!round()) {
        answer.set("right", false);
        answer.set("found", val::array());
        answer.set("missed", val::array());
        return answer;
    }
    const QuizRound& current = *round();
    answer.set("right", current.right());
    answer.set("found", stringArray(current.found()));
    answer.set("missed", stringArray(current.missed()));
    round().reset();
    return answer;
}

// ---- The card box ------------------------------------------------------------

// The card of a question after an answer at now: a card never seen before
// (null) starts in box 0, added now.
val cardAfterAnswer(const val& before, const val& question, bool right, double now)
{
    Card card = before.isNull() || before.isUndefined() ? Card{questionOf(question), 0, std::int64_t(now), 0, 0, 0}
                                                        : cardOf(before);
    recordAnswer(card, right, std::int64_t(now));
    return cardValue(card);
}

// The figures of the card box at now, today starting at the local midnight
// before it. Answers come as two lists, one time and one right (1 or 0) for
// each: the figures need no more of them.
val cardBoxFigures(const val& cards, const val& answerTimes, const val& answerRights, double now)
{
    const std::int64_t at = std::int64_t(now);
    const std::int64_t startOfToday = startOfLocalDay(at);
    std::vector<double> times = emscripten::convertJSArrayToNumberVector<double>(answerTimes);
    std::vector<int> rights = emscripten::convertJSArrayToNumberVector<int>(answerRights);
    std::vector<AnswerRecord> answers;
    answers.reserve(times.size());
    for (std::size_t i = 0; i < times.size() && i < rights.size(); ++i)
        answers.push_back(AnswerRecord{Question{}, std::int64_t(times[i]), rights[i] != 0, 0});
    CardBoxStats stats = cardBoxStats(cardsOf(cards), answers, at, startOfToday);
    val perBox = val::array();
    val intervals = val::array();
    for (int box = 0; box < BoxCount; ++box) {
        perBox.call<void>("push", stats.perBox[std::size_t(box)]);
        intervals.call<void>("push", double(BoxIntervalDays[std::size_t(box)]));
    }
    val figures = val::object();
    figures.set("perBox", perBox);
    figures.set("intervalDays", intervals);
    figures.set("questions", stats.questions);
    figures.set("dueNow", stats.dueNow);
    figures.set("answeredToday", stats.answeredToday);
    figures.set("rightToday", stats.rightToday);
    figures.set("answered", double(stats.answered));
    figures.set("right", double(stats.right));
    return figures;
}

// The places of the cards due at now whose questions are of this lexicon,
// the longest overdue first.
val dueCards(const val& cards, double now, const std::string& lexicon)
{
    std::vector<Card> all = cardsOf(cards);
    std::vector<std::size_t> due;
    for (std::size_t place : dueOrder(all, std::int64_t(now)))
        if (all[place].question.lexicon == lexicon)
            due.push_back(place);
    return indexArray(due);
}

using QuestionKey = std::tuple<QuizKind, std::string, std::string>;
using AnswerKey = std::tuple<QuizKind, std::string, std::string, std::int64_t, bool, std::int32_t>;

QuestionKey keyOf(const Question& question)
{
    return {question.kind, question.prompt, question.lexicon};
}

AnswerKey keyOf(const AnswerRecord& answer)
{
    return {answer.question.kind, answer.question.prompt, answer.question.lexicon, answer.at, answer.right,
            answer.boxAfter};
}

// What merging another card box into this one writes: { cards, answers },
// the places of their cards to keep in place of ours (or beside them, for
// questions we lack) and of their answers to add. Of a question both hold,
// the card answered later stays; an answer row both hold (from an earlier
// exchange) is added only as often as theirs has it more.
val mergePlan(const val& myCards, const val& theirCards, const val& myAnswers, const val& theirAnswers)
{
    std::vector<Card> mine = cardsOf(myCards);
    std::vector<Card> theirs = cardsOf(theirCards);
    std::map<QuestionKey, const Card*> byQuestion;
    for (const Card& card : mine)
        byQuestion[keyOf(card.question)] = &card;
    std::vector<std::size_t> cards;
    for (std::size_t i = 0; i < theirs.size(); ++i) {
        auto found = byQuestion.find(keyOf(theirs[i].question));
        if (found == byQuestion.end() || &laterCard(*found->second, theirs[i]) != found->second)
            cards.push_back(i);
    }
    std::map<AnswerKey, std::int64_t> held;
    for (const AnswerRecord& answer : answersOf(myAnswers))
        ++held[keyOf(answer)];
    std::vector<AnswerRecord> given = answersOf(theirAnswers);
    std::vector<std::size_t> answers;
    for (std::size_t i = 0; i < given.size(); ++i) {
        std::int64_t& count = held[keyOf(given[i])];
        if (count > 0)
            --count;
        else
            answers.push_back(i);
    }
    val plan = val::object();
    plan.set("cards", indexArray(cards));
    plan.set("answers", indexArray(answers));
    return plan;
}

// The marks a card box file carries, which the worker checks a file by:
// its application_id and the newest user_version this program reads.
val cardBoxMarks()
{
    val marks = val::object();
    marks.set("applicationId", double(CardBoxApplicationId));
    marks.set("version", CardBoxVersion);
    return marks;
}

} // namespace
} // namespace tessaro::web

EMSCRIPTEN_BINDINGS(tessaro_quiz)
{
    using namespace tessaro::web;
    emscripten::function("quizQuestions", &quizQuestions);
    emscripten::function("startQuestion", &startQuestion);
    emscripten::function("guessAnswer", &guessAnswer);
    emscripten::function("endQuestion", &endQuestion);
    emscripten::function("cardAfterAnswer", &cardAfterAnswer);
    emscripten::function("cardBoxFigures", &cardBoxFigures);
    emscripten::function("dueCards", &dueCards);
    emscripten::function("mergePlan", &mergePlan);
    emscripten::function("cardBoxMarks", &cardBoxMarks);
}
