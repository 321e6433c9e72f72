#include "app/SplashWindow.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

namespace tessaro::app {
namespace {

// How long a window manager may take to map the window before the load goes
// ahead anyway; the wait ends as soon as the window is on the screen.
constexpr int MapWaitMilliseconds = 2000;
constexpr int EventSliceMilliseconds = 10;

} // namespace

bool splashProcedure(Dialog& dialog, int id, Notification notification)
{
    if (notification == Notification::Initialise)
        return false;
    if (id == CancelCommand)
        dialog.endDialog(0);
    return true;
}

std::unique_ptr<Dialog> createSplashWindow(int templateId)
{
    std::unique_ptr<Dialog> window = createDialog(templateId, nullptr, splashProcedure);
    if (window != nullptr)
        window->setDialogKeys(false);
    return window;
}

void paintNow(Dialog& window)
{
    // Under a window manager the window reaches the screen some time after it
    // is shown, and what is painted before that is lost; the load that follows
    // lets nothing be painted later. So wait until the window is mapped.
    QDeadlineTimer deadline(MapWaitMilliseconds);
    QTimer wake; // so that the wait for events looks at the clock now and then
    wake.start(EventSliceMilliseconds);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    while (!window.testAttribute(Qt::WA_Mapped) && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    window.repaint();
}

} // namespace tessaro::app
