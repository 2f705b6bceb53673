// Another copy of the program sharing config.dat: it adds favourites as
// Supervisor Mode does, with the program's own routines: in one opening of the
// file per favourite, the list is scanned and the first free record written
// under one exclusive lock, with this program's header. A full list takes none.
//   favourite_writer <config.dat> <how many>
// Favourite k is "F<k>", "http://f<k>.example/", "f<k>.gif". Prints "started"
// once it has begun.
#include "core/AppError.h"
#include "core/ConfigFile.h"
#include "core/ConfigRecord.h"
#include "core/basBrowser.h"
#include "supervisor/Favourites.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: favourite_writer <config.dat> <how many>\n");
        return 2;
    }
    const QString path = args[1];
    const int count = args[2].toInt();

    // This program's header: all four settings off, its own password and reserved runs.
    using namespace basBrowser;
    SettingsHeader header;
    header.password = QStringLiteral("fav");
    header.reserved.abytReserved2.fill('2');
    header.flags.wholeSiteNames = '2'; // the run's first byte, as a read header holds it
    header.reserved.abytReserved3.fill('3');
    header.reserved.abytReserved4.fill('4');

    std::puts("started");
    std::fflush(stdout);
    try {
        for (int k = 1; k <= count; ++k) {
            const QString site = QStringLiteral("http://f%1.example/").arg(k);
            ConfigFile::Handle file(path, ConfigFile::Access::Update);
            const ConfigFile::RangeLock lock(file, 1, ConfigFile::SiteRecordLimit,
                                             ConfigFile::LockMode::Exclusive);
            const QList<ConfigRecord> records = file.readRange(1, ConfigFile::SiteRecordLimit);
            const FreeRecord slot =
                FindFreeRecord([&records](int n) { return records[n - 1]; }, site);
            if (slot.outcome != FreeRecord::Outcome::Free)
                continue;
            ConfigRecord record = slot.found;
            FillFavourite(record, header, site, QStringLiteral("F%1").arg(k),
                          QStringLiteral("f%1.gif").arg(k));
            file.write(slot.record, record);
        }
    } catch (const AppError &e) {
        std::fprintf(stderr, "%d %s\n", e.number, qPrintable(e.description));
        return 1;
    }
    return 0;
}
