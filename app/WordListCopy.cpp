#include "app/WordListCopy.h"

#include "app/ListRows.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QMenu>

namespace tessaro::app {
namespace {

void copyRows(const QListWidget& list, bool selectedOnly)
{
    QStringList words;
    for (int row = 0; row < list.count(); ++row) {
        const QListWidgetItem* item = list.item(row);
        if (!selectedOnly || item->isSelected())
            words << rowBareText(*item); // the words alone, not what the row shows beside them
    }
    if (!words.isEmpty())
        QApplication::clipboard()->setText(words.join(QLatin1Char('\n')));
}

} // namespace

void copySelectedWords(const QListWidget& list) { copyRows(list, true); }

void copyAllWords(const QListWidget& list) { copyRows(list, false); }

void attachWordCopying(QListWidget& list)
{
    auto* copy = new QAction(QStringLiteral("Copy"), &list);
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetShortcut);
    QObject::connect(copy, &QAction::triggered, &list, [&list] { copySelectedWords(list); });
    list.addAction(copy);

    auto* copyAll = new QAction(QStringLiteral("Copy All"), &list);
    QObject::connect(copyAll, &QAction::triggered, &list, [&list] { copyAllWords(list); });
    list.addAction(copyAll);

    // The menu offers only what there is to copy at the moment it opens, beside
    // whatever else the list's actions offer.
    list.setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(&list, &QWidget::customContextMenuRequested, &list, [&list, copy, copyAll](const QPoint& at) {
        copy->setEnabled(list.selectionModel()->hasSelection());
        copyAll->setEnabled(list.count() > 0);
        QMenu::exec(list.actions(), list.viewport()->mapToGlobal(at), nullptr, &list);
        copy->setEnabled(true); // the copy key stays live; with nothing selected it copies nothing
    });
}

} // namespace tessaro::app
