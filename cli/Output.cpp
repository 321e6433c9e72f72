/*
 * Keeps one error number, the first write failure on standard output, shared by printLine and
 * finishOutput. Once it is set, printLine writes nothing more, and finishOutput turns it into one
 * message and ExitError. bufferStandardOutput has to run before anything is written.
 */
#include "cli/Output.h"

#include "cli/LexiconCommands.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace tessaro::cli {
namespace {

// Zero means no failure yet; noteFailure sets it once and nothing clears it.
int firstWriteError = 0;

void noteFailure()
{
    if (firstWriteError == 0)
        firstWriteError = errno != 0 ? errno : EIO;
}

} // namespace

void holdStandardDescriptors()
{
    for (int fd = 0; fd <= 2; ++fd)
        if (fcntl(fd, F_GETFD) < 0 && errno == EBADF)
            open("/dev/null", O_RDONLY); // takes the lowest free number: this one
}

void bufferStandardOutput()
{
    static char buffer[64 * 1024];
    if (!isatty(STDOUT_FILENO))
        std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
}

void printLine(std::string_view text)
{
    if (firstWriteError != 0)
        return;
    // errno is zeroed first, so a failure that sets no errno is kept as EIO rather than as some
    // earlier error.
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fputc('\n', stdout) == EOF)
        noteFailure();
}

bool outputFailed() { return firstWriteError != 0; }

int finishOutput(int status)
{
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        noteFailure();
    if (firstWriteError == 0)
        return status;
    std::fprintf(stderr, "cannot write the output: %s\n", std::strerror(firstWriteError));
    return ExitError;
}

} // namespace tessaro::cli
