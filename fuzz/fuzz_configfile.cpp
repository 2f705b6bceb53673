// Any bytes as config.dat: the header, each record, the whole list, and a record
// written into it.
#include "FuzzCheck.h"

#include "core/AppError.h"
#include "core/ConfigFile.h"
#include "core/ProgramState.h"
#include "core/basBrowser.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstring>

namespace {

constexpr int Size = ConfigRecord::Size;
constexpr int Last = ConfigFile::SiteRecordLimit;

bool isDamagedFile(const AppError &e)
{
    return e.number == ErrorNumber::InvalidFileFormat;
}

QByteArray bytesOf(const ConfigRecord &record)
{
    return record.toBytes();
}

// What a reader must see as record n of data: the bytes there, a record cut
// short completed from an empty one, nothing at all as an empty one.
QByteArray expectedRecord(const QByteArray &data, int n)
{
    const qsizetype offset = qsizetype(n - 1) * Size;
    QByteArray record = ConfigRecord::blank().toBytes();
    if (offset < data.size()) {
        const qsizetype held = std::min<qsizetype>(Size, data.size() - offset);
        std::memcpy(record.data(), data.constData() + offset, std::size_t(held));
    }
    return record;
}

// Every text field decodes or is refused as damaged; nothing else.
void decodeFields(const ConfigRecord &record)
{
    for (auto decode : {&ConfigRecord::password, &ConfigRecord::siteAddress,
                        &ConfigRecord::description, &ConfigRecord::imageFile}) {
        try {
            (record.*decode)();
        } catch (const AppError &e) {
            FUZZ_CHECK(e.number == ErrorNumber::InvalidProcedureCall);
        }
    }
}

void checkRecords(const QByteArray &data)
{
    QBuffer device;
    device.setData(data);
    device.open(QIODevice::ReadOnly);
    try {
        const QList<ConfigRecord> records = ConfigFile::readRecords(device, 1, Last);
        // A file shorter than one record never reads as settings.
        FUZZ_CHECK(data.size() >= Size);
        FUZZ_CHECK(records.size() == Last);
        // Records past the data are empty ones: the bytes decide only the first few.
        const int held = int((data.size() + Size - 1) / Size);
        static const QByteArray empty = ConfigRecord::blank().toBytes();
        for (int n = 1; n <= Last; ++n) {
            if (n > held) {
                FUZZ_CHECK(bytesOf(records[n - 1]) == empty);
                continue;
            }
            FUZZ_CHECK(bytesOf(records[n - 1]) == expectedRecord(data, n));
            decodeFields(records[n - 1]);
        }
    } catch (const AppError &e) {
        FUZZ_CHECK(isDamagedFile(e));
        FUZZ_CHECK(data.size() < Size);
    }
    // Any record past the header reads alone as it does in the whole list.
    if (data.size() > Size) {
        const int n = 2 + int(static_cast<unsigned char>(data.at(data.size() - 1))) % (Last - 1);
        FUZZ_CHECK(bytesOf(ConfigFile::readRecord(device, n)) == expectedRecord(data, n));
    }
}

// Writing record n changes record n (and fills a gap before it with empty
// records); every other byte stays.
void checkWrite(const QByteArray &data)
{
    const int n = 1 + (data.isEmpty() ? 0 : int(static_cast<unsigned char>(data.at(0))) % Last);
    ConfigRecord record = ConfigRecord::blank();
    record.setDescription(QStringLiteral("Written"));
    record.setSiteAddress(QStringLiteral("http://written.example/"));

    QBuffer device;
    device.setData(data);
    device.open(QIODevice::ReadWrite);
    ConfigFile::writeRecord(device, n, record);
    const QByteArray after = device.data();

    const qsizetype offset = qsizetype(n - 1) * Size;
    const qsizetype wholeBefore = data.size() - data.size() % Size;
    const qsizetype untouched = std::min(offset, wholeBefore);
    FUZZ_CHECK(after.size() == std::max<qsizetype>(data.size(), offset + Size));
    FUZZ_CHECK(after.left(untouched) == data.left(untouched));
    FUZZ_CHECK(after.mid(offset, Size) == record.toBytes());
    FUZZ_CHECK(after.mid(offset + Size) == data.mid(offset + Size));
    for (int gap = int(untouched / Size) + 1; gap < n; ++gap)
        FUZZ_CHECK(after.mid(qsizetype(gap - 1) * Size, Size) == expectedRecord(data, gap));
}

// The whole list as the program loads it from a file.
void checkList(const QByteArray &data)
{
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("config.dat"));
    {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(file.write(data) == data.size());
    }
    const QString untouched = QStringLiteral("untouched");
    ProgramState state;
    state.descriptions.fill(untouched);
    ConfigFile::Handle file(path, ConfigFile::Access::Read);
    try {
        const QList<int> inUse = state.loadSites(file);
        FUZZ_CHECK(data.size() >= Size);
        int previous = 0;
        for (const int n : inUse) {
            FUZZ_CHECK(n > previous && n <= Last);
            FUZZ_CHECK(!state.descriptions[std::size_t(n)].isEmpty());
            previous = n;
        }
        for (int n = 1; n <= Last; ++n) {
            if (!inUse.contains(n))
                FUZZ_CHECK(state.descriptions[std::size_t(n)].isEmpty());
        }
    } catch (const AppError &e) {
        // A short file is refused before any entry changes; a damaged text
        // field is refused as it is met.
        if (isDamagedFile(e)) {
            FUZZ_CHECK(data.size() < Size);
            FUZZ_CHECK(state.descriptions[1] == untouched);
        } else {
            FUZZ_CHECK(e.number == ErrorNumber::InvalidProcedureCall);
        }
    }
    // The header alone, as the password check reads it.
    try {
        const ConfigRecord header = ConfigFile::readRecord(path, 1);
        FUZZ_CHECK(data.size() >= Size);
        FUZZ_CHECK(header.toBytes() == data.left(Size));
    } catch (const AppError &e) {
        FUZZ_CHECK(isDamagedFile(e));
        FUZZ_CHECK(data.size() < Size);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *bytes, std::size_t size)
{
    const QByteArray data(reinterpret_cast<const char *>(bytes), qsizetype(size));
    checkRecords(data);
    checkWrite(data);
    checkList(data);
    return 0;
}
