/*
 * Holds back what the toolkit logs while it connects to the window system. beginConnecting
 * installs a handler that queues each message with its category, and turns a fatal one into the
 * one-line notice and exit code. endConnecting puts the earlier handler back and replays the queue
 * through it, so the two calls pair around the connection.
 */
#include "app/NoDisplay.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace tessaro::app {
namespace {

struct HeldMessage {
    QtMsgType type;
    const char* category; // the toolkit's categories are named by literals
    QString text;
};

std::vector<HeldMessage>& held()
{
    static std::vector<HeldMessage> messages;
    return messages;
}

// The handler in place before beginConnecting, which endConnecting restores.
QtMessageHandler& previousHandler()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}

void holdWhileConnecting(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // The toolkit aborts after a fatal message, so the program ends here first. _Exit runs no
    // atexit handlers, and the held messages are dropped.
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", MsgNoDisplay);
        std::fflush(stderr);
        std::_Exit(NoDisplayExitCode);
    }
    held().push_back({type, context.category, text});
}

bool nonEmpty(const char* name)
{
    // A variable that is set but empty names no display.
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0';
}

} // namespace

bool displayNamed(int argc, char** argv)
{
    if (nonEmpty("DISPLAY") || nonEmpty("WAYLAND_DISPLAY") || nonEmpty("QT_QPA_PLATFORM"))
        return true;
    // The search starts after argv[0]. Only the option's spelling is matched, not the value after
    // it.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return true;
    return false;
}

void beginConnecting()
{
    held().clear();
    previousHandler() = qInstallMessageHandler(holdWhileConnecting);
}

void endConnecting()
{
    qInstallMessageHandler(previousHandler());
    for (const HeldMessage& message : held())
        qt_message_output(message.type, QMessageLogContext(nullptr, 0, nullptr, message.category), message.text);
    held().clear();
}

} // namespace tessaro::app
