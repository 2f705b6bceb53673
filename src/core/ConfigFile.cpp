#include "core/ConfigFile.h"

#include "core/AppError.h"

#include <QDir>
#include <QFileInfo>

namespace {

[[noreturn]] void throwIoError(const QIODevice &device, const QString &what)
{
    throw AppError(
        ErrorNumber::DeviceIO,
        QStringLiteral("Device I/O error while %1 config.dat: %2").arg(what, device.errorString()));
}

qint64 offsetOf(int n)
{
    if (n < 1)
        throw AppError(ErrorNumber::InvalidProcedureCall,
                       QStringLiteral("Bad record number %1").arg(n));
    return qint64(n - 1) * ConfigRecord::Size;
}

} // namespace

namespace ConfigFile {

ConfigRecord readRecord(QIODevice &device, int n)
{
    const qint64 offset = offsetOf(n);
    if (offset >= device.size())
        return ConfigRecord::blank();
    if (!device.seek(offset))
        throwIoError(device, QStringLiteral("reading"));
    const QByteArray bytes = device.read(ConfigRecord::Size);
    if (bytes.isEmpty() && device.size() > offset)
        throwIoError(device, QStringLiteral("reading"));
    return ConfigRecord::fromBytes(bytes);
}

void writeRecord(QIODevice &device, int n, const ConfigRecord &record)
{
    const qint64 offset = offsetOf(n);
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
    bytes.append(record.toBytes());
    if (device.write(bytes) != bytes.size())
        throwIoError(device, QStringLiteral("writing"));
}

Handle::Handle(const QString &path, Access access) : m_file(path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || info.isDir()) {
        throw AppError(ErrorNumber::BadFileName,
                       QStringLiteral("Bad file name or number: \"%1\"").arg(path));
    }
    if (access == Access::Read && !info.exists())
        throw AppError(ErrorNumber::FileNotFound, QStringLiteral("File not found: %1").arg(path));
    // Unbuffered: a write that fails fails at once, and leaves nothing behind in a
    // buffer for the next write to flush at another place in the file.
    const auto mode = access == Access::Read ? QIODevice::ReadOnly : QIODevice::ReadWrite;
    if (!m_file.open(mode | QIODevice::Unbuffered)) {
        if (!info.dir().exists())
            throw AppError(ErrorNumber::PathFileAccess,
                           QStringLiteral("Path not found: %1").arg(info.path()));
        throw AppError(
            ErrorNumber::PathFileAccess,
            QStringLiteral("Path/File access error: %1 (%2)").arg(path, m_file.errorString()));
    }
}

void Handle::close()
{
    if (!m_file.isOpen())
        return;
    const bool flushed = m_file.flush();
    m_file.close();
    if (!flushed)
        throwIoError(m_file, QStringLiteral("writing"));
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

} // namespace ConfigFile
