// Renders the main search window after a real search, the Word Judge after a
// verdict and the About window into PNG files, over the installed lexicons.
// The user's settings are left alone: a temporary settings folder is used.
#include "app/AboutWindow.h"
#include "app/Icons.h"
#include "app/Startup.h"
#include "app/WordJudgeWindow.h"
#include "lexicon/InstallFolder.h"
#include "lexicon/LexiconCatalogue.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdio>

using namespace tessaro;
using namespace tessaro::app;

namespace {

// Runs the event loop a few times so that layouts and repaints queued by the simulated commands
// are done before a window is grabbed.
void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

bool save(QWidget& window, const QDir& folder, const char* name)
{
    settle();
    QString path = folder.filePath(QLatin1String(name));
    // The window is rendered off its widget rather than read from the screen, and each written
    // path is printed on success.
    if (window.grab().save(path, "PNG")) {
        std::printf("%s\n", qPrintable(path));
        return true;
    }
    std::fprintf(stderr, "tessaro-screenshots: cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setWindowIcon(applicationIcon());
    QApplication::setQuitOnLastWindowClosed(false);
    if (argc != 2) {
        std::fprintf(stderr, "usage: tessaro-screenshots FOLDER\n");
        return 2;
    }
    QDir output(QString::fromLocal8Bit(argv[1]));

    QTemporaryDir scratch;
    // Every setting the program writes goes into the scratch folder, which QTemporaryDir removes
    // when it goes out of scope.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, scratch.path());
    // The socket path also lies in the scratch folder.
    ProgramFolders folders{installedShareFolder(), installedLexiconFolder(),
                           scratch.filePath(QStringLiteral("screenshots.socket"))};

    Program program(folders);
    // Any start other than Running ends the run with status 1.
    if (program.start() != Program::Start::Running) {
        std::fprintf(stderr, "tessaro-screenshots: no lexicon in %s\n", folders.lexicons.c_str());
        return 1;
    }
    Dialog& main = program.mainWindow()->dialog();

    // An anagram with a blank, the blank's letters in small capitals.
    auto* searchType = main.control<QComboBox>(main_window::SearchType);
    searchType->setCurrentIndex(1);
    // setCurrentIndex alone only changes the box, so the notification is passed to the window as a
    // user's choice would pass it.
    main.command(main_window::SearchType, Notification::SelectionChange);
    main.control<QCheckBox>(main_window::SmallCaps)->setChecked(true);
    main.command(main_window::SmallCaps, Notification::Clicked);
    main.control<QLineEdit>(main_window::Input)->setText(QStringLiteral("RETAIN?"));
    main.command(main_window::Search, Notification::Clicked);
    bool ok = save(main, output, "main-window.png");

    WordJudgeWindow judge(theLexicon(), judgedByText(theCatalogue()), &main);
    judge.dialog().control<QPlainTextEdit>(judge_window::Words)->setPlainText(QStringLiteral("QUIZ, JOKED\nZAX"));
    // Challenge makes the window judge the play, which shows a face and the verdict text.
    judge.dialog().command(judge_window::Challenge, Notification::Clicked);
    judge.dialog().show();
    // save comes first in the expression, so each window is still saved after an earlier one
    // failed.
    ok = save(judge.dialog(), output, "word-judge.png") && ok;
    judge.dialog().hide();

    AboutWindow about(theCatalogue(), &main);
    about.dialog().show();
    ok = save(about.dialog(), output, "about-window.png") && ok;
    about.dialog().hide();
    // Any failed save gives status 1.
    return ok ? 0 : 1;
}
