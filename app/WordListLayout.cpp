#include "app/WordListLayout.h"

#include <QFontMetrics>
#include <QListWidget>
#include <QStyle>

#include <algorithm>

namespace tessaro::app {

void flowInColumns(QListWidget& list)
{
    list.setViewMode(QListView::ListMode);
    list.setFlow(QListView::LeftToRight);
    list.setWrapping(true);
    // A list made wider or narrower lays its columns out anew.
    list.setResizeMode(QListView::Adjust);
    list.setMovement(QListView::Static);
    // Every word has the size of the widest: the list lays out one, not each of 4000.
    list.setUniformItemSizes(true);
}

void fitColumns(QListWidget& list, int rowWidth)
{
    // The width rows have beside a vertical scroll bar, which a long list shows.
    int room = list.width() - 2 * list.frameWidth()
               - list.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &list);
    bool columns = rowWidth <= room;
    if (list.isWrapping() == columns)
        return;
    list.setFlow(columns ? QListView::LeftToRight : QListView::TopToBottom);
    list.setWrapping(columns);
}

int columnGap(const QFontMetrics& metrics) { return metrics.horizontalAdvance(QLatin1Char('M')); }

int listTypeStep(int stored) { return std::clamp(stored, SmallestListTypeStep, LargestListTypeStep); }

QFont listTypeFont(const QFont& windowFont, int step)
{
    QFont font = windowFont;
    font.setPointSizeF(windowFont.pointSizeF() * (100 + ListTypeStepPercent * listTypeStep(step)) / 100.0);
    return font;
}

ListAndDetails splitForDetails(const QRect& room, const DialogUnits& units)
{
    if (room.width() < units.x(DetailsPaneThresholdUnits))
        return {room, QRect()};
    int pane = std::clamp(room.width() * DetailsPanePercent / 100, units.x(DetailsPaneLeastUnits),
                          units.x(DetailsPaneMostUnits));
    int gap = units.x(DetailsPaneGapUnits);
    QRect list(room.topLeft(), QSize(room.width() - pane - gap, room.height()));
    QRect details(QPoint(room.right() - pane + 1, room.top()), QSize(pane, room.height()));
    return {list, details};
}

} // namespace tessaro::app
