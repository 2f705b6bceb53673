// Reading the whole list and saving it, as the program does it (one opening,
// whole records, the record locks), against reading and writing the same
// 60,098 bytes raw in one call each.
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
    QTemporaryDir dir;
    gstrConfigPath = dir.filePath(QStringLiteral("config.dat"));
    CreateDefaultConfigFile();
    const QString rawPath = dir.filePath(QStringLiteral("raw.dat"));
    QFile::copy(gstrConfigPath, rawPath);
    QByteArray rawBytes;

    const double readList = microsecondsPerCall([] {
        ConfigFile::Handle file(gstrConfigPath, ConfigFile::Access::Read);
        LoadSiteArrays(file);
        file.close();
    });
    const double readRaw = microsecondsPerCall([&] {
        QFile file(rawPath);
        file.open(QIODevice::ReadOnly);
        rawBytes = file.readAll();
    });

    std::vector<ConfigRecord> records;
    {
        ConfigFile::Handle file(gstrConfigPath, ConfigFile::Access::Read);
        for (int n = 1; n <= ConfigFile::SiteRecordLimit; ++n)
            records.push_back(file.read(n));
    }
    const double saveList = microsecondsPerCall([&] {
        ConfigFile::Handle file(gstrConfigPath, ConfigFile::Access::ReadWrite);
        for (int n = 1; n <= ConfigFile::SiteRecordLimit; ++n)
            file.write(n, records[std::size_t(n - 1)]);
        file.close();
    });
    const double saveRaw = microsecondsPerCall([&] {
        QFile file(rawPath);
        file.open(QIODevice::ReadWrite);
        file.write(rawBytes);
        file.close();
    });

    out << "The list of 199 records (" << rawBytes.size() << " bytes), median of 15 batches\n";
    out << QStringLiteral("").leftJustified(30) << "  program"
        << "        raw"
        << "    ratio\n";
    row(out, "read all records", readList, readRaw);
    row(out, "save all records", saveList, saveRaw);
    out << "target: ratio <= 2.00\n";
    return 0;
}
