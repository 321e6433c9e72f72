#pragma once
// The card box: when each question is asked again.
//
// Each question sits in a box, 0 to LastBox. A right answer moves it one box
// up, a wrong one back to box 0, so that a word once missed is practised from
// the start again. A question is due when its box's interval has passed since
// it was last answered; a question never answered is due from the moment it
// was added. Times are whole seconds since 1970 (UTC).
#include "study/Quiz.h"

#include <array>
#include <cstdint>
#include <vector>

namespace tessaro {

constexpr int BoxCount = 8;
constexpr int LastBox = BoxCount - 1;
constexpr std::int64_t SecondsPerDay = 24 * 60 * 60;
// Days before a question in each box is due again: a day at first, doubling
// roughly to four months.
inline constexpr std::array<std::int64_t, BoxCount> BoxIntervalDays = {1, 2, 4, 8, 16, 32, 64, 128};

struct Card {
    Question question;
    std::int32_t box = 0;
    std::int64_t added = 0;    // when it came into the card box
    std::int64_t lastSeen = 0; // when it was last answered; 0 for never
    std::int32_t rightCount = 0;
    std::int32_t wrongCount = 0;
};

// The box a question goes to after an answer.
std::int32_t boxAfter(std::int32_t box, bool right);
// When the card is due: the time it was added when never answered, else its
// last answer plus its box's interval.
std::int64_t dueAt(const Card& card);
bool isDue(const Card& card, std::int64_t now);
// An answer at `now`: the box moves, the card is seen, its count grows.
void recordAnswer(Card& card, bool right, std::int64_t now);

// The places in cards of the cards due at `now`, the longest overdue first
// (then the earliest added, then the prompt, so the order is fixed).
std::vector<std::size_t> dueOrder(const std::vector<Card>& cards, std::int64_t now);

// Of two cards of one question (one from each of two card boxes), the one to
// keep: the one answered later; when neither was answered later, the one with
// more answers, then the one added earlier.
const Card& laterCard(const Card& mine, const Card& theirs);

// One answer as the card box keeps it, for the day's figures.
struct AnswerRecord {
    Question question;
    std::int64_t at = 0;
    bool right = false;
    std::int32_t boxAfter = 0;
};

struct CardBoxStats {
    std::array<std::int32_t, BoxCount> perBox{};
    std::int32_t questions = 0;
    std::int32_t dueNow = 0;
    std::int32_t answeredToday = 0;
    std::int32_t rightToday = 0;
    std::int64_t answered = 0; // every answer ever kept
    std::int64_t right = 0;
};

// The figures at `now`, "today" being from startOfToday (the local midnight
// the face works out) on.
CardBoxStats cardBoxStats(const std::vector<Card>& cards, const std::vector<AnswerRecord>& answers,
                          std::int64_t now, std::int64_t startOfToday);

// The local midnight that began the day `now` falls in.
std::int64_t startOfLocalDay(std::int64_t now);

} // namespace tessaro
