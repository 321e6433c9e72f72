#pragma once
// The program's message loop and its quit message.
namespace tessaro::app {

// Asks the loop to end with this exit code. A quit posted before the loop
// starts ends it as soon as it starts.
void postQuitMessage(int exitCode);
bool quitPosted();
// Forgets a quit message that no loop has taken.
void discardQuitMessage();
// Runs until the quit message; answers its exit code.
int runMessageLoop();

} // namespace tessaro::app
