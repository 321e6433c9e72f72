#pragma once
// The "Show hooks" option of the word list: each row shows its word with the
// letters that can be put before and after it, as "s CARE dlrsx".
#include "lexicon/LexiconFile.h"

#include <QString>
#include <Qt>

#include <functional>

class QAction;
class QFontMetrics;
class QListWidget;
class QListWidgetItem;

namespace tessaro::app {

// Each row keeps its bare word under this role, whatever its text shows:
// copying, the word details and the colouring of wild letters read it there.
constexpr int WordRole = Qt::UserRole;

// The row's word: its WordRole, else its text.
QString rowWord(const QListWidgetItem& item);

// The text a row shows for word: the word itself, or with hooks the word with
// its front hooks before it and its back hooks after it ("-" for none).
QString rowText(const Lexicon& lexicon, const QString& word, bool hooks);

// Where the word stands in a row's text: all of it, or the middle field of a
// hooked row.
struct WordSpan {
    qsizetype start = 0;
    qsizetype length = 0;
};
WordSpan wordSpan(const QString& text, const QString& word);

// A list showing hooks holds, under this property, the width in pixels that
// its rows give the front hooks, right-aligned, so that the words line up; 0
// or none when the rows show bare words.
inline constexpr const char* FrontHooksColumnProperty = "frontHooksColumn";
// A width that holds the front hooks of every text of a hooked row, in the
// font of metrics; 0 when no text has any. Counted in the widest letter, so
// no text is laid out.
int frontHooksColumn(const QFontMetrics& metrics, const QStringList& texts);

// Adds the checkable "Show hooks" item to the list's actions (which its context
// menu offers), with Ctrl+H anywhere in the list's window; toggled is called
// with the new state.
QAction* addShowHooksItem(QListWidget& list, bool checked, std::function<void(bool on)> toggled);

} // namespace tessaro::app
