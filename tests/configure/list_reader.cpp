// A third copy of the program sharing config.dat: it reads the whole list as
// the configuration screen does, in one read under one lock, again and again
// until its input ends, and checks every view it gets (sharedlist_records.h).
// It reads each view twice under its lock: no other program may change the list
// in between.
//   list_reader <config.dat>
// Prints "started" once it has begun; at the end "<views> views, <saves> saves
// seen" and exits 0, or the first view that was not as one save left it and
// exits 1.
#include "sharedlist_records.h"

#include "core/AppError.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QStringList>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

static QByteArray bytesOf(const QList<ConfigRecord> &records)
{
    QByteArray bytes;
    for (const ConfigRecord &record : records)
        bytes += record.toBytes();
    return bytes;
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: list_reader <config.dat>\n");
        return 2;
    }
    const QString path = args[1];
    std::puts("started");
    std::fflush(stdout);

    int views = 0;
    QSet<int> savesSeen;
    QString broken;
    // Reads between looks at the input, which ends the run.
    QTimer reader;
    QObject::connect(&reader, &QTimer::timeout, &app, [&] {
        try {
            ConfigFile::Handle file(path, ConfigFile::Access::Read);
            const ConfigFile::RangeLock lock(file, 1, ConfigFile::SiteRecordLimit,
                                             ConfigFile::LockMode::Shared);
            const QList<ConfigRecord> records = file.readRange(1, ConfigFile::SiteRecordLimit);
            // No one writes while the list is locked for reading.
            QThread::usleep(300);
            const bool changed =
                bytesOf(file.readRange(1, ConfigFile::SiteRecordLimit)) != bytesOf(records);
            const SharedList::Check view = SharedList::check(records);
            ++views;
            savesSeen.unite(view.saves);
            if (changed || !view.broken.isEmpty()) {
                broken = QStringLiteral("view %1: %2")
                             .arg(views)
                             .arg(changed ? QStringLiteral("the list changed while locked")
                                          : view.broken);
                app.exit(1);
            }
        } catch (const AppError &e) {
            broken = QStringLiteral("%1 %2").arg(e.number).arg(e.description);
            app.exit(1);
        }
    });
    reader.start(5);
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char buffer[64];
        if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0)
            app.exit(broken.isEmpty() ? 0 : 1);
    });
    const int code = app.exec();
    if (code != 0) {
        std::printf("%s\n", qPrintable(broken));
        return code;
    }
    std::printf("%d views, %d saves seen\n", views, int(savesSeen.size()));
    return 0;
}
