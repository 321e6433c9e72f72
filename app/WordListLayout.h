#pragma once
// How the main window's word list lays out its words: in columns that read
// across, as many as the list is wide enough for, re-flowed as it changes
// size; in a type size of the player's choosing; and, on a window wide
// enough for both, with a word's details beside it.
#include "app/DialogBuilder.h"

#include <QFont>
#include <QRect>

class QFontMetrics;
class QListWidget;

namespace tessaro::app {

// The list's words in rows reading across, a column as wide as its widest
// word, then down: the arrow keys move across a row and then on to the next.
void flowInColumns(QListWidget& list);
// Columns while a row of `rowWidth` fits the list's width; while it does
// not (an alphagram row of many words, a long word in large type), one
// column that scrolls across to the end of its longest row, so that no row
// is cut short.
void fitColumns(QListWidget& list, int rowWidth);
// What stands between two columns beside each word's own margins: a word
// never runs into the next one, on the screen or in a screen reader's text.
int columnGap(const QFontMetrics& metrics);

// The type size in steps from the window's own: each step a tenth of it
// larger or smaller, from 70 % to 200 %.
constexpr int SmallestListTypeStep = -3;
constexpr int LargestListTypeStep = 10;
constexpr int ListTypeStepPercent = 10;
// A stored step past the ends is taken as the nearest end.
int listTypeStep(int stored);
// The window's own font at the step's size.
QFont listTypeFont(const QFont& windowFont, int step);

// The details beside the list once the room the list has, without them, is
// this many dialog units wide: about 70 average characters, room for a few
// columns of words and a readable width of definitions.
constexpr int DetailsPaneThresholdUnits = 280;
// The pane takes this share of that room, at least and at most so many units.
constexpr int DetailsPanePercent = 40;
constexpr int DetailsPaneLeastUnits = 112;
constexpr int DetailsPaneMostUnits = 240;
// Between the list and the pane.
constexpr int DetailsPaneGapUnits = 4;

struct ListAndDetails {
    QRect list;
    QRect details; // empty: no pane, the list takes all its room
};
// The list's room split between the list and the pane, or left whole when
// it is narrower than the threshold.
ListAndDetails splitForDetails(const QRect& room, const DialogUnits& units);

} // namespace tessaro::app
