#pragma once
// The word list's rows with the letters a wildcard supplied (the lower-case
// "small caps") in a second colour: in many screen faces a lower-case l is a
// bare stroke like a capital I, and ANIlEST must not read as ANIIEST.
#include <QColor>
#include <QStyledItemDelegate>

class QListWidget;

namespace tessaro::app {

// On the list's light background, and on its selection's dark one.
inline const QColor WildLetterColour(0xb0, 0x4a, 0x00);
inline const QColor SelectedWildLetterColour(0xff, 0xb7, 0x7a);

class WildLetterDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// The list paints its rows through a WildLetterDelegate that it owns.
void colourWildLetters(QListWidget& list);

} // namespace tessaro::app
