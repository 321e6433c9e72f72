#pragma once
// Standard output with every write checked: a failed write must not look like
// a command that worked.
#include <string_view>

namespace tessaro::cli {

// Standard input, output and error closed by the caller are held open on
// /dev/null read-only, so no file the command opens takes their numbers and
// a write to a closed output still fails.
void holdStandardDescriptors();

// Standard output that is not a terminal (a pipe, a file) is written 64 KB at
// a time rather than the C library's 4 KB: a long list then takes a few
// writes instead of hundreds. A terminal keeps its line buffering.
void bufferStandardOutput();

// Writes text and a line break to standard output; the first failure is kept.
void printLine(std::string_view text);
// True once a write to standard output has failed.
bool outputFailed();
// Flushes standard output. On a failure, says so in one line on standard
// error and answers ExitError; otherwise answers status.
int finishOutput(int status);

} // namespace tessaro::cli
