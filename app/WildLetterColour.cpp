/*
 * Paints word-list rows so that lower-case letters inside the word span, the ones a wildcard
 * supplied, take a second colour. It can also right-align the rank and front-hook fields to column
 * widths stored as properties on the list widget. RowFields reads the field boundaries from item
 * data roles and clamps them to the text. paint falls back to the default delegate when nothing
 * needs special drawing. Otherwise it draws the item without its text, then draws the fields and
 * colour runs left to right, advancing one shared x position.
 */
#include "app/WildLetterColour.h"

#include "app/ListRows.h"

#include <QApplication>
#include <QListWidget>
#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace tessaro::app {
namespace {

// Only ASCII lower case counts; lower-case hooks lie outside the word span, and isWildAt excludes
// them by position.
bool isWild(QChar c) { return c >= u'a' && c <= u'z'; }

// Where the row's fields are: its rank, its front hooks, and the letters that
// may be a wildcard's (the word's own, or an alphagram row's words). Hooks
// are lower case too, and drawn plain.
struct RowFields {
    qsizetype rankLength = 0;
    qsizetype wordStart = 0;
    qsizetype wildEnd = 0;

    RowFields(const QModelIndex& index, const QString& text)
    {
        QVariant start = index.data(WordStartRole);
        rankLength = index.data(RankLengthRole).toInt();
        wordStart = start.isValid() ? start.toInt() : 0;
        QVariant end = index.data(WildEndRole);
        // With no WildEndRole, the wild span runs to the end of the text.
        wildEnd = end.isValid() ? end.toInt() : text.size();
        rankLength = std::clamp<qsizetype>(rankLength, 0, text.size());
        wordStart = std::clamp<qsizetype>(wordStart, 0, text.size());
        // wildEnd is clamped to no less than wordStart, so the range given to any_of is never
        // reversed.
        wildEnd = std::clamp<qsizetype>(wildEnd, wordStart, text.size());
    }
    // A rank is followed by one separator character, so the hooks start one past it: a rank "12"
    // of length 2 gives frontStart 3.
    qsizetype frontStart() const { return rankLength > 0 ? rankLength + 1 : 0; }
    // True only when characters lie between the rank's separator and wordStart.
    bool hasFrontHooks() const { return wordStart > frontStart(); }
    bool isWildAt(const QString& text, qsizetype at) const { return at >= wordStart && at < wildEnd && isWild(text[at]); }
    bool hasWildLetter(const QString& text) const
    {
        return std::any_of(text.begin() + wordStart, text.begin() + wildEnd, isWild);
    }
};

// A missing widget or property gives 0, which turns alignment of that field off.
int columnOf(const QWidget* widget, const char* property) { return widget ? widget->property(property).toInt() : 0; }

} // namespace

void WildLetterDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    RowFields fields(index, opt.text);
    int rankColumn = columnOf(opt.widget, RankColumnProperty);
    int hooksColumn = columnOf(opt.widget, FrontHooksColumnProperty);
    bool rankAligned = fields.rankLength > 0 && rankColumn > 0;
    bool hooksAligned = fields.hasFrontHooks() && hooksColumn > 0;
    if (!rankAligned && !hooksAligned && !fields.hasWildLetter(opt.text)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    // Where the style would put the text, measured with the text in place.
    QRect textArea = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
    int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    textArea.adjust(margin, 0, -margin, 0);

    // The row's background, selection and focus frame, then the letters in runs.
    QString text = opt.text;
    // With the text cleared, drawControl paints only the background, selection and focus frame;
    // otherwise the letters would be drawn twice.
    opt.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    bool selected = opt.state & QStyle::State_Selected;
    QPalette::ColorGroup group = (opt.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    QColor plain = opt.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
    // The wild colours are fixed rather than taken from the palette, with a lighter one against
    // the selection.
    QColor wild = selected ? SelectedWildLetterColour : WildLetterColour;

    painter->save();
    painter->setFont(opt.font);
    painter->setPen(plain);
    int x = textArea.left();
    qsizetype first = 0;
    auto rightAligned = [&](const QString& field, int width) {
        QRect area(x, textArea.top(), width, textArea.height());
        painter->drawText(area, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, field);
        x += width;
    };
    // The ranks end at their column, and the front hooks at theirs, so the
    // words stand one under another.
    if (rankAligned) {
        rightAligned(text.left(fields.rankLength), rankColumn);
        x += rankGap(opt.fontMetrics);
        // first moves past the rank, so the rank's separator is drawn by the run loop unless hooks
        // follow.
        first = fields.rankLength;
    }
    if (hooksAligned) {
        if (first > 0)
            x += opt.fontMetrics.horizontalAdvance(QLatin1Char(' '));
        // The hooks run from frontStart to just before the character preceding wordStart: with
        // rank length 2 and wordStart 6, frontStart is 3 and the hooks are text[3] and text[4].
        rightAligned(text.mid(fields.frontStart(), fields.wordStart - 1 - fields.frontStart()), hooksColumn);
        // Drawing resumes at the separator before the word, so that space is drawn as a plain run.
        first = fields.wordStart - 1;
    }
    for (qsizetype start = first; start < text.size();) {
        bool runIsWild = fields.isWildAt(text, start);
        qsizetype end = start;
        // Consecutive characters of the same kind form one run, so "ANIlEST" is drawn as ANI, l,
        // EST with two colour changes.
        while (end < text.size() && fields.isWildAt(text, end) == runIsWild)
            ++end;
        QString run = text.mid(start, end - start);
        painter->setPen(runIsWild ? wild : plain);
        // Each run may use the rest of the text area's width; x then advances by the run's
        // measured width, not by the rectangle.
        QRect area(x, textArea.top(), textArea.right() - x + 1, textArea.height());
        painter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, run);
        x += opt.fontMetrics.horizontalAdvance(run);
        start = end;
    }
    painter->restore();
}

void colourWildLetters(QListWidget& list) { list.setItemDelegate(new WildLetterDelegate(&list)); }

} // namespace tessaro::app
