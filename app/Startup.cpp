/*
 * Runs the program's lifetime. A single-instance claim decides whether this copy goes on; if it
 * does, the splash window is painted before the settings are read and the lexicon loads. On
 * success the main window is built and the message loop runs, and the settings and window geometry
 * are written afterwards. A request from a later start raises whichever window topWindow picks,
 * through the handler set in the constructor. The user's own list is tried before the stored kind,
 * and a failed load shows two stop messages naming the folders searched.
 */
#include "app/Startup.h"

#include "app/HelpViewer.h"
#include "app/MessageBox.h"
#include "app/MessageLoop.h"
#include "app/OwnLexicons.h"
#include "app/Settings.h"
#include "app/SplashWindow.h"
#include "app/WaitCursor.h"
#include "app/WordDetails.h"
#include "lexicon/InstallFolder.h"
#include "lexicon/LexiconCatalogue.h"

#include <QDir>

namespace tessaro::app {
namespace {

// The list of the user's own chosen last, when it is still there and loads;
// otherwise it is no longer the choice, and the stored kind is loaded as on
// any start.
bool loadOwnListAtStartup(LexiconCatalogue& catalogue, Lexicon& lexicon, Settings& settings)
{
    if (settings.ownList.empty())
        return false;
    // Only the list whose file matches the stored choice is read; its error message is dropped
    // because the stored kind is loaded instead.
    for (const OwnList& list : findOwnLists(catalogue)) {
        if (list.file != settings.ownList)
            continue;
        Message ignored;
        if (readLexiconFile(lexicon, ownListPath(catalogue, list.file), ignored)) {
            // The catalogue records no built-in kind as loaded, since the lexicon now holds the
            // user's own list.
            catalogue.loadedKind = NoKind;
            return true;
        }
    }
    // Reached when no list matches or the matching one fails to read: the choice is forgotten, so
    // the settings written at the end no longer name it.
    settings.ownList.clear();
    return false;
}

} // namespace

QString searchedFoldersText(const LexiconCatalogue& catalogue)
{
    // Each file is looked for in the user's own folder first, then in the installed one.
    QStringList folders;
    if (!catalogue.userFolder.empty())
        folders << QDir(QString::fromStdString(catalogue.userFolder)).absolutePath();
    folders << QDir(QString::fromStdString(catalogue.folder)).absolutePath();
    return QStringLiteral("Lexicon files were looked for in:\n") + folders.join(QLatin1Char('\n'));
}

ProgramFolders installedFolders()
{
    return {installedShareFolder(), installedLexiconFolder(), SingleInstance::defaultName()};
}

Program::Program(ProgramFolders folders) : folders_(std::move(folders)), instance_(folders_.instanceName)
{
    // Set before start claims the instance, so a request that arrives while the splash waits or
    // the lexicon loads already finds a handler.
    instance_.setRaiseHandler([this] { raiseTopWindow(); });
    installWaitCursor();
}

Program::~Program()
{
    closeHelp();
    main_.reset();
    splash_.reset();
}

Program::Start Program::start()
{
    if (instance_.claim() == SingleInstance::Role::Second)
        return Start::AlreadyRunning;

    discardQuitMessage();
    setHelpFolder(QString::fromStdString(folders_.share));
    setDefinitionFolder(folders_.share + "/Definitions");
    splash_ = createSplashWindow(splash_window::Template);
    if (splash_ != nullptr)
        paintNow(*splash_);

    Settings& settings = theSettings();
    readSettings(settings);

    Message message;
    LexiconCatalogue& catalogue = theCatalogue();
    catalogue.folder = folders_.lexicons;
    discoverLexicons(catalogue);
    // The || short-circuits: the stored kind is loaded only when no own list was loaded.
    bool loaded = loadOwnListAtStartup(catalogue, theLexicon(), settings)
                  || loadAtStartup(catalogue, theLexicon(), settings.dictionary, message);
    // The splash goes before any message box or the main window appears.
    splash_.reset();

    if (!loaded) {
        // The fixed texts name the pocket's folder; the details name this machine's.
        QString searched = searchedFoldersText(catalogue);
        messageBox(nullptr, QString::fromLatin1(message.text), MessageIcon::Stop, searched);
        messageBox(nullptr, QStringLiteral("Failed to load the lexicon.\nQuitting."), MessageIcon::Stop, searched);
        return Start::LoadFailed;
    }

    main_ = std::make_unique<MainWindow>(settings, catalogue, theLexicon(), readWindowGeometry());
    main_->dialog().setWindowTitle(QStringLiteral("Pocket Tessaro"));
    return Start::Running;
}

int Program::run()
{
    int exitCode = runMessageLoop();
    writeSettings(theSettings());
    // Geometry is written only when a main window was built.
    if (main_ != nullptr)
        writeWindowGeometry(main_->dialog().saveGeometry());
    return exitCode;
}

QWidget* Program::topWindow()
{
    if (main_ != nullptr)
        return main_->loadingWindow() != nullptr ? main_->loadingWindow() : &main_->dialog();
    return splash_.get();
}

void Program::raiseTopWindow()
{
    QWidget* window = topWindow();
    if (window == nullptr)
        return;
    // A minimised window is restored first, since raising it alone would leave it minimised.
    if (window->isMinimized())
        window->showNormal();
    window->raise();
    window->activateWindow();
}

int runProgram(const ProgramFolders& folders)
{
    Program program(folders);
    // AlreadyRunning and LoadFailed both end with exit code 0.
    if (program.start() != Program::Start::Running)
        return 0;
    return program.run();
}

} // namespace tessaro::app
