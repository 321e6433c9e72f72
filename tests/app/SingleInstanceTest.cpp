/*
 * Tests SingleInstance. Claiming a name gives Role::First, with raise requests arriving through
 * the raise handler, or Role::Second, which makes the first run that handler. The request reaches
 * the first copy only through the event loop, so waitFor pumps events until the observed state
 * changes. The cases cover a socket file left behind by a crashed copy, a real second process of
 * the program, a minimized main window brought forward, and which window is on top while the
 * lexicon loads.
 */
#include "AppTestSupport.h"

#include "app/SingleInstance.h"

#include <QFileInfo>
#include <QProcess>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

using namespace tessaro;
using namespace tessaro::test;

namespace {

// Lets the event loop run until `done` holds, for at most five seconds.
template <class Condition> bool waitFor(Condition done)
{
    // Each pass handles pending events for at most 20 ms and then checks again. The last call
    // reports whether the condition held when the deadline ran out.
    QDeadlineTimer deadline(5000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// What a copy that crashed leaves behind: a socket file nobody listens on.
void leaveStaleSocket(const QString& path)
{
    // Binding creates the socket file. Closing without listen leaves a path that refuses
    // connections, just as a dead owner leaves it.
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    QByteArray name = path.toLocal8Bit();
    // sun_path must keep room for a terminating zero. address{} is zeroed, so copying the name
    // without its zero still leaves it terminated.
    ASSERT_LT(std::size_t(name.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    ASSERT_TRUE(QFileInfo::exists(path));
}

using SingleInstance = AppTest;

TEST_F(SingleInstance, LaterStartAsksTheFirstToRaiseItsWindow)
{
    // Counts handler calls. Each later claim must cause exactly one.
    int raised = 0;
    app::SingleInstance first(instanceName());
    first.setRaiseHandler([&raised] { ++raised; });
    ASSERT_EQ(first.claim(), app::SingleInstance::Role::First);

    app::SingleInstance second(instanceName());
    // Both objects live on this thread, so first can only see the request once events are
    // processed. The raise is therefore checked through waitFor, not right after claim.
    EXPECT_EQ(second.claim(), app::SingleInstance::Role::Second);
    EXPECT_TRUE(waitFor([&] { return raised == 1; }));
}

TEST_F(SingleInstance, SocketLeftByACrashedCopyDoesNotStopTheNextStart)
{
    leaveStaleSocket(instanceName());
    int raised = 0;
    app::SingleInstance next(instanceName());
    next.setRaiseHandler([&raised] { ++raised; });
    // The stale file does not turn next into a Second. It takes the name over as First.
    ASSERT_EQ(next.claim(), app::SingleInstance::Role::First);

    // It really answers later starts now.
    app::SingleInstance later(instanceName());
    // A later claim reaching next proves that next really listens on the reclaimed path.
    EXPECT_EQ(later.claim(), app::SingleInstance::Role::Second);
    EXPECT_TRUE(waitFor([&] { return raised == 1; }));
}

TEST_F(SingleInstance, SecondProgramEndsAtOnceWithoutTouchingSettings)
{
    // The running copy, on the socket the program uses for this user.
    int raised = 0;
    // The child process chooses its own name, so the test claims the one the program derives for
    // itself.
    app::SingleInstance running(app::SingleInstance::defaultName());
    running.setRaiseHandler([&raised] { ++raised; });
    ASSERT_EQ(running.claim(), app::SingleInstance::Role::First);

    // A private XDG_CONFIG_HOME points the child at a folder the test can inspect. The file in it,
    // and its modification time, show whether the child read-and-rewrote or created anything.
    QString config = QString::fromStdString((folder_.path() / "second-config").string());
    QDir().mkpath(config);
    QFile stored(config + "/Tessaro.conf");
    ASSERT_TRUE(stored.open(QIODevice::WriteOnly));
    stored.write("[General]\nDictionary=2\n");
    stored.close();
    QDateTime before = QFileInfo(stored).lastModified();

    QProcess second;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the child start without a display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    second.setProcessEnvironment(environment);
    second.start(QStringLiteral(TESSARO_PROGRAM), {});
    ASSERT_TRUE(second.waitForStarted());
    // Pumping events here also lets running accept the child's raise request while the child waits
    // to end.
    bool ended = waitFor([&] { return second.state() == QProcess::NotRunning; });
    // A child still running at the deadline is killed before the assertion fails, so it does not
    // outlive the test.
    if (!ended) {
        second.kill();
        second.waitForFinished();
    }
    ASSERT_TRUE(ended) << "the second copy must end by itself";
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(waitFor([&] { return raised == 1; }));
    // Only the original file is present and its time is unchanged, so the second copy wrote no
    // settings.
    EXPECT_EQ(QDir(config).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList({"Tessaro.conf"}));
    EXPECT_EQ(QFileInfo(stored).lastModified(), before);
}

TEST_F(SingleInstance, RunningProgramBringsItsMainWindowForward)
{
    app::Dialog& main = startRunning();
    // Minimizing gives the raise an effect the test can see: only a real raise restores the
    // window.
    main.showMinimized();
    ASSERT_TRUE(main.isMinimized());

    app::SingleInstance second(instanceName());
    ASSERT_EQ(second.claim(), app::SingleInstance::Role::Second);
    EXPECT_TRUE(waitFor([&] { return !main.isMinimized(); }));
}

// The window a later start would raise, seen while the lexicon loads.
app::Program* observedProgram = nullptr;
// File-scope state, because noteTopWindow receives only the show flag. Each entry is a template id
// and a title.
std::vector<std::pair<int, QString>> windowsWhileLoading;

// Records the top window each time the wait cursor is shown. Hide calls, and calls when no program
// is being observed, are ignored.
void noteTopWindow(bool show)
{
    if (!show || observedProgram == nullptr)
        return;
    // At every show, the top window must be a visible Dialog.
    auto* window = qobject_cast<app::Dialog*>(observedProgram->topWindow());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    windowsWhileLoading.emplace_back(window->templateId(), window->windowTitle());
}

TEST_F(SingleInstance, SplashAndLoadingWindowsAreOnTopWhileLoading)
{
    installAll();
    program_ = std::make_unique<app::Program>(folders());
    observedProgram = program_.get();
    windowsWhileLoading.clear();
    // The hook goes in before start, so the load during start is recorded too.
    setWaitCursorHook(noteTopWindow);

    ASSERT_EQ(program_->start(), app::Program::Start::Running);
    // Choosing dictionary 2 loads another lexicon, which makes the second recorded show after the
    // one made during start.
    choose(mainWindow(), app::main_window::Dictionary, 2);
    // Cleared while program_ still lives, so later hook calls cannot reach a program that is being
    // destroyed.
    observedProgram = nullptr;

    using Seen = std::vector<std::pair<int, QString>>;
    EXPECT_EQ(windowsWhileLoading, Seen({{104, "Pocket Tessaro"}, {107, "Pocket Tessaro"}}));
    // Once loading ends, the main window is on top again.
    EXPECT_EQ(program_->topWindow(), &mainWindow());
}

} // namespace
