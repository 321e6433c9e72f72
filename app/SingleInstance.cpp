#include "app/SingleInstance.h"

#include <QDir>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

#include <unistd.h>

namespace tessaro::app {
namespace {

constexpr int ConnectTimeoutMs = 1000;
constexpr int WriteTimeoutMs = 1000;
constexpr int LockTimeoutMs = 3000;
const QByteArray RaiseRequest = QByteArrayLiteral("raise\n");

} // namespace

SingleInstance::SingleInstance(QString name) : name_(std::move(name))
{
    connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::accept);
}

SingleInstance::~SingleInstance() { server_.close(); }

QString SingleInstance::defaultName()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        return QDir(QDir::tempPath()).filePath(QStringLiteral("tessaro-%1.socket").arg(getuid()));
    return QDir(folder).filePath(QStringLiteral("tessaro.socket"));
}

SingleInstance::Role SingleInstance::claim()
{
    // Two starts at the same moment take turns, so only one of them can find
    // a stale socket and replace it. A lock left by a crashed copy is stale
    // as soon as its process is gone.
    QLockFile lock(name_ + QStringLiteral(".lock"));
    bool locked = lock.tryLock(LockTimeoutMs);

    if (server_.listen(name_))
        return Role::First;
    if (server_.serverError() == QAbstractSocket::AddressInUseError) {
        if (askToRaise())
            return Role::Second;
        // Nobody answers: the socket was left behind by a copy that ended
        // without closing it.
        if (locked)
            QLocalServer::removeServer(name_);
        server_.listen(name_);
    }
    return Role::First;
}

bool SingleInstance::askToRaise()
{
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (!socket.waitForConnected(ConnectTimeoutMs))
        return false;
    // The running copy may be busy loading; the request waits in the socket
    // until its loop reads it, and nothing here waits for an answer.
    socket.write(RaiseRequest);
    socket.waitForBytesWritten(WriteTimeoutMs);
    socket.disconnectFromServer();
    return true;
}

void SingleInstance::accept()
{
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        auto serve = [this, socket] {
            while (socket->canReadLine()) {
                if (socket->readLine() == RaiseRequest && raise_)
                    raise_();
            }
        };
        connect(socket, &QLocalSocket::readyRead, this, serve);
        serve();
    }
}

} // namespace tessaro::app
