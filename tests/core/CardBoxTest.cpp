// The card box's schedule: where each answer moves a question, when it is due
// again, which due question comes first, and which of two cards a merge keeps.
#include "study/CardBox.h"

#include <gtest/gtest.h>

using namespace tessaro;

namespace {

constexpr std::int64_t Day = SecondsPerDay;
constexpr std::int64_t Start = 1'800'000'000; // some day in 2027

Card cardOf(const char* prompt, std::int64_t added = Start)
{
    Card card;
    card.question = Question{QuizKind::Anagram, prompt, "USA"};
    card.added = added;
    return card;
}

} // namespace

// One question through a table of answers on given days: each answer's box,
// and when the question is due next.
TEST(CardBox, AnswersMoveTheQuestionAndSetWhenItIsDue)
{
    struct Step {
        std::int64_t day; // days after it was added
        bool right;
        std::int32_t box;
        std::int64_t dueDay;
    } steps[] = {
        {0, true, 1, 2},     // box 1: two days
        {2, true, 2, 6},     // box 2: four days
        {6, false, 0, 7},    // wrong: back to box 0, one day
        {7, true, 1, 9},
        {9, true, 2, 13},   {13, true, 3, 21},  {21, true, 4, 37}, {37, true, 5, 69},
        {69, true, 6, 133}, {133, true, 7, 261},
        {261, true, 7, 389}, // the last box keeps it, every 128 days
    };
    Card card = cardOf("AEINRST");
    EXPECT_TRUE(isDue(card, Start)) << "a new question is due at once";
    EXPECT_FALSE(isDue(card, Start - 1));
    for (const Step& step : steps) {
        SCOPED_TRACE(step.day);
        recordAnswer(card, step.right, Start + step.day * Day);
        EXPECT_EQ(card.box, step.box);
        EXPECT_EQ(dueAt(card), Start + step.dueDay * Day);
        EXPECT_FALSE(isDue(card, dueAt(card) - 1));
        EXPECT_TRUE(isDue(card, dueAt(card)));
    }
    EXPECT_EQ(card.rightCount, 10);
    EXPECT_EQ(card.wrongCount, 1);
}

// Due questions come longest overdue first; questions not due are left out;
// ties go to the question added first, then to the prompt.
TEST(CardBox, DueQuestionsComeLongestOverdueFirst)
{
    std::int64_t now = Start + 10 * Day;
    std::vector<Card> cards = {cardOf("A"), cardOf("B"), cardOf("C"), cardOf("D"), cardOf("E"), cardOf("F")};
    recordAnswer(cards[0], true, Start + 8 * Day);  // due day 10: due just now
    recordAnswer(cards[1], true, Start + 9 * Day);  // due day 11: not yet
    recordAnswer(cards[2], false, Start + 1 * Day); // due day 2: eight days over
    cards[3].added = Start + 5 * Day;               // never seen: due since day 5
    cards[4].added = Start + 5 * Day;               // the same moment: by prompt
    cards[5].added = now + 1;                        // added after now
    std::vector<std::size_t> order = dueOrder(cards, now);
    std::vector<std::string> prompts;
    for (std::size_t i : order)
        prompts.push_back(cards[i].question.prompt);
    EXPECT_EQ(prompts, (std::vector<std::string>{"C", "D", "E", "A"}));
}

TEST(CardBox, AMergeKeepsTheCardAnsweredLater)
{
    Card earlier = cardOf("ACT");
    Card later = cardOf("ACT");
    recordAnswer(earlier, true, Start + Day);
    recordAnswer(later, false, Start + 2 * Day);
    EXPECT_EQ(&laterCard(earlier, later), &later);
    EXPECT_EQ(&laterCard(later, earlier), &later);
    // Never answered on one side: the answered card wins.
    Card fresh = cardOf("ACT", Start - Day);
    EXPECT_EQ(&laterCard(fresh, earlier), &earlier);
    // Equal in every way: the first stays, whichever side it is on.
    Card twin = cardOf("ACT");
    Card other = cardOf("ACT");
    EXPECT_EQ(&laterCard(twin, other), &twin);
}

TEST(CardBox, StatsCountBoxesDueAndToday)
{
    std::int64_t today = Start + 3 * Day;
    std::int64_t now = today + 5 * 3600;
    std::vector<Card> cards = {cardOf("A"), cardOf("B"), cardOf("C")};
    recordAnswer(cards[0], true, today + 3600);     // box 1, due in two days
    recordAnswer(cards[1], false, today - 3600);    // box 0, answered yesterday, due in 23 hours
    std::vector<AnswerRecord> answers = {
        {cards[0].question, today + 3600, true, 1},
        {cards[1].question, today - 3600, false, 0},
        {cards[1].question, today - 2 * Day, true, 1},
    };
    CardBoxStats stats = cardBoxStats(cards, answers, now, today);
    EXPECT_EQ(stats.questions, 3);
    EXPECT_EQ(stats.perBox[0], 2);
    EXPECT_EQ(stats.perBox[1], 1);
    EXPECT_EQ(stats.dueNow, 1) << "only the question never answered";
    EXPECT_EQ(stats.answeredToday, 1);
    EXPECT_EQ(stats.rightToday, 1);
    EXPECT_EQ(stats.answered, 3);
    EXPECT_EQ(stats.right, 2);
}

TEST(CardBox, TheDayStartsAtLocalMidnight)
{
    std::int64_t midnight = startOfLocalDay(Start);
    EXPECT_LE(midnight, Start);
    EXPECT_GT(midnight, Start - Day);
    EXPECT_EQ(startOfLocalDay(midnight), midnight);
    EXPECT_EQ(startOfLocalDay(midnight + Day - 1), midnight);
}
