#include "core/ConfigFile.h"

#include "core/AppError.h"
#include "core/WriteRefusal.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>

namespace {

int g_lockFailure = 0;
int g_lockFailuresLeft = 0;
int g_lockWaitMs = ConfigFile::LockWaitMs;
ConfigFile::WaitStep g_waitStep;

// Between two tries at a lock another program holds: short at first, as most
// locks are held for one read or write, then longer.
constexpr int kFirstRetryMs = 1;
constexpr int kLongestRetryMs = 10;

[[noreturn]] void throwInUse(const QString &path)
{
    throw AppError(ErrorNumber::FileLocked,
                   QStringLiteral("The list of sites %1 is in use by another program, which "
                                  "has kept it locked for more than %2 seconds. Nothing was "
                                  "read or written; try again in a moment.")
                       .arg(path)
                       .arg(g_lockWaitMs / 1000.0));
}

[[noreturn]] void throwIoError(const QIODevice &device, const QString &what)
{
    throw AppError(
        ErrorNumber::DeviceIO,
        QStringLiteral("Device I/O error while %1 config.dat: %2").arg(what, device.errorString()));
}

[[noreturn]] void throwDamagedHeader(const QIODevice &device, qint64 held)
{
    const auto *file = qobject_cast<const QFileDevice *>(&device);
    const QString name = file ? file->fileName() : QStringLiteral("config.dat");
    throw AppError(ErrorNumber::InvalidFileFormat,
                   QStringLiteral("The configuration file %1 is damaged: it holds %2 bytes, "
                                  "too few for its first record (%3 bytes: the settings and "
                                  "the supervisor password)")
                       .arg(name)
                       .arg(held)
                       .arg(ConfigRecord::Size));
}

qint64 offsetOf(int n)
{
    if (n < 1)
        throw AppError(ErrorNumber::InvalidProcedureCall,
                       QStringLiteral("Bad record number %1").arg(n));
    return qint64(n - 1) * ConfigRecord::Size;
}

// Checks the name and opens file for one operation on path.
void openOrThrow(QFileDevice &file, const QString &path, QIODevice::OpenMode mode)
{
    // The usual case costs one opening; the file system is asked why only when
    // it fails (a folder is never opened as a file).
    if (!path.isEmpty() && file.open(mode))
        return;
    const QFileInfo info(path);
    if (path.isEmpty() || info.isDir()) {
        throw AppError(ErrorNumber::BadFileName,
                       QStringLiteral("Bad file name or number: \"%1\"").arg(path));
    }
    if ((!(mode & QIODevice::WriteOnly) || (mode & QIODevice::ExistingOnly)) && !info.exists())
        throw AppError(ErrorNumber::FileNotFound, QStringLiteral("File not found: %1").arg(path));
    if (!info.dir().exists())
        throw AppError(ErrorNumber::PathFileAccess,
                       QStringLiteral("Path not found: %1").arg(info.path()));
    if (mode & QIODevice::WriteOnly) {
        if (const std::optional<QString> refusal = WriteRefusal::forFile(path))
            throw ConfigFile::WriteRefused(ErrorNumber::PathFileAccess, *refusal);
    }
    throw AppError(ErrorNumber::PathFileAccess,
                   QStringLiteral("Path/File access error: %1 (%2)").arg(path, file.errorString()));
}

// Sets (F_RDLCK, F_WRLCK) or clears (F_UNLCK) an open-file-description lock over
// records first..last of the file at path. Such a lock belongs to this one
// opening of the file, so closing another descriptor of it elsewhere in the
// program does not drop it. Another program's lock is waited for a few seconds
// at most, trying again in short steps: a program that hangs while holding one
// (a share that stops answering, a process stopped in a debugger) must not
// freeze this one, which then fails with AppError FileLocked. A file system that
// refuses record locks (a share mounted without them, a kernel without this kind)
// must not make the list unreadable: the operation then goes on unlocked, as on
// an unshared file.
bool setRecordLock(int fd, const QString &path, short type, int first, int last)
{
    struct flock lock = {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = offsetOf(first);
    lock.l_len = qint64(last - first + 1) * ConfigRecord::Size;
    const QDeadlineTimer deadline(g_lockWaitMs);
    int retryMs = kFirstRetryMs;
    for (;;) {
        int result;
        if (g_lockFailuresLeft > 0) {
            --g_lockFailuresLeft;
            errno = g_lockFailure;
            result = -1;
        } else {
            result = fcntl(fd, F_OFD_SETLK, &lock);
        }
        if (result == 0)
            return true;
        if (errno == EINTR)
            continue;
        if ((errno != EAGAIN && errno != EACCES) || type == F_UNLCK)
            return false;
        if (deadline.hasExpired())
            throwInUse(path);
        ConfigFile::waitStep(int(std::min<qint64>(retryMs, deadline.remainingTime())));
        retryMs = std::min(retryMs * 2, kLongestRetryMs);
    }
}

short lockType(ConfigFile::LockMode mode)
{
    return mode == ConfigFile::LockMode::Exclusive ? F_WRLCK : F_RDLCK;
}

} // namespace

namespace ConfigFile {

ConfigRecord readRecord(QIODevice &device, int n)
{
    return readRecords(device, n, n).first();
}

QList<ConfigRecord> readRecords(QIODevice &device, int first, int last)
{
    const qint64 offset = offsetOf(first);
    const qint64 size = device.size();
    // Records lie in memory as in the file: read straight into them.
    QList<ConfigRecord> records(last - first + 1);
    const qint64 wanted = qint64(records.size()) * ConfigRecord::Size;
    qint64 got = 0;
    if (offset < size) {
        if (!device.seek(offset))
            throwIoError(device, QStringLiteral("reading"));
        got = device.read(reinterpret_cast<char *>(records.data()), wanted);
        if (got <= 0)
            throwIoError(device, QStringLiteral("reading"));
    }
    if (first == 1 && got < ConfigRecord::Size)
        throwDamagedHeader(device, got);
    // Past the end of the data: a record cut short is completed, the rest are empty.
    const qsizetype whole = qsizetype(got / ConfigRecord::Size);
    if (whole < records.size() && got % ConfigRecord::Size != 0) {
        const char *partial = reinterpret_cast<const char *>(records.constData()) +
                              qsizetype(whole) * ConfigRecord::Size;
        records[whole] =
            ConfigRecord::fromBytes(QByteArray(partial, qsizetype(got % ConfigRecord::Size)));
    }
    for (qsizetype n = whole + (got % ConfigRecord::Size != 0 ? 1 : 0); n < records.size(); ++n)
        records[n] = ConfigRecord::blank();
    return records;
}

void writeRecord(QIODevice &device, int n, const ConfigRecord &record)
{
    writeRecords(device, n, {record});
}

void writeRecords(QIODevice &device, int first, const QList<ConfigRecord> &records)
{
    const qint64 offset = offsetOf(first);
    const qint64 size = device.size();
    QByteArray bytes;
    if (offset > size) {
        // Only whole empty slots fill a gap; a record cut short is completed first.
        const qint64 start = size - size % ConfigRecord::Size;
        if (!device.seek(start))
            throwIoError(device, QStringLiteral("writing"));
        if (start < size) {
            const QByteArray partial = device.read(size - start);
            bytes = ConfigRecord::fromBytes(partial).toBytes();
        }
        const QByteArray blank = ConfigRecord::blank().toBytes();
        while (start + bytes.size() < offset)
            bytes.append(blank);
        if (!device.seek(start))
            throwIoError(device, QStringLiteral("writing"));
    } else if (!device.seek(offset)) {
        throwIoError(device, QStringLiteral("writing"));
    }
    // Records lie in memory as in the file, one after the other.
    const auto *image = reinterpret_cast<const char *>(records.constData());
    const qint64 length = qint64(records.size()) * ConfigRecord::Size;
    if (!bytes.isEmpty()) {
        bytes.append(image, length);
        if (device.write(bytes) != bytes.size())
            throwIoError(device, QStringLiteral("writing"));
    } else if (device.write(image, length) != length) {
        throwIoError(device, QStringLiteral("writing"));
    }
}

// The lock of one read() or write(): over the records it touches that no range
// held by the handle covers. Taking and releasing only those leaves the held
// range whole (locks of one opening merge, so releasing inside it would cut a
// hole in it).
class RecordLock
{
public:
    RecordLock(Handle &file, int first, int last, LockMode mode)
        : m_fd(file.m_file.handle()), m_path(file.m_file.fileName())
    {
        const int heldFirst = file.m_heldFirst;
        const int heldLast = file.m_heldLast;
        const bool overlapsHeld = heldFirst <= heldLast && first <= heldLast && last >= heldFirst;
        if (overlapsHeld && mode == LockMode::Exclusive && file.m_heldMode == LockMode::Shared) {
            throw AppError(ErrorNumber::InvalidProcedureCall,
                           QStringLiteral("Record %1 of config.dat is locked for reading only "
                                          "and cannot be written")
                               .arg(last));
        }
        if (!overlapsHeld) {
            lock(first, last, mode);
            return;
        }
        lock(first, heldFirst - 1, mode);
        try {
            lock(heldLast + 1, last, mode);
        } catch (...) {
            unlock();
            throw;
        }
    }
    ~RecordLock() { unlock(); }
    RecordLock(const RecordLock &) = delete;
    RecordLock &operator=(const RecordLock &) = delete;

private:
    struct Span
    {
        int first = 1;
        int last = 0;
    };

