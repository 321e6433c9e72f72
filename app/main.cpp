// Pocket Tessaro: word search and word judging for tile-based crossword games.
#include "app/Icons.h"
#include "app/Startup.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pocket Tessaro"));
    QApplication::setApplicationVersion(QStringLiteral(TESSARO_VERSION));
    QApplication::setWindowIcon(tessaro::app::applicationIcon());
    // The program ends by its own quit message, not when a window closes.
    QApplication::setQuitOnLastWindowClosed(false);
    return tessaro::app::runProgram(tessaro::app::installedFolders());
}
