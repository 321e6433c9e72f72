// Pocket Tessaro: word search and word judging for tile-based crossword games.
#include "app/Icons.h"
#include "app/NoDisplay.h"
#include "app/Startup.h"
#include "lexicon/LexiconCacheFolder.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

namespace {
// How often the window writes what it has learnt of its lexicon: rarely
// enough to cost nothing, soon enough that a run ended by the desktop's
// logout has kept most of it.
constexpr int CacheWriteIntervalMs = 5000;
}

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
    // A lexicon seen before skips its check and its tables. The window keeps
    // its lexicon for hours and works tables out as searches first need
    // them; what is new is written now and then, and at the end.
    tessaro::LexiconCacheFolder cache(tessaro::userCacheFolder());
    tessaro::setLexiconCache(&cache);
    QTimer writeCache;
    QObject::connect(&writeCache, &QTimer::timeout, [&cache] { cache.flush(); });
    writeCache.start(CacheWriteIntervalMs);
    int status = runProgram(installedFolders());
    tessaro::setLexiconCache(nullptr);
    return status;
}
