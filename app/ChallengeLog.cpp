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
// It is opened for reading too, to see how its last row ends. Returns the
// descriptor, or -1 with `error` set; `length` is the file's size.
int openLog(const QString& path, QString& error, off_t& length)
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
    int fd = ::open(name.constData(), O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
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
    length = info.st_size;
    return fd;
}

// Whether the file's last byte ends a row. A file cut short by a crash, or
// by an older version on a full disk, ends inside one.
bool endsOnWholeRow(int fd, off_t length)
{
    if (length == 0)
        return true;
    char last = 0;
    ssize_t got;
    do
        got = ::pread(fd, &last, 1, length - 1);
    while (got < 0 && errno == EINTR);
    return got == 1 && last == '\n';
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

// Some file systems have no way to flush one file; that is no failure of
// the write.
bool flushed(int fd, int& code)
{
    if (::fsync(fd) == 0 || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)
        return true;
    code = errno;
    return false;
}

// The play as typed, as long as a play can be. A longer text is padding
// around a play, or pasted text: its words are kept, so that no word the
// verdict rests on is lost, and only a run of letters longer than any word
// (a play holding one is never acceptable) is cut, marked by an ellipsis.
// The web app's log keeps plays by the same rule.
QString loggedPlay(const QString& typed)
{
    if (typed.size() <= ChallengeLogPlayLimit)
        return typed;
    QString words = QString::fromStdString(spacedPlayWords(typed.toStdString()));
    if (words.size() <= ChallengeLogPlayLimit)
        return words;
    // Cut after whole characters: never between the two halves of one
    // beyond the first 65,536, which would not make UTF-8.
    qsizetype end = 0;
    for (qsizetype kept = 0; kept < ChallengeLogPlayLimit - 1 && end < words.size(); ++kept) {
        bool pair = words.at(end).isHighSurrogate() && end + 1 < words.size() && words.at(end + 1).isLowSurrogate();
        end += pair ? 2 : 1;
    }
    return words.left(end) + QChar(0x2026);
}

} // namespace

QString challengeLogPath()
{
    QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return data + QStringLiteral("/tessaro/") + LogFileName;
}

QString csvField(const QString& text)
{
    // A play is typed by anyone at the table: one that a spreadsheet would
    // run as a formula when the log is opened is made text, as the web app's
    // export does.
    static const QString FormulaLeaders = QStringLiteral("=+-@\t\r");
    QString field = !text.isEmpty() && FormulaLeaders.contains(text.front()) ? u'\'' + text : text;
    bool quoted = field.contains(u',') || field.contains(u'"') || field.contains(u'\n') || field.contains(u'\r')
                  || field.startsWith(u' ') || field.endsWith(u' ');
    if (!quoted)
        return field;
    QString doubled = field;
    doubled.replace(u'"', QStringLiteral("\"\""));
    return u'"' + doubled + u'"';
}

QString challengeLogLine(const QDateTime& when, const QString& play, PlayVerdict verdict)
{
    QDateTime local = when.toLocalTime();
    QString time = local.toOffsetFromUtc(local.offsetFromUtc()).toString(Qt::ISODate);
    return csvField(time) + u',' + csvField(loggedPlay(play.simplified())) + u',' + csvField(clubVerdictText(verdict))
           + u'\n';
}

bool appendToChallengeLog(const QString& path, const QString& line, QString& error)
{
    QString folder = QFileInfo(path).path();
    if (!QDir().mkpath(folder)) {
        error = failure(path, QStringLiteral("its folder cannot be made"));
        return false;
    }
    off_t length = 0;
    int fd = openLog(path, error, length);
    if (fd < 0)
        return false;
    QByteArray bytes = length == 0               ? QByteArray(ChallengeLogHeader)
                       : endsOnWholeRow(fd, length) ? QByteArray()
                                                    : QByteArray("\n");
    bytes += line.toUtf8();
    int code = 0;
    bool written = writeAll(fd, bytes, code) && flushed(fd, code);
    // What part of the row did go in is taken back, so that the file ends on
    // the row before and the next append starts a row of its own.
    if (!written) {
        int kept;
        do
            kept = ::ftruncate(fd, length);
        while (kept != 0 && errno == EINTR);
    }
    // The flush has said whether the row is kept; a close cannot take it back.
    ::close(fd);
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
