/*
 * Helpers for the configuration tests: FakeProgram's shortcut setters set the global byte and log
 * their own name, loadHeader reloads the settings from record 1 of the current list, and
 * blockFolder takes up a folder's path.
 */
#include "ConfigureFixture.h"

#include "core/ConfigFile.h"
#include "core/basBrowser.h"

#include <QDir>
#include <QFile>

namespace ConfigureFixture {

void FakeProgram::DisableShortcuts()
{
    basBrowser::gbytDisableShortcuts = 1;
    calls << QStringLiteral("DisableShortcuts");
}

void FakeProgram::EnableShortcuts()
{
    basBrowser::gbytDisableShortcuts = 0;
    calls << QStringLiteral("EnableShortcuts");
}

void loadHeader()
{
    basBrowser::LoadHeader(ConfigFile::readRecord(basBrowser::gstrConfigPath, 1));
}

void blockFolder(const QString &folder)
{
    QVERIFY(!QFileInfo::exists(folder));
    // A file of that name keeps a folder from being made there.
    QFile blocker(folder);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
}

} // namespace ConfigureFixture
