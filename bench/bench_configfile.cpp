// Reading the whole list's records and saving them, as the program does it
// (one opening, whole records under one record lock), against reading and
// writing the same 60,098 bytes raw in one call each.
#include "BenchTiming.h"

#include "core/ConfigFile.h"
#include "core/basBrowser.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

using namespace basBrowser;

namespace {

void row(QTextStream &out, const char *what, double program, double raw)
{
    out << QString::fromLatin1(what).leftJustified(30)
        << QString::number(program, 'f', 1).rightJustified(9) << " us"
        << QString::number(raw, 'f', 1).rightJustified(11) << " us"
        << QString::number(program / raw, 'f', 2).rightJustified(9) << "\n";
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    // The temporary folder is new on each run, so the copy below never meets an existing file.
    QTemporaryDir dir;
    const QString configPath = dir.filePath(QStringLiteral("config.dat"));
    CreateDefaultConfigFile(configPath);
    const QString rawPath = dir.filePath(QStringLiteral("raw.dat"));
    // The raw side works on a copy of the same freshly created list, so both sides move the same
    // bytes.
    QFile::copy(configPath, rawPath);
    QByteArray rawBytes;

    QList<ConfigRecord> records;
    // Reads records 1 to SiteRecordLimit through one handle. The list kept here is what the
    // program-side save writes back, so this must be timed before that save.
    const double readList = microsecondsPerCall([&] {
        ConfigFile::Handle file(configPath, ConfigFile::Access::Read);
        records = file.readRange(1, ConfigFile::SiteRecordLimit);
        file.close();
    });
    // rawBytes is filled here, then written back by the raw save and counted in the heading, so
    // this too must run first.
    const double readRaw = microsecondsPerCall([&] {
        QFile file(rawPath);
        file.open(QIODevice::ReadOnly);
        rawBytes = file.readAll();
    });

    const double saveList = microsecondsPerCall([&] {
        ConfigFile::Handle file(configPath, ConfigFile::Access::ReadWrite);
        file.writeRange(1, records);
        file.close();
    });
    const double saveRaw = microsecondsPerCall([&] {
        QFile file(rawPath);
        // ReadWrite does not truncate, and the same bytes go back from offset 0, so the file keeps
        // its size and content from one batch to the next.
        file.open(QIODevice::ReadWrite);
        file.write(rawBytes);
        file.close();
    });

    out << "The 199 records of the list (" << rawBytes.size() << " bytes), median of 15 batches\n";
    out << QStringLiteral("").leftJustified(30) << "  program"
        << "        raw"
        << "    ratio\n";
    // Each line prints the label padded to 30 columns, then both timings and program over raw; for
    // example, 30.0 us against 15.0 us shows 2.00.
    row(out, "read all records", readList, readRaw);
    row(out, "save all records", saveList, saveRaw);
    out << "target: ratio <= 2.00\n";
    return 0;
}
