#pragma once
// The choices of how the word list shows its words, offered in its context
// menu: "Show hooks" shows each word with the letters that can be put before
// and after it, as "s CARE drstx"; the others are checkable items of the same
// kind.
#include <QKeySequence>
#include <QString>
#include <Qt>

#include <functional>

class QAction;
class QListWidget;
class QListWidgetItem;

namespace tessaro::app {

// Each row keeps its word under this role, whatever its text shows: the word
// details and the colouring of wild letters read it there.
constexpr int WordRole = Qt::UserRole;

// The row's word: its WordRole, else its text.
QString rowWord(const QListWidgetItem& item);

// Adds a checkable item to the list's actions (which its context menu
// offers), working by its key anywhere in the list's window; toggled is
// called with the new state.
QAction* addListChoice(QListWidget& list, const QString& text, const QKeySequence& key, bool checked,
                       std::function<void(bool on)> toggled);

// "Show hooks", with Ctrl+H, after a separator.
QAction* addShowHooksItem(QListWidget& list, bool checked, std::function<void(bool on)> toggled);

} // namespace tessaro::app
