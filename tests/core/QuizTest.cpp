// Quiz questions made from a list, and the checking of typed answers.
#include "Fixtures.h"

#include "study/Quiz.h"

using namespace tessaro;
using namespace tessaro::test;
using Words = std::vector<std::string>;

namespace {

const Words Fixture = {"ACT", "CAT", "TAC", "CATS", "SCAT", "CAST", "ACTS", "SCARE", "CARE", "CARED", "CARER",
                       "CARES", "CARET", "RACE", "QI", "QIS", "ZZZ"};

} // namespace

// One anagram question per set of letters, in the order the list first shows
// it; a hook question per word; small caps and repeats make no new question.
TEST(Quiz, QuestionsFollowTheListOnce)
{
    struct Case {
        QuizKind kind;
        Words list;
        Words prompts;
    } cases[] = {
        {QuizKind::Anagram, {"CAT", "ACT", "CATS", "TAC", "caST", "QI"}, {"ACT", "ACST", "IQ"}},
        {QuizKind::Hooks, {"CAT", "ACT", "cat", "QI"}, {"CAT", "ACT", "QI"}},
        // A word of a list holds letters only; anything else asks nothing.
        {QuizKind::Anagram, {"C?T", "", "CA T", "QI"}, {"IQ"}},
    };
    for (const Case& c : cases) {
        std::vector<Question> questions = questionsFrom(c.kind, c.list, "UK");
        Words prompts;
        for (const Question& q : questions) {
            prompts.push_back(q.prompt);
            EXPECT_EQ(q.kind, c.kind);
            EXPECT_EQ(q.lexicon, "UK");
        }
        EXPECT_EQ(prompts, c.prompts);
    }
}

TEST(Quiz, AnswersAreTheAnagramsOrTheHookedWords)
{
    LoadedLexicon loaded(Fixture);
    struct Case {
        QuizKind kind;
        const char* prompt;
        Words answers;
    } cases[] = {
        {QuizKind::Anagram, "ACT", {"ACT", "CAT", "TAC"}},
        {QuizKind::Anagram, "ACST", {"ACTS", "CAST", "CATS", "SCAT"}},
        {QuizKind::Anagram, "ACER", {"CARE", "RACE"}},
        {QuizKind::Anagram, "DOG", {}},
        {QuizKind::Hooks, "CARE", {"CARED", "CARER", "CARES", "CARET", "SCARE"}},
        {QuizKind::Hooks, "CAT", {"CATS", "SCAT"}},
        {QuizKind::Hooks, "QI", {"QIS"}},
        {QuizKind::Hooks, "ZZZ", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prompt);
        EXPECT_EQ(answersTo(loaded.lexicon, Question{c.kind, c.prompt, "UK"}), c.answers);
    }
}

// A typed answer is right once, flagged when repeated, and anything else is
// simply not an answer: the round tells nothing about the words left.
TEST(Quiz, TypedAnswersAreCheckedAndTheMissedOnesTold)
{
    LoadedLexicon loaded(Fixture);
    QuizRound round(loaded.lexicon, Question{QuizKind::Anagram, "ACST", "UK"});
    struct Step {
        const char* typed;
        Guess guess;
    } steps[] = {
        {"cats", Guess::Right},     {" SCAT\n", Guess::Right}, {"CATS", Guess::AlreadyGiven},
        {"TACS", Guess::NotAnAnswer}, {"CAT", Guess::NotAnAnswer}, {"C?TS", Guess::NotAnAnswer},
        {"", Guess::NotAnAnswer},   {"CA TS", Guess::NotAnAnswer},
    };
    for (const Step& step : steps)
        EXPECT_EQ(round.guess(step.typed), step.guess) << step.typed;
    EXPECT_EQ(round.found(), (Words{"CATS", "SCAT"}));
    EXPECT_EQ(round.missed(), (Words{"ACTS", "CAST"}));
    EXPECT_FALSE(round.right());
    round.guess("acts");
    round.guess("cast");
    EXPECT_TRUE(round.complete());
    EXPECT_TRUE(round.right());
    EXPECT_TRUE(round.missed().empty());
}
