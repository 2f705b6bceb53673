#pragma once

#include "core/ConfigFile.h"
#include "core/SettingsHeader.h"
#include "core/SiteArray.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The shared globals and the window-free routines of the program's core module.
// Routines that drive windows (Main, EndProgram, ReloadConfigFile) belong to
// the program object (app/Program.h).
namespace basBrowser {

// Settings from record 1: 1 = on, 0 = off.
extern quint8 gbytDisableDesktop;
extern quint8 gbytDisableShortcuts;
extern quint8 gbytSubdomainRestriction;
extern quint8 gbytPasswordToExit;
extern ReservedHeader gReservedHeader;

extern QString gstrConfigPath;
extern QString gstrPassword;
// The password as record 1 held it at the last successful read of the list
// (start-up, a reload, a password check): what Exit accepts while the list
// cannot be read.
extern QString gstrLastReadPassword;

// The decoded fields of records 1 to 199 in use.
extern SiteArray garrDescription;
extern SiteArray garrSiteAddress;
extern SiteArray garrImageFile;

extern bool gblnRebuildMenu;
extern bool gblnSupervisorMode;
extern bool gblnPasswordOK;
extern QString gstrSelectedImage;
extern QString gstrHelpCommand;
// Stock picture of the next favourite added: 0 before the first, then 1 to 6.
extern int gvntNextMenuImage;

QByteArray EncodeText(const QString &text);
QString DecodeText(const QByteArray &text);

// The path without one trailing separator ("/" becomes the empty text).
QString StripTrailingBackslash(const QString &path);
// The program folder, always without a trailing separator.
QString ProgramFolder();

// The stock picture after `counter` (0 before the first): 1 to 6, then 1 again.
int NextMenuImage(int counter);
// The full path of stock picture n: <program folder>/images/menu<n>.gif.
QString StockPicturePath(const QString &programFolder, int number);

// An ordinary file exists at the path: not a folder, not a hidden file.
bool IsOrdinaryFile(const QString &path);
// A config path is usable when it contains "/config.dat" in any letter case and
// names an ordinary file.
bool IsUsableConfigPath(const QString &path);

// Record 1 into gstrPassword, gReservedHeader and the four setting globals;
// a damaged password throws before any of them changes.
void LoadHeader(const ConfigRecord &record1);
// The header those globals hold, as the program writes it.
SettingsHeader HeldHeader();

// Fills the site arrays from records 1 to 199 of the open file, locked as one
// range, and returns the numbers of the records in use, in order. Entries of
// records that are now empty are cleared, so a site removed from the file is no
// longer approved.
QList<int> LoadSiteArrays(ConfigFile::Handle &file);

// The supervisor password as the file holds it now; throws AppError when the
// file cannot be read.
QString CurrentPassword();
// The same; a failure is reported (basBrowser.fstrGetCurrentPassword) and
// gives nothing.
std::optional<QString> ReadCurrentPassword();
// The same, with the empty text for a failure.
QString fstrGetCurrentPassword();

// Writes a fresh 199-record file at gstrConfigPath, replacing any file there
// only once the new one is complete; throws on failure.
void CreateDefaultConfigFile();

// Logs the failure and shows its details (core/ErrorReport.h).
void ReportError(qint32 number, const QString &description, const QString &source,
                 const QString &routine);

} // namespace basBrowser
