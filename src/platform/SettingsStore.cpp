/*
 * Reads and writes string settings in a per-user QSettings store named by appName for both
 * organisation and application, under the key "section/key". Each call opens its own QSettings,
 * and a bad store status becomes an AppError.
 */
#include "platform/SettingsStore.h"

#include "core/AppError.h"

#include <QSettings>

namespace {

// AccessError reads "read or written"; any other failing status, such as a format error, reads
// "understood".
void check(const QSettings &settings)
{
    if (settings.status() != QSettings::NoError) {
        throw AppError(ErrorNumber::PathFileAccess,
                       QStringLiteral("The settings store %1 cannot be %2")
                           .arg(settings.fileName(), settings.status() == QSettings::AccessError
                                                         ? QStringLiteral("read or written")
                                                         : QStringLiteral("understood")));
    }
}

} // namespace

namespace SettingsStore {

QString GetSetting(const QString &appName, const QString &section, const QString &key,
                   const QString &defaultValue)
{
    QSettings settings(QSettings::UserScope, appName, appName);
    check(settings);
    return settings.value(section + u'/' + key, defaultValue).toString();
}

void SaveSetting(const QString &appName, const QString &section, const QString &key,
                 const QString &value)
{
    QSettings settings(QSettings::UserScope, appName, appName);
    settings.setValue(section + u'/' + key, value);
    // Syncing first makes a failed write show in the status that check reads.
    settings.sync();
    check(settings);
}

} // namespace SettingsStore
