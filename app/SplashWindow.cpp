#include "app/SplashWindow.h"

#include <QCoreApplication>

namespace tessaro::app {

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
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    window.repaint();
}

} // namespace tessaro::app
