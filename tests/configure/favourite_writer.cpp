// Another copy of the program sharing config.dat: it adds favourites as
// Supervisor Mode does, one record each, in one opening of the file per
// favourite: the first record whose address is blank (else record 200) is
// read, given this program's header and the new site, and written back.
//   favourite_writer <config.dat> <how many>
// Favourite k is "F<k>", "http://f<k>.example/", "f<k>.gif". Prints "started"
// once it has begun.
#include "core/AppError.h"
#include "core/ConfigFile.h"
#include "core/ConfigRecord.h"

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
    std::puts("started");
    std::fflush(stdout);
    try {
        for (int k = 1; k <= count; ++k) {
            ConfigFile::Handle file(path, ConfigFile::Access::ReadWrite);
            int free = ConfigFile::SiteRecordLimit + 1;
            for (int n = 1; n <= ConfigFile::SiteRecordLimit; ++n) {
                if (file.read(n).siteAddress().isEmpty()) {
                    free = n;
                    break;
                }
            }
            ConfigRecord record = file.read(free);
            // This program's header: all four settings off and its own password.
            record.bytDisableDesktop = 0;
            record.bytDisableShortcuts = 0;
            record.bytSubdomainRestriction = 0;
            record.bytPasswordToExit = 0;
            record.bytReserved1 = 0;
            record.setPassword(QStringLiteral("fav"));
            record.abytReserved2.fill('2');
            record.abytReserved3.fill('3');
            record.abytReserved4.fill('4');
            record.abytReserved5[0] = 0;
            record.setDescription(QStringLiteral("F%1").arg(k));
            record.setSiteAddress(QStringLiteral("http://f%1.example/").arg(k));
            record.setImageFile(QStringLiteral("f%1.gif").arg(k));
            file.write(free, record);
            file.close();
        }
    } catch (const AppError &e) {
        std::fprintf(stderr, "%d %s\n", e.number, qPrintable(e.description));
        return 1;
    }
    return 0;
}
