#pragma once

#include "core/AppError.h"
#include "core/ConfigRecord.h"

#include <QFile>
#include <QList>
#include <QSaveFile>

#include <functional>

class QIODevice;

// config.dat: fixed 302-byte records numbered from 1, record n at (n - 1) * 302.
// The file is never held open: each operation opens it, reads or writes whole
// records and closes it. Failures throw AppError (52 bad file name, 53 file not
// found, 75 path/file access error, 57 device I/O error, 321 damaged file).
namespace ConfigFile {

constexpr int SiteRecordLimit = 199;

// The file's permissions keep this account from writing the list (a
// PathFileAccess error whose description says who may): a change the
// supervisor's password opens may then go through the list writer.
struct WriteRefused : AppError
{
    using AppError::AppError;
};

// Record access on any device. Record 1 holds the settings and the password: a
// device that does not hold it whole is damaged (321). Any other record past the
// end of the data reads as an empty slot; one cut short is completed from blank().
ConfigRecord readRecord(QIODevice &device, int n);
// Writing past the end fills the gap with empty slots; every other byte stays.
void writeRecord(QIODevice &device, int n, const ConfigRecord &record);
// Records first..last; the rules of readRecord() hold for each.
QList<ConfigRecord> readRecords(QIODevice &device, int first, int last);
// The records as records first, first + 1, ...; the rules of writeRecord() hold.
void writeRecords(QIODevice &device, int first, const QList<ConfigRecord> &records);

enum class Access
{
    Read,
    ReadWrite, // creates a missing file
    // Reading and writing a file that must exist: a list gone missing (an
    // unplugged share) is reported as not found rather than replaced by a file
    // holding only the records written now.
    Update
};
enum class LockMode
{
    Shared,
    Exclusive
};

// How long a lock waits while another program holds a conflicting one before
// the operation fails with AppError FileLocked, naming the file.
constexpr int LockWaitMs = 5000;

// Called with a number of milliseconds to pass between two tries at a lock;
// without one the thread sleeps. The program lets its windows repaint there.
using WaitStep = std::function<void(int milliseconds)>;
void setLockWaitStep(WaitStep step);
// Passes the time as a wait for a lock does, through the step when one is set.
void waitStep(int milliseconds);

// One opening of the file, which other programs may share. Every read() locks its
// record shared and every write() exclusive (with the empty slots it fills past
// the end), for that call only, unless a RangeLock on this handle already covers
// them; a lock waits while another program holds a conflicting one, LockWaitMs
// at most.
class Handle
{
public:
    Handle(const QString &path, Access access);
    // A file already opened for reading and writing (the list writer opens it
    // itself, without following links); the handle closes it.
    Handle(int fd, const QString &path);
    ConfigRecord read(int n);
    void write(int n, const ConfigRecord &record);
    // Records first..last in one read under one shared lock, so they are seen
    // as one writer left them; the rules of read() hold for each.
    QList<ConfigRecord> readRange(int first, int last);
    // The records as records first, first + 1, ... in one write under one
    // exclusive lock; the rules of write() hold.
    void writeRange(int first, const QList<ConfigRecord> &records);
    void close();

private:
    friend class RangeLock;
    friend class RecordLock;

    QFile m_file;
    Access m_access;
    // The records a RangeLock holds; none when heldLast < heldFirst.
    int m_heldFirst = 1;
    int m_heldLast = 0;
    LockMode m_heldMode = LockMode::Shared;
};

// Locks records first..last of the file once for an operation over several of
// them (the whole list), until it goes out of scope. Waits while another program
// holds a conflicting lock, LockWaitMs at most. Inside a range already held by the handle it does
// nothing; a handle holds one range at a time.
class RangeLock
{
public:
    RangeLock(Handle &file, int first, int last, LockMode mode);
    ~RangeLock();
    RangeLock(const RangeLock &) = delete;
    RangeLock &operator=(const RangeLock &) = delete;

private:
    Handle &m_file;
    bool m_nested = false;
};

// A new file, written under a temporary name in the same folder and renamed into
// place by commit(): a failure or a crash before that leaves no half-written file.
class NewFile
{
public:
    explicit NewFile(const QString &path);
    void write(int n, const ConfigRecord &record) { writeRecord(m_file, n, record); }
    void commit();

private:
    QSaveFile m_file;
};

ConfigRecord readRecord(const QString &path, int n);
void writeRecord(const QString &path, int n, const ConfigRecord &record);

// The next `count` lock calls fail with the errno value `error`.
void failLocksForTesting(int error, int count);
// Waits for other programs' locks this long instead (a negative value: LockWaitMs).
void setLockWaitForTesting(int milliseconds);

} // namespace ConfigFile
