/*
 * Forwards wait-cursor requests to one installed hook, doing nothing while none is set.
 */
#include "lexicon/WaitCursor.h"

namespace tessaro {
namespace {
WaitCursorHook currentHook = nullptr;
}

void setWaitCursorHook(WaitCursorHook hook) { currentHook = hook; }

void showWaitCursor(bool show)
{
    if (currentHook != nullptr)
        currentHook(show);
}

} // namespace tessaro
