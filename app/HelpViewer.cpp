#include "app/HelpViewer.h"

#include "app/Icons.h"

#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QShortcut>
#include <QUrl>

namespace tessaro::app {
namespace {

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
    browser->resize(520, 600);
    // Pages name each other by their bare file names.
    browser->setSearchPaths({helpFolder()});
    new QShortcut(QKeySequence(Qt::Key_Escape), browser, browser, &QWidget::close);
    return browser;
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
