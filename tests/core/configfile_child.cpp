// A second program on the same config.dat.
//   rewrite <path> <first> <last> <rounds>: rewrites records first..last, one
//     write() each, with the two versions of versionRecord() in turn; prints
//     "ready" once every record has been written.
//   create-and-die <path>: writes half of a new file and dies before committing it.
//   hold <path> <first> <last> shared|exclusive: locks records first..last, prints
//     "locked" and keeps the lock until its input ends.
#include "configfile_versions.h"

#include "core/ConfigFile.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString mode = args.value(1);
    const QString path = args.value(2);
    if (mode == QLatin1String("rewrite") && args.size() == 6) {
        const int first = args[3].toInt();
        const int last = args[4].toInt();
        const int rounds = args[5].toInt();
        const ConfigRecord versions[] = {versionRecord(0), versionRecord(1)};
        ConfigFile::Handle file(path, ConfigFile::Access::ReadWrite);
        for (int round = 0; round < rounds; ++round) {
            for (int n = first; n <= last; ++n)
                file.write(n, versions[round % 2]);
            if (round == 0) {
                std::puts("ready");
                std::fflush(stdout);
            }
        }
        return 0;
    }
    if (mode == QLatin1String("create-and-die") && args.size() == 3) {
        ConfigFile::NewFile file(path);
        for (int n = 1; n <= ConfigFile::SiteRecordLimit / 2; ++n)
            file.write(n, versionRecord(n % 2));
        std::_Exit(3); // no destructor runs, as in a crash
    }
    if (mode == QLatin1String("hold") && args.size() == 6) {
        const auto lockMode = args[5] == QLatin1String("exclusive")
                                  ? ConfigFile::LockMode::Exclusive
                                  : ConfigFile::LockMode::Shared;
        ConfigFile::Handle file(path, ConfigFile::Access::ReadWrite);
        const ConfigFile::RangeLock lock(file, args[3].toInt(), args[4].toInt(), lockMode);
        std::puts("locked");
        std::fflush(stdout);
        while (std::getchar() != EOF) {
        }
        return 0;
    }
    std::fputs("usage: configfile_child rewrite <path> <first> <last> <rounds>\n"
               "       configfile_child create-and-die <path>\n"
               "       configfile_child hold <path> <first> <last> shared|exclusive\n",
               stderr);
    return 2;
}
