#include "app/WildLetterColour.h"

#include "app/WordHooks.h"

#include <QApplication>
#include <QListWidget>
#include <QPainter>
#include <QStyle>

namespace tessaro::app {
namespace {

bool isWild(QChar c) { return c >= u'a' && c <= u'z'; }

// Only the word's own lower-case letters are wild: the hooks beside it are
// lower case too, and drawn plain.
bool hasWildLetter(const QString& text, WordSpan span)
{
    return std::any_of(text.begin() + span.start, text.begin() + span.start + span.length, isWild);
}

bool isWildAt(const QString& text, WordSpan span, qsizetype at)
{
    return at >= span.start && at < span.start + span.length && isWild(text[at]);
}

} // namespace

void WildLetterDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    WordSpan span = wordSpan(opt.text, index.data(WordRole).toString());
    int column = opt.widget ? opt.widget->property(FrontHooksColumnProperty).toInt() : 0;
    bool aligned = span.start > 0 && column > 0;
    if (!aligned && !hasWildLetter(opt.text, span)) {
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
    opt.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    bool selected = opt.state & QStyle::State_Selected;
    QPalette::ColorGroup group = (opt.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    QColor plain = opt.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
    QColor wild = selected ? SelectedWildLetterColour : WildLetterColour;

    painter->save();
    painter->setFont(opt.font);
    int x = textArea.left();
    qsizetype first = 0;
    if (aligned) {
        // The front hooks end at the column, so the words stand one under another.
        QRect front(x, textArea.top(), column, textArea.height());
        painter->setPen(plain);
        painter->drawText(front, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, text.left(span.start - 1));
        x += column;
        first = span.start - 1;
    }
    for (qsizetype start = first; start < text.size();) {
        bool runIsWild = isWildAt(text, span, start);
        qsizetype end = start;
        while (end < text.size() && isWildAt(text, span, end) == runIsWild)
            ++end;
        QString run = text.mid(start, end - start);
        painter->setPen(runIsWild ? wild : plain);
        QRect area(x, textArea.top(), textArea.right() - x + 1, textArea.height());
        painter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, run);
        x += opt.fontMetrics.horizontalAdvance(run);
        start = end;
    }
    painter->restore();
}

void colourWildLetters(QListWidget& list) { list.setItemDelegate(new WildLetterDelegate(&list)); }

} // namespace tessaro::app
