/*
 * Loads record 1 and the site records of the list into ProgramState and rereads the supervisor
 * password, keeping lastReadPassword in step with each successful read.
 */
#include "core/ProgramState.h"

#include "core/ErrorReport.h"

void ProgramState::loadHeader(const ConfigRecord &record1)
{
    settings = SettingsHeader::read(record1);
    // This is reached only when read() returned, so a damaged header leaves both fields as they
    // were.
    lastReadPassword = settings.password;
}

QList<int> ProgramState::loadSites(ConfigFile::Handle &file)
{
    QList<int> inUse;
    // A single ranged read, so record n sits at index n - 1.
    const QList<ConfigRecord> records = file.readRange(1, ConfigFile::SiteRecordLimit);
    for (int n = 1; n <= ConfigFile::SiteRecordLimit; ++n) {
        const ConfigRecord &record = records[n - 1];
        const QString description = record.description();
        // A blank description marks the record free; its address and image are cleared as well, so
        // a stale entry is no longer approved.
        if (description.isEmpty()) {
            descriptions[n].clear();
            addresses[n].clear();
            images[n].clear();
            continue;
        }
        descriptions[n] = description;
        addresses[n] = record.siteAddress();
        images[n] = record.imageFile();
        inUse.append(n);
    }
    return inUse;
}

QString ProgramState::currentPassword()
{
    // Assigned only when readRecord returns; a throw keeps the previous password.
    lastReadPassword = ConfigFile::readRecord(configPath, 1).password();
    return lastReadPassword;
}

std::optional<QString> ProgramState::readCurrentPassword()
{
    std::optional<QString> password;
    // On a failure guarded reports it and the lambda never assigns, so the optional stays empty.
    ErrorReport::guarded("basBrowser.fstrGetCurrentPassword",
                         [&] { password = currentPassword(); });
    return password;
}
