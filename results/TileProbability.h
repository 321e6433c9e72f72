#pragma once
// How likely a word's letters are to be drawn from a full bag of tiles.
//
// The bag is the usual English set of 100 tiles, 2 of them blank:
//   A 9  B 2  C 2  D 4  E 12  F 2  G 3  H 2  I 9  J 1  K 1  L 4  M 2
//   N 6  O 8  P 2  Q 1  R 6  S 4  T 6  U 4  V 2  W 2  X 1  Y 2  Z 1  blank 2
// These are the English tile counts that club and tournament play uses
// (tabulated, for instance, in English Wikipedia's article on the letter
// distributions of tile-based word games).
//
// A draw of as many tiles as the word has letters counts when its tiles can
// spell the word, each blank standing in for any one letter that the real tiles
// do not cover. Every draw of distinct tiles counts once, so the two blanks and
// the nine A tiles are told apart as the tiles in a real bag are: QI is drawn by
// 9 draws of Q and an I, 2 of Q and a blank, 18 of an I and a blank and 1 of
// both blanks, 30 of the 4,950 draws of two tiles.
#include "results/ResultList.h"

#include <cstdint>

namespace tessaro {

constexpr int BagSize = 100;
constexpr int BagBlanks = 2;
// The tiles of each letter A to Z in the bag.
inline constexpr std::uint8_t BagTiles[26] = {9, 2, 2, 4, 12, 2, 3, 2, 9, 1, 1, 4, 2,
                                              6, 8, 2, 1, 6, 4, 6, 4, 2, 2, 1, 2, 1};

// A number of draws, held whole: no count of draws from the bag exceeds
// C(100, 50), which is below 2^97.
using DrawCount = unsigned __int128;

// How many draws of as many tiles as the word has letters spell it. Lower-case
// letters count as their capitals: a letter a search shows in lower case is the
// same letter of the word. A word with any other character, or with more letters
// than the bag holds, is never drawn (0).
DrawCount exactDrawCount(const char* word);

// The same as a double, for showing: exact up to 2^53, which no word of 14
// letters or fewer reaches, and the nearest double beyond.
double drawCount(const char* word);

// drawCount over the number of all draws of that many tiles: 0 to 1.
double drawProbability(const char* word);

// A key of the "Probability" order as one number, higher more probable: the
// probability, rounded. Words whose keys are far apart are in that order;
// close ones may be equally probable or swapped by the rounding, and only
// compareOdds tells them apart.
double probabilityKey(const char* word);

// A word's weight in the probability order, worked out once per word: its
// draws out of all draws of as many tiles as it has letters (a word never
// drawn: no draws, and 0 tiles).
struct DrawOdds {
    DrawCount draws = 0;
    std::int32_t tiles = 0;
};
DrawOdds drawOdds(const char* word);

// Negative when a is the more probable, 0 when both are exactly as probable:
// words of different lengths are weighed by cross-multiplying their fractions
// in whole numbers, so no rounding ever orders two words.
std::int32_t compareOdds(const DrawOdds& a, const DrawOdds& b);

// The probability order, as players study: the words grouped by length, the
// longest group first; within a length the more probable word first, words
// equally probable in ascending byte order, so the order is fixed by the
// words alone. compareOdds alone weighs words of different lengths.
bool moreProbable(const char* a, const char* b);
// The same order as a WordOrder, for a list that keeps the most probable words.
std::int32_t compareProbability(const char* a, const char* b);

// The same order for a list that keeps each word's odds beside it
// (ResultList::keyed), weighing every word once rather than at each comparison.
extern const KeyedOrder ProbabilityOrder;

// Most probable first, after keepWithinLimit.
void sortByProbability(ResultList& list);

} // namespace tessaro
