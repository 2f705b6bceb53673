#pragma once

#include <QString>

// The per-user settings store, by application, section and key.
// Failures throw AppError (75).
namespace SettingsStore {

QString GetSetting(const QString &appName, const QString &section, const QString &key,
                   const QString &defaultValue);
void SaveSetting(const QString &appName, const QString &section, const QString &key,
                 const QString &value);

} // namespace SettingsStore
