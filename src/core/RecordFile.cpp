/*
 * Gives the account's record files a lock shared between processes, a size-bounded read, a
 * whole-file replace, and a way to move a damaged file aside. The lock is an flock on a separate
 * "<path>.lock" file, tried without blocking until five seconds pass. read uses QFile and write
 * uses QSaveFile. putAside renames the damaged file; when it cannot, it adds the path to a set for
 * the whole process, which leftAlone checks.
 */
#include "core/RecordFile.h"

#include "core/AppError.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace RecordFile {

namespace {

constexpr int kLockWaitMs = 5000;
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

AppError accessError(const QString &path, const QString &reason)
{
    return AppError(ErrorNumber::PathFileAccess,
                    QStringLiteral("Path/File access error: %1 (%2)").arg(path, reason));
}

} // namespace

Lock::Lock(const QString &path, const QString &inUse)
{
    const QByteArray lockPath = QFile::encodeName(path + QStringLiteral(".lock"));
    // O_CREAT with mode 0600 makes the lock file for whoever comes first, readable by the owner
    // only; O_CLOEXEC keeps the descriptor out of child processes.
    m_fd = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_fd < 0)
        throw accessError(QFile::decodeName(lockPath), QString::fromLocal8Bit(strerror(errno)));
    const QDeadlineTimer deadline(kLockWaitMs);
    // Non-blocking attempts let the wait be bounded: EINTR retries at once, and EWOULDBLOCK sleeps
    // 2 ms and tries again until the deadline passes.
    while (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR)
            continue;
        // The descriptor is closed here because a constructor that throws never reaches the
        // destructor.
        if (errno != EWOULDBLOCK || deadline.hasExpired()) {
            ::close(m_fd);
            throw AppError(ErrorNumber::FileLocked, inUse);
        }
        QThread::msleep(2);
    }
}

// Closing the descriptor releases the flock; the lock file itself stays on disk.
Lock::~Lock()
{
    ::close(m_fd);
}

Contents read(const QString &path, qint64 limit)
{
    Contents contents;
    QFile file(path);
    // A missing file returns exists false and no bytes; a file that exists but cannot be opened
    // throws.
    if (!file.open(QIODevice::ReadOnly)) {
        if (file.exists())
            throw accessError(path, file.errorString());
        return contents;
    }
    contents.exists = true;
    // A file larger than any record is not read, nor more of one that grows.
    contents.tooLarge = file.size() > limit;
    if (!contents.tooLarge)
        contents.bytes = file.read(limit + 1);
    if (file.error() != QFileDevice::NoError) {
        throw AppError(
            ErrorNumber::DeviceIO,
            QStringLiteral("Device I/O error while reading %1: %2").arg(path, file.errorString()));
    }
    if (contents.bytes.size() > limit) {
        contents.tooLarge = true;
        contents.bytes.clear();
    }
    return contents;
}

void write(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    // Permissions go on the temporary file before any data is written to it.
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(kOwnerOnly))
        throw accessError(path, file.errorString());
    // commit puts the new file in place only after every byte is written; on any failure the old
    // file stays untouched.
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        throw AppError(
            ErrorNumber::DeviceIO,
            QStringLiteral("Device I/O error while writing %1: %2").arg(path, file.errorString()));
    }
}

namespace {

QSet<QString> &pathsLeftAlone()
{
    // The set is shared by the whole process, and paths are only ever added to it.
    static QSet<QString> paths;
    return paths;
}

} // namespace

bool leftAlone(const QString &path)
{
    return pathsLeftAlone().contains(path);
}

QString putAside(const QString &path, const QString &cannot)
{
    QString reason;
    // The name carries the UTC time to the second; later tries add "-2" to "-9".
    const QString stem =
        path + QStringLiteral(".damaged-") +
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    for (int n = 1; n <= 9; ++n) {
        const QString aside = n == 1 ? stem : stem + u'-' + QString::number(n);
        // Names already in use are skipped, so earlier damaged copies survive.
        if (QFileInfo::exists(aside))
            continue;
        QFile file(path);
        if (file.rename(aside))
            return aside;
        reason = file.errorString();
        // The first failed rename ends the search; its reason goes into the error.
        break;
    }
    if (reason.isEmpty())
        reason = QStringLiteral("every name for it is taken");
    // The path is marked before the throw, so later callers skip it through leftAlone.
    pathsLeftAlone().insert(path);
    throw AppError(ErrorNumber::InvalidFileFormat, cannot.arg(path, reason));
}

} // namespace RecordFile
