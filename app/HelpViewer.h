#pragma once
// The program's own help viewer: a window of its own beside the others, showing
// one of the help pages installed in the share folder. Opening it never waits,
// and a page that cannot be read is not reported.
#include <QPointer>
#include <QString>
#include <QTextBrowser>

namespace tessaro::app {

constexpr const char* SearchHelpFile = "WordSearch.htp";
constexpr const char* JudgeHelpFile = "WordJudge.htp";

// Where the help pages are installed.
void setHelpFolder(const QString& folder);
// Shows the page `fileName` of the help folder in the viewer, opening the
// viewer or bringing it forward.
void openHelp(const QString& fileName);
// The viewer window, or nullptr while none is open.
QTextBrowser* helpViewer();
// Closes the viewer; the program does this as it ends.
void closeHelp();

} // namespace tessaro::app
