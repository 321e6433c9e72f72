#include "app/HelpViewer.h"

#include "app/Icons.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QFileInfo>
#include <QKeySequence>
#include <QShortcut>
#include <QUrl>

#include <algorithm>

namespace tessaro::app {
namespace {

constexpr int HelpWidth = 520;
constexpr int HelpHeight = 600;
constexpr int NarrowestHelpWidth = 300;

QString& helpFolder()
{
    static QString folder;
    return folder;
}

QPointer<QTextBrowser>& viewer()
{
    static QPointer<QTextBrowser> window;
    return window;
}

QTextBrowser* makeViewer()
{
    auto* browser = new QTextBrowser;
    browser->setAttribute(Qt::WA_DeleteOnClose);
    browser->setWindowTitle(QStringLiteral("Pocket Tessaro Help"));
    browser->setWindowIcon(applicationIcon());
    browser->setOpenExternalLinks(true);
    browser->resize(HelpWidth, HelpHeight);
    // Pages name each other by their bare file names.
    browser->setSearchPaths({helpFolder()});
    new QShortcut(QKeySequence(Qt::Key_Escape), browser, browser, &QWidget::close);
    return browser;
}

// Wholly on the screen, beside the window it was asked from, on the side with
// more room, so that it covers none of its buttons; narrower there if need
// be, down to a width that still reads, else over the window's far side.
void placeBeside(QWidget& help, const QWidget* window)
{
    const QScreen* screen = window ? window->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    QRect room = screen->availableGeometry();
    // The window manager's frame, as the window it opens beside has it.
    QSize frame = window ? window->frameGeometry().size() - window->size() : QSize();
    QSize outer(std::min(HelpWidth + frame.width(), room.width()), std::min(HelpHeight + frame.height(), room.height()));
    QPoint place = room.topLeft();
    if (window) {
        QRect beside = window->frameGeometry();
        int right = room.right() - beside.right();
        int left = beside.left() - room.left();
        int side = std::max(left, right);
        if (side >= NarrowestHelpWidth + frame.width()) {
            outer.setWidth(std::min(outer.width(), side));
            place = QPoint(right >= left ? beside.right() + 1 : beside.left() - outer.width(), beside.top());
        } else {
            place = QPoint(room.right() + 1 - outer.width(), beside.top());
        }
    }
    place.setY(std::clamp(place.y(), room.top(), room.bottom() + 1 - outer.height()));
    place.setX(std::clamp(place.x(), room.left(), room.right() + 1 - outer.width()));
    help.resize(outer - frame);
    help.move(place);
}

} // namespace

void setHelpFolder(const QString& folder) { helpFolder() = folder; }

void openHelp(const QString& fileName)
{
    QString path = QDir(helpFolder()).filePath(fileName);
    if (!QFileInfo(path).isReadable())
        return;
    if (viewer().isNull())
        viewer() = makeViewer();
    viewer()->setSource(QUrl::fromLocalFile(path), QTextDocument::HtmlResource);
    if (!viewer()->isVisible())
        placeBeside(*viewer(), QApplication::activeWindow());
    viewer()->show();
    viewer()->raise();
    viewer()->activateWindow();
}

QTextBrowser* helpViewer() { return viewer().data(); }

void closeHelp()
{
    if (!viewer().isNull())
        delete viewer().data();
}

} // namespace tessaro::app
