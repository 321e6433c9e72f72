// Pocket Tessaro: word search and word judging for tile-based crossword games.
#include "app/Icons.h"
#include "app/NoDisplay.h"
#include "app/Startup.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    using namespace tessaro::app;
    if (!displayNamed(argc, argv)) {
        std::fprintf(stderr, "%s\n", MsgNoDisplay);
        return NoDisplayExitCode;
    }
    beginConnecting();
    QApplication application(argc, argv);
    endConnecting();

    QApplication::setApplicationName(QStringLiteral("Pocket Tessaro"));
    QApplication::setApplicationVersion(QStringLiteral(TESSARO_VERSION));
    // Lets a desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.tessaro"));
    QApplication::setWindowIcon(applicationIcon());
    // The program ends by its own quit message, not when a window closes.
    QApplication::setQuitOnLastWindowClosed(false);
    return runProgram(installedFolders());
}
