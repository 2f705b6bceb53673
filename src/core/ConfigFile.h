#pragma once

#include "core/ConfigRecord.h"

#include <QFile>

class QIODevice;

// config.dat: fixed 302-byte records numbered from 1, record n at (n - 1) * 302.
// The file is never held open: each operation opens it, reads or writes whole
// records and closes it. Failures throw AppError (52 bad file name, 53 file not
// found, 75 path/file access error, 57 device I/O error, 321 damaged file).
namespace ConfigFile {

constexpr int SiteRecordLimit = 199;

// Record access on any device. Record 1 holds the settings and the password: a
// device that does not hold it whole is damaged (321). Any other record past the
// end of the data reads as an empty slot; one cut short is completed from blank().
ConfigRecord readRecord(QIODevice &device, int n);
// Writing past the end fills the gap with empty slots; every other byte stays.
void writeRecord(QIODevice &device, int n, const ConfigRecord &record);

enum class Access
{
    Read,
    ReadWrite
};

// One opening of the file. ReadWrite creates a missing file.
class Handle
{
public:
    Handle(const QString &path, Access access);
    ConfigRecord read(int n) { return readRecord(m_file, n); }
    void write(int n, const ConfigRecord &record) { writeRecord(m_file, n, record); }
    void close();

private:
    QFile m_file;
};

ConfigRecord readRecord(const QString &path, int n);
void writeRecord(const QString &path, int n, const ConfigRecord &record);

} // namespace ConfigFile
