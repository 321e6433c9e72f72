/*
 * Keeps the box schedule. boxAfter and recordAnswer move a card between boxes, dueAt turns a box
 * and a last answer into a due time, and dueOrder and cardBoxStats read a whole list of cards at a
 * given now. A box is clamped to 0..LastBox wherever it picks an interval or a perBox slot, so an
 * out-of-range stored box counts as the nearest end.
 */
#include "study/CardBox.h"

#include <algorithm>
#include <ctime>
#include <tuple>

namespace tessaro {

std::int32_t boxAfter(std::int32_t box, bool right)
{
    if (!right)
        return 0;
    // A right answer in the last box leaves it there: 7 + 1 clamps back to 7.
    return std::clamp(box + 1, 0, LastBox);
}

std::int64_t dueAt(const Card& card)
{
    if (card.lastSeen == 0)
        return card.added;
    std::int32_t box = std::clamp(card.box, 0, LastBox);
    // For box 3 the interval is 8 days, so the card falls due at lastSeen + 8 × 86400 = lastSeen +
    // 691200.
    return card.lastSeen + BoxIntervalDays[std::size_t(box)] * SecondsPerDay;
}

bool isDue(const Card& card, std::int64_t now)
{
    return dueAt(card) <= now;
}

void recordAnswer(Card& card, bool right, std::int64_t now)
{
    card.box = boxAfter(card.box, right);
    card.lastSeen = now;
    ++(right ? card.rightCount : card.wrongCount);
}

std::vector<std::size_t> dueOrder(const std::vector<Card>& cards, std::int64_t now)
{
    std::vector<std::size_t> due;
    for (std::size_t i = 0; i < cards.size(); ++i)
        if (isDue(cards[i], now))
            due.push_back(i);
    std::sort(due.begin(), due.end(), [&cards](std::size_t a, std::size_t b) {
        const Card& x = cards[a];
        const Card& y = cards[b];
        std::int64_t dueX = dueAt(x), dueY = dueAt(y);
        // Comparing the due times puts the earliest due, the longest overdue, first. The later
        // keys settle ties, so equal due times still sort the same on every call.
        return std::tie(dueX, x.added, x.question.prompt, x.question.lexicon, x.question.kind)
               < std::tie(dueY, y.added, y.question.prompt, y.question.lexicon, y.question.kind);
    });
    return due;
}

const Card& laterCard(const Card& mine, const Card& theirs)
{
    if (mine.lastSeen != theirs.lastSeen)
        return mine.lastSeen > theirs.lastSeen ? mine : theirs;
    std::int64_t answersMine = std::int64_t(mine.rightCount) + mine.wrongCount;
    std::int64_t answersTheirs = std::int64_t(theirs.rightCount) + theirs.wrongCount;
    if (answersMine != answersTheirs)
        return answersMine > answersTheirs ? mine : theirs;
    // When the added times are also equal, mine is kept.
    return theirs.added < mine.added ? theirs : mine;
}

CardBoxStats cardBoxStats(const std::vector<Card>& cards, const std::vector<AnswerRecord>& answers,
                          std::int64_t now, std::int64_t startOfToday)
{
    CardBoxStats stats;
    for (const Card& card : cards) {
        ++stats.perBox[std::size_t(std::clamp(card.box, 0, LastBox))];
        ++stats.questions;
        if (isDue(card, now))
            ++stats.dueNow;
    }
    for (const AnswerRecord& answer : answers) {
        ++stats.answered;
        stats.right += answer.right ? 1 : 0;
        // Answers stamped after now still count in answered but not in today's figures.
        if (answer.at >= startOfToday && answer.at <= now) {
            ++stats.answeredToday;
            stats.rightToday += answer.right ? 1 : 0;
        }
    }
    return stats;
}

std::int64_t startOfLocalDay(std::int64_t now)
{
    std::time_t time = static_cast<std::time_t>(now);
    std::tm local{};
    if (localtime_r(&time, &local) == nullptr)
        return now - now % SecondsPerDay;
    local.tm_hour = 0;
    local.tm_min = 0;
    local.tm_sec = 0;
    // -1 lets mktime decide whether summer time is in force at midnight, rather than carrying over
    // the flag from now.
    local.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&local));
}

} // namespace tessaro
