/*
 * Shows the platform's on-screen keyboard on request, and hides it only when the input method
 * reports it visible.
 */
#include "app/SoftInputPanel.h"

#include <QGuiApplication>
#include <QInputMethod>

namespace tessaro::app {

void showSoftInputPanel() { QGuiApplication::inputMethod()->show(); }

void hideSoftInputPanelIfShown()
{
    QInputMethod* panel = QGuiApplication::inputMethod();
    if (panel->isVisible())
        panel->hide();
}

} // namespace tessaro::app
