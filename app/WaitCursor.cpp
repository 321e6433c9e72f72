/*
 * Pushes a wait override cursor to show it and pops one to hide it, only if one is set;
 * installWaitCursor routes the core's hook here.
 */
#include "app/WaitCursor.h"

#include "lexicon/WaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace tessaro::app {

void setWaitCursor(bool show)
{
    if (show)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else if (QGuiApplication::overrideCursor() != nullptr)
        QGuiApplication::restoreOverrideCursor();
}

void installWaitCursor() { tessaro::setWaitCursorHook(&setWaitCursor); }

} // namespace tessaro::app