    void lock(int first, int last, LockMode mode)
    {
        if (first > last)
            return;
        if (setRecordLock(m_fd, m_path, lockType(mode), first, last))
            m_locked[m_count++] = {first, last};
    }
    void unlock()
    {
        for (int i = 0; i < m_count; ++i)
            setRecordLock(m_fd, m_path, F_UNLCK, m_locked[i].first, m_locked[i].last);
        m_count = 0;
    }

    int m_fd;
    QString m_path;
    std::array<Span, 2> m_locked;
    int m_count = 0;
};

Handle::Handle(const QString &path, Access access) : m_file(path), m_access(access)
{
    // Unbuffered: every read and write goes to the file while its lock is held,
    // none is served from or kept in a buffer.
    QIODevice::OpenMode mode = QIODevice::ReadWrite;
    if (access == Access::Read)
        mode = QIODevice::ReadOnly;
    else if (access == Access::Update)
        mode |= QIODevice::ExistingOnly;
    openOrThrow(m_file, path, mode | QIODevice::Unbuffered);
}

Handle::Handle(int fd, const QString &path) : m_file(path), m_access(Access::Update)
{
    if (!m_file.open(fd, QIODevice::ReadWrite | QIODevice::Unbuffered,
                     QFileDevice::AutoCloseHandle))
        throw AppError(
            ErrorNumber::PathFileAccess,
            QStringLiteral("Path/File access error: %1 (%2)").arg(path, m_file.errorString()));
}

ConfigRecord Handle::read(int n)
{
    return readRange(n, n).first();
}

void Handle::write(int n, const ConfigRecord &record)
{
    writeRange(n, {record});
}

QList<ConfigRecord> Handle::readRange(int first, int last)
{
    if (last < first)
        return {};
    const RecordLock lock(*this, first, last, LockMode::Shared);
    return readRecords(m_file, first, last);
}

void Handle::writeRange(int first, const QList<ConfigRecord> &records)
{
    if (m_access == Access::Read) {
        throw AppError(ErrorNumber::InvalidProcedureCall,
                       QStringLiteral("config.dat is open for reading only"));
    }
    if (records.isEmpty())
        return;
    // Writing past the end also writes the empty slots in between.
    const int last = first + int(records.size()) - 1;
    const int firstNotWhole = int(m_file.size() / ConfigRecord::Size) + 1;
    const RecordLock lock(*this, std::min(first, firstNotWhole), last, LockMode::Exclusive);
    writeRecords(m_file, first, records);
}

void Handle::close()
{
    if (!m_file.isOpen())
        return;
    const bool flushed = m_file.flush();
    m_file.close();
    m_heldFirst = 1;
    m_heldLast = 0;
    if (!flushed)
        throwIoError(m_file, QStringLiteral("writing"));
}

RangeLock::RangeLock(Handle &file, int first, int last, LockMode mode) : m_file(file)
{
    if (first < 1 || last < first) {
        throw AppError(ErrorNumber::InvalidProcedureCall,
                       QStringLiteral("Bad record range %1 to %2").arg(first).arg(last));
    }
    if (mode == LockMode::Exclusive && file.m_access == Access::Read) {
        throw AppError(ErrorNumber::InvalidProcedureCall,
                       QStringLiteral("config.dat is open for reading only"));
    }
    if (file.m_heldFirst <= file.m_heldLast) {
        const bool covered = file.m_heldFirst <= first && last <= file.m_heldLast;
        if (!covered || (mode == LockMode::Exclusive && file.m_heldMode == LockMode::Shared)) {
            throw AppError(ErrorNumber::InvalidProcedureCall,
                           QStringLiteral("Records %1 to %2 of config.dat are already locked")
                               .arg(file.m_heldFirst)
                               .arg(file.m_heldLast));
        }
        m_nested = true;
        return;
    }
    // Where the file system refuses the lock the range still counts as held, so
    // the reads and writes inside it do not try again record by record.
    setRecordLock(file.m_file.handle(), file.m_file.fileName(), lockType(mode), first, last);
    file.m_heldFirst = first;
    file.m_heldLast = last;
    file.m_heldMode = mode;
}

RangeLock::~RangeLock()
{
    if (m_nested || m_file.m_heldFirst > m_file.m_heldLast)
        return;
    if (m_file.m_file.isOpen())
        setRecordLock(m_file.m_file.handle(), m_file.m_file.fileName(), F_UNLCK, m_file.m_heldFirst,
                      m_file.m_heldLast);
    m_file.m_heldFirst = 1;
    m_file.m_heldLast = 0;
}

NewFile::NewFile(const QString &path) : m_file(path)
{
    openOrThrow(m_file, path, QIODevice::WriteOnly);
}

void NewFile::commit()
{
    if (!m_file.commit()) {
        throw AppError(ErrorNumber::PathFileAccess,
                       QStringLiteral("Path/File access error: %1 (%2)")
                           .arg(m_file.fileName(), m_file.errorString()));
    }
}

ConfigRecord readRecord(const QString &path, int n)
{
    Handle file(path, Access::Read);
    return file.read(n);
}

void writeRecord(const QString &path, int n, const ConfigRecord &record)
{
    Handle file(path, Access::ReadWrite);
    file.write(n, record);
    file.close();
}

void setLockWaitStep(WaitStep step)
{
    g_waitStep = std::move(step);
}

void waitStep(int milliseconds)
{
    if (g_waitStep)
        g_waitStep(milliseconds);
    else
        QThread::msleep(std::uint64_t(milliseconds));
}

void setLockWaitForTesting(int milliseconds)
{
    g_lockWaitMs = milliseconds < 0 ? LockWaitMs : milliseconds;
}

void failLocksForTesting(int error, int count)
{
    g_lockFailure = error;
    g_lockFailuresLeft = count;
}

} // namespace ConfigFile
