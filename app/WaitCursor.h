#pragma once
// The wait cursor over the whole program, also handed to the lexicon catalogue.
namespace tessaro::app {

void setWaitCursor(bool show);
// Makes the core's wait-cursor requests show this cursor.
void installWaitCursor();

} // namespace tessaro::app
