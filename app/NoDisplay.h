#pragma once
// Started where no window system can be reached, the program says so in one
// line and ends, rather than letting the toolkit abort.
namespace tessaro::app {

inline constexpr const char* MsgNoDisplay =
    "tessaro: no display to show its windows on; the command-line tool tessaro-cli works without one";
constexpr int NoDisplayExitCode = 2;

// Whether a window system is named at all: a display in the environment, or a
// platform chosen by QT_QPA_PLATFORM or by -platform on the command line.
bool displayNamed(int argc, char** argv);

// While the toolkit connects to the window system: a failure to connect prints
// MsgNoDisplay and ends the program with NoDisplayExitCode. What the toolkit
// says meanwhile is held back and passed on only when the connection succeeds.
void beginConnecting();
void endConnecting();

} // namespace tessaro::app
