#include "app/ChallengeLog.h"

#include "app/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessaro::app {
namespace {

const QString LogFileName = QStringLiteral("challenge-log.csv");
// A play is private: the log is readable by its owner alone.
constexpr mode_t LogFileMode = 0600;

QString failure(const QString& path, const QString& reason)
{
    return QStringLiteral("The challenge log cannot be written: %1: %2").arg(path, reason);
}

QString systemReason(int code) { return QString::fromLocal8Bit(std::strerror(code)); }

// Opens the log for appending without following a link in its place and
// without waiting on a FIFO, then makes sure what was opened is a plain file.
// Returns the descriptor, or -1 with `error` set.
int openLog(const QString& path, QString& error, bool& empty)
{
    QByteArray name = QFile::encodeName(path);
    struct stat info{};
    if (lstat(name.constData(), &info) == 0) {
        if (S_ISLNK(info.st_mode)) {
            error = failure(path, QStringLiteral("it is a link, which is not followed"));
            return -1;
        }
        if (!S_ISREG(info.st_mode)) {
            error = failure(path, QStringLiteral("it is not a plain file"));
            return -1;
        }
    }
    int fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                    LogFileMode);
    if (fd < 0) {
        error = failure(path, systemReason(errno));
        return -1;
    }
    // Something else may have taken the name between the look and the open.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        error = failure(path, QStringLiteral("it is not a plain file"));
        return -1;
    }
    empty = info.st_size == 0;
    return fd;
}

bool writeAll(int fd, const QByteArray& bytes, int& code)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, std::size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            code = written < 0 ? errno : EIO;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

} // namespace

QString challengeLogPath()
{
    QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return data + QStringLiteral("/tessaro/") + LogFileName;
}

QString csvField(const QString& text)
{
    bool quoted = text.contains(u',') || text.contains(u'"') || text.contains(u'\n') || text.contains(u'\r')
                  || text.startsWith(u' ') || text.endsWith(u' ');
    if (!quoted)
        return text;
    QString doubled = text;
    doubled.replace(u'"', QStringLiteral("\"\""));
    return u'"' + doubled + u'"';
}

QString challengeLogLine(const QDateTime& when, const QString& play, PlayVerdict verdict)
{
    QDateTime local = when.toLocalTime();
    QString time = local.toOffsetFromUtc(local.offsetFromUtc()).toString(Qt::ISODate);
    return csvField(time) + u',' + csvField(play.simplified()) + u',' + csvField(clubVerdictText(verdict))
           + u'\n';
}

bool appendToChallengeLog(const QString& path, const QString& line, QString& error)
{
    QString folder = QFileInfo(path).path();
    if (!QDir().mkpath(folder)) {
        error = failure(path, QStringLiteral("its folder cannot be made"));
        return false;
    }
    bool empty = false;
    int fd = openLog(path, error, empty);
    if (fd < 0)
        return false;
    QByteArray bytes = (empty ? QByteArray(ChallengeLogHeader) : QByteArray()) + line.toUtf8();
    int code = 0;
    bool written = writeAll(fd, bytes, code);
    if (::close(fd) != 0 && written) {
        code = errno;
        written = false;
    }
    if (!written)
        error = failure(path, systemReason(code));
    return written;
}

bool recordChallenge(const QString& play, PlayVerdict verdict, QString& error)
{
    if (theSettings().keepChallengeLog == 0)
        return true;
    return appendToChallengeLog(challengeLogPath(), challengeLogLine(QDateTime::currentDateTime(), play, verdict),
                                error);
}

} // namespace tessaro::app
