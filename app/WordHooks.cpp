#include "app/WordHooks.h"

#include "app/TextConversion.h"
#include "study/Hooks.h"

#include <QAction>
#include <QFontMetrics>
#include <QKeySequence>
#include <QListWidget>

#include <algorithm>

namespace tessaro::app {

QString rowWord(const QListWidgetItem& item)
{
    QVariant word = item.data(WordRole);
    return word.isValid() ? word.toString() : item.text();
}

QString rowText(const Lexicon& lexicon, const QString& word, bool hooks)
{
    if (!hooks)
        return word;
    return QString::fromLatin1(hookedLine(lexicon, toEightBit(word).c_str()).c_str());
}

WordSpan wordSpan(const QString& text, const QString& word)
{
    // A hooked row is "front WORD back"; the word is never the one with a space.
    if (text == word || word.isEmpty())
        return {0, text.size()};
    qsizetype first = text.indexOf(QLatin1Char(' '));
    qsizetype last = text.lastIndexOf(QLatin1Char(' '));
    if (first < 0 || last <= first)
        return {0, text.size()};
    return {first + 1, last - first - 1};
}

int frontHooksColumn(const QFontMetrics& metrics, const QStringList& texts)
{
    qsizetype longest = 0;
    for (const QString& text : texts)
        longest = std::max(longest, text.indexOf(QLatin1Char(' ')));
    if (longest <= 0)
        return 0;
    int widestLetter = metrics.horizontalAdvance(QLatin1Char('-'));
    for (char c = 'a'; c <= 'z'; ++c)
        widestLetter = std::max(widestLetter, metrics.horizontalAdvance(QLatin1Char(c)));
    return int(longest) * widestLetter;
}

QAction* addShowHooksItem(QListWidget& list, bool checked, std::function<void(bool on)> toggled)
{
    auto* separator = new QAction(&list);
    separator->setSeparator(true);
    list.addAction(separator);

    auto* show = new QAction(QStringLiteral("Show hooks"), &list);
    show->setCheckable(true);
    show->setChecked(checked);
    show->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    show->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(show, &QAction::toggled, &list, std::move(toggled));
    list.addAction(show);
    return show;
}

} // namespace tessaro::app
