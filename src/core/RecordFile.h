#pragma once

#include <QByteArray>
#include <QString>

// The habits the account's own record files share (the record of refused
// sites, the count of browsing time): a lock other programs of the account
// wait for, a read that never takes more than a record can be, a write that
// replaces the file whole, and a damaged file kept aside instead of lost.
namespace RecordFile {

// Holds the account's lock on the record at path (a file "<path>.lock" beside
// it, readable by the account only) while it lives. Waits five seconds at
// most for another program, then throws AppError 70 with inUse as its
// description. The lock goes with the process, so a program that dies holding
// it frees it.
class Lock
{
public:
    Lock(const QString &path, const QString &inUse);
    ~Lock();
    Lock(const Lock &) = delete;
    Lock &operator=(const Lock &) = delete;

private:
    int m_fd = -1;
};

struct Contents
{
    bool exists = false;
    // Larger than limit: bytes is then empty, the file not read.
    bool tooLarge = false;
    QByteArray bytes;
};
// The file's bytes, limit of them at most; throws AppError 75 when it cannot
// be opened, 57 when it cannot be read.
Contents read(const QString &path, qint64 limit);

// Replaces the file whole through a temporary file, so that a reader sees
// the old bytes or the new ones; readable by the account only. Throws
// AppError 75 when it cannot be made, 57 when it cannot be written.
void write(const QString &path, const QByteArray &bytes);

// Moves a damaged record to a free name of its own, "<path>.damaged-<UTC
// time>", so that earlier damaged copies stay, and returns that name. Where it
// cannot be moved, the file is left where it was, the path is left alone for
// the rest of the program (leftAlone), and AppError 321 says so: `cannot`
// with the path for %1 and the reason for %2.
QString putAside(const QString &path, const QString &cannot);
// Whether a damaged record at the path could not be put aside earlier in this
// program.
bool leftAlone(const QString &path);

} // namespace RecordFile
