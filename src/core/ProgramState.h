#pragma once

#include "core/ConfigFile.h"
#include "core/SettingsHeader.h"
#include "core/SiteArray.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The clocks the program reads: the wall clock for the day and the hour, a
// monotonic one (which stands still while the computer sleeps) for how long
// something took. Tests put clocks of their own in their place.
struct ProgramClock
{
    std::function<QDateTime()> localNow = [] { return QDateTime::currentDateTime(); };
    std::function<qint64()> monotonicMs = [] {
        static const QElapsedTimer started = [] {
            QElapsedTimer timer;
            timer.start();
            return timer;
        }();
        return started.elapsed();
    };
};

// What the running program holds of its list and of its mode. The program
// object owns the one instance and hands it to the windows that read or
// change it; a change that belongs in config.dat is written there first and
// made here only once the write succeeded.
struct ProgramState
{
    // Where the list is (the settings store's "Config File Path").
    QString configPath;
    // Record 1 as last read or written by this program: the four settings, the
    // password and the reserved runs carried into every header written.
    SettingsHeader settings;
    // The password as record 1 held it at the last successful read of the list
    // (start-up, a reload, a password check): what Exit accepts while the list
    // cannot be read.
    QString lastReadPassword;

    // The decoded fields of records 1 to 199 in use.
    basBrowser::SiteArray descriptions;
    basBrowser::SiteArray addresses;
    basBrowser::SiteArray images;

    // While Supervisor Mode is open the filter lets every address through.
    bool supervisorMode = false;
    // The favourites page is built again at the next chance.
    bool rebuildMenu = false;
    // Stock picture of the next favourite added: 0 before the first, then 1 to 6.
    int nextMenuImage = 0;

    ProgramClock clock;

    // Record 1 into the settings and the last-read password; a damaged password
    // throws before anything changes.
    void loadHeader(const ConfigRecord &record1);
    // Fills the site arrays from records 1 to 199 of the open file, locked as
    // one range, and returns the numbers of the records in use, in order.
    // Entries of records that are now empty are cleared, so a site removed from
    // the file is no longer approved.
    QList<int> loadSites(ConfigFile::Handle &file);

    // The supervisor password as the file holds it now (the last-read password
    // follows it); throws AppError when the file cannot be read.
    QString currentPassword();
    // The same; a failure is reported (basBrowser.fstrGetCurrentPassword) and
    // gives nothing.
    std::optional<QString> readCurrentPassword();
};
