#include "app/MessageLoop.h"

#include <QCoreApplication>

namespace tessaro::app {
namespace {

bool posted = false;
int postedCode = 0;

} // namespace

void postQuitMessage(int exitCode)
{
    posted = true;
    postedCode = exitCode;
    QCoreApplication::exit(exitCode);
}

bool quitPosted() { return posted; }

void discardQuitMessage() { posted = false; }

int runMessageLoop()
{
    // Qt drops an exit request made while no loop runs, so a quit posted
    // earlier is answered here.
    int code = posted ? postedCode : QCoreApplication::exec();
    posted = false;
    return code;
}

} // namespace tessaro::app
