/*
 * Helpers shared by the benchmarks that start the program. The first sums the resident memory of
 * every process in one session by reading each process's stat file under /proc. The second builds
 * a home folder inside a temporary directory, holding a settings file and a config list, so the
 * program starts with no prompts. The environment it returns points HOME and the XDG folders at
 * that home, so a program started with it finds the settings written here.
 */
#include "ProgramRuns.h"

#include "core/ConfigFile.h"
#include "core/basBrowser.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <unistd.h>

namespace ProgramRuns {

double sessionResidentMiB(qint64 leader)
{
    // sysconf is asked once; rss in the stat file is counted in pages, so 2560 pages of 4096 bytes
    // add 10 MiB.
    static const long pageSize = sysconf(_SC_PAGESIZE);
    double bytes = 0;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &pid : entries) {
        bool numeric = false;
        // Only the numeric folders under /proc are processes.
        pid.toLongLong(&numeric);
        if (!numeric)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        // A process that ended after the listing has no stat file any more and is skipped.
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        // Fields after the command name (which may hold blanks) start at ") ".
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        // Counting from the state field, index 3 is the session and index 21 is rss; a short or
        // empty read is skipped.
        if (fields.size() < 22 || fields[3].toLongLong() != leader) // field 6: session
            continue;
        bytes += double(fields[21].toLongLong()) * double(pageSize); // field 24: rss
    }
    return bytes / (1024.0 * 1024.0);
}

QProcessEnvironment wendoraEnvironment(const QTemporaryDir &home, const QString &homePage,
                                       const QString &approvedSite)
{
    const QString configDir = home.filePath(QStringLiteral(".config"));
    // The settings file sits under configDir, which is also what XDG_CONFIG_HOME is set to below,
    // so the started program reads this same file.
    QSettings settings(configDir + QStringLiteral("/Wendora Explorer/Wendora Explorer.conf"),
                       QSettings::IniFormat);
    const QString configPath = home.filePath(QStringLiteral("config.dat"));
    settings.setValue(QStringLiteral("Settings/Config File Path"), configPath);
    // Written to disk now, before any program is started with this environment.
    settings.sync();

    basBrowser::CreateDefaultConfigFile(configPath);
    ConfigRecord header = ConfigFile::readRecord(configPath, 1);
    header.bytDisableDesktop = 0;
    header.bytPasswordToExit = 0;
    header.setPassword(QStringLiteral("bench"));
    header.setSiteAddress(homePage);
    ConfigFile::writeRecord(configPath, 1, header);
    if (!approvedSite.isEmpty()) {
        // Scans from record 2, the first after the header, for the first record with an empty
        // description; the site goes there, after the sites of the fresh list.
        int free = 2;
        while (!ConfigFile::readRecord(configPath, free).description().isEmpty())
            ++free;
        ConfigRecord site = ConfigRecord::blank();
        site.setDescription(QStringLiteral("Bench pages"));
        site.setSiteAddress(approvedSite);
        ConfigFile::writeRecord(configPath, free, site);
    }

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), configDir);
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral(".local/share")));
    return env;
}

} // namespace ProgramRuns
