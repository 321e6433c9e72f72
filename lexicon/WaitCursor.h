#pragma once
// The wait cursor belongs to the window layer; the core only asks for it.
namespace tessaro {

using WaitCursorHook = void (*)(bool show);

// Installs the window layer's cursor; nullptr restores the hook that does nothing.
void setWaitCursorHook(WaitCursorHook hook);
void showWaitCursor(bool show);

} // namespace tessaro
