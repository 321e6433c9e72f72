#pragma once
// The program from start to end: one copy per user, the splash window while
// the lexicon loads, the settings, the main search window and its loop, and
// the settings written back at the end.
#include "app/DialogBuilder.h"
#include "app/MainWindow.h"
#include "app/SingleInstance.h"

#include <QString>

#include <memory>
#include <string>

namespace tessaro::app {

struct ProgramFolders {
    std::string share;    // the help pages
    std::string lexicons; // the lexicon files
    QString instanceName; // the single-instance socket
};

// The folders where the catalogue looks for the lexicon files, one a line
// after a heading: what a failed start names as the place searched.
QString searchedFoldersText(const LexiconCatalogue& catalogue);

// Beside the running program: ../share/tessaro and its Lexicons folder, and
// the user's own socket.
ProgramFolders installedFolders();

class Program {
public:
    enum class Start {
        Running,        // the main search window is up
        AlreadyRunning, // another copy was asked to come forward; nothing was read or written
        LoadFailed,     // no lexicon could be loaded; both messages were shown
    };

    explicit Program(ProgramFolders folders);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Everything before the message loop.
    Start start();
    // The message loop, then the settings are written; answers the exit code.
    int run();

    MainWindow* mainWindow() { return main_.get(); }
    // What a later start brings to the front: the loading window during a
    // dictionary switch, else the main window, else the splash window.
    QWidget* topWindow();

private:
    void raiseTopWindow();

    ProgramFolders folders_;
    SingleInstance instance_;
    std::unique_ptr<Dialog> splash_;
    std::unique_ptr<MainWindow> main_;
};

// The main function's work: answers the exit code.
int runProgram(const ProgramFolders& folders);

} // namespace tessaro::app
