#pragma once
// What each row of the word list shows and what it gives: a word with what
// the player asked to see beside it (its probability rank, its hooks, the
// side that alone holds it), or, in the alphagram view, one set of letters
// followed by its words. Copying and saving take the bare words in capitals,
// whatever the row shows beside them.
#include "lexicon/LexiconFile.h"
#include "results/ResultList.h"

#include <QByteArray>
#include <QString>
#include <Qt>

#include <vector>

class QFontMetrics;
class QListWidget;
class QListWidgetItem;

namespace tessaro {
struct SideLexicons;
}

namespace tessaro::app {

struct RowChoices {
    bool hooks = false;      // a word row shows its hooks; alphagram rows never do
    bool ranks = false;      // a row starts with its probability rank
    bool alphagrams = false; // one row per set of letters
    const SideLexicons* sides = nullptr; // marks the words of one side; none when null
};

struct ListRow {
    QString text; // "30 s CARE drstx", or "7 AEINRST ANESTRI NASTIER"
    QString word; // the word whose details the row opens: its own, or an alphagram row's first
    QString bare; // what Copy and Save List give of it: "CARE", or "AEINRST ANESTRI NASTIER"
    qsizetype rankLength = 0; // the rank at the row's start, in characters; 0 for none
    qsizetype wordStart = 0;  // where the word, or the alphagram, begins in text
    qsizetype wildEnd = 0;    // a lower-case letter from wordStart up to here is a wildcard's
};

// The rows of the list's words, in its order. An alphagram row's rank is
// that of its best-ranked word; its marks follow each word in brackets, so
// that they cannot be read as words of the row.
std::vector<ListRow> listRows(const Lexicon& lexicon, const ResultList& list, const RowChoices& choices);

// Where a row keeps what ListRow holds beside its text (WordRole, in
// WordHooks.h, holds its word).
constexpr int BareTextRole = Qt::UserRole + 1;
constexpr int RankLengthRole = Qt::UserRole + 2;
constexpr int WordStartRole = Qt::UserRole + 3;
constexpr int WildEndRole = Qt::UserRole + 4;

void setRow(QListWidgetItem& item, const ListRow& row);
// What a row gives to Copy and Save List: its bare text, else its word in capitals.
QString rowBareText(const QListWidgetItem& item);

// The list's rows line their ranks up, right-aligned, in a column of this
// many pixels, and the front hooks likewise behind them, so that the words
// stand one under another; the list holds the widths under these properties
// (0 or none: no column).
inline constexpr const char* RankColumnProperty = "rankColumn";
inline constexpr const char* FrontHooksColumnProperty = "frontHooksColumn";
struct RowColumns {
    int rank = 0;
    int frontHooks = 0;
};
// Counted in the widest digit and the widest hook letter, so no row is laid out.
RowColumns rowColumns(const QFontMetrics& metrics, const std::vector<ListRow>& rows);
// What a rank column leaves after it beside the row's own space, so that a
// rank never reads as part of its word.
int rankGap(const QFontMetrics& metrics);

// The one line that says what the marks mean.
QString sideMarksLegend();

// The list as a file: each row's bare text on a line of its own, as UTF-8.
QByteArray listFileBytes(const QListWidget& list);

} // namespace tessaro::app
