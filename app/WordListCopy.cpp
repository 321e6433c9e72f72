#include "app/WordListCopy.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QItemSelectionModel>
#include <QListWidget>

namespace tessaro::app {
namespace {

void copyRows(const QListWidget& list, bool selectedOnly)
{
    QStringList words;
    for (int row = 0; row < list.count(); ++row) {
        const QListWidgetItem* item = list.item(row);
        if (!selectedOnly || item->isSelected())
            words << item->text();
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

    auto* copyAll = new QAction(QStringLiteral("Copy All"), &list);
    QObject::connect(copyAll, &QAction::triggered, &list, [&list] { copyAllWords(list); });

    // "Copy" offers itself only when there is something selected to copy.
    auto enable = [&list, copy, copyAll] {
        copy->setEnabled(list.selectionModel()->hasSelection());
        copyAll->setEnabled(list.count() > 0);
    };
    QObject::connect(&list, &QListWidget::itemSelectionChanged, &list, enable);
    QObject::connect(list.model(), &QAbstractItemModel::rowsInserted, &list, enable);
    QObject::connect(list.model(), &QAbstractItemModel::modelReset, &list, enable);
    enable();

    list.addAction(copy);
    list.addAction(copyAll);
    list.setContextMenuPolicy(Qt::ActionsContextMenu);
}

} // namespace tessaro::app
