#pragma once
// The splash window of start-up (template 104) and the "Loading lexicon..."
// window of a dictionary switch (template 107), which share one procedure.
#include "app/DialogBuilder.h"

#include <memory>

namespace tessaro::app {

// The close command ends the window; other commands do nothing.
bool splashProcedure(Dialog& dialog, int id, Notification notification);

// Creates the window, visible, with no parent.
std::unique_ptr<Dialog> createSplashWindow(int templateId);

// Paints the window before the caller blocks on a load, once the window system
// has put it on the screen (or after a short wait for a window manager that
// never does). User input waits; a request from a later start that arrives
// meanwhile is answered.
void paintNow(Dialog& window);

} // namespace tessaro::app
