/*
 * Reads the word a list row stands for and adds checkable choices to a word list's actions. The
 * choices appear in whatever menu the list builds from those actions.
 */
#include "app/WordHooks.h"

#include <QAction>
#include <QListWidget>

namespace tessaro::app {

QString rowWord(const QListWidgetItem& item)
{
    QVariant word = item.data(WordRole);
    // A row never given a WordRole falls back to its visible text.
    return word.isValid() ? word.toString() : item.text();
}

QAction* addListChoice(QListWidget& list, const QString& text, const QKeySequence& key, bool checked,
                       std::function<void(bool on)> toggled)
{
    // The list is the action's parent, so the action is destroyed with it.
    auto* choice = new QAction(text, &list);
    choice->setCheckable(true);
    choice->setChecked(checked);
    choice->setShortcut(key);
    // The key works anywhere in the list's window, not only while the list has focus.
    choice->setShortcutContext(Qt::WindowShortcut);
    // The connection ends when the list is destroyed, since the list is its context object.
    QObject::connect(choice, &QAction::toggled, &list, std::move(toggled));
    list.addAction(choice);
    return choice;
}

QAction* addShowHooksItem(QListWidget& list, bool checked, std::function<void(bool on)> toggled)
{
    auto* separator = new QAction(&list);
    separator->setSeparator(true);
    list.addAction(separator);
    return addListChoice(list, QStringLiteral("Show hooks"), QKeySequence(Qt::CTRL | Qt::Key_H), checked,
                         std::move(toggled));
}

} // namespace tessaro::app
