#pragma once

#include <QByteArray>
#include <QString>

// The window-free routines of the program's core module. What the program
// holds of its list lives in ProgramState (core/ProgramState.h); routines that
// drive windows (Main, EndProgram, ReloadConfigFile) belong to the program
// object (app/Program.h).
namespace basBrowser {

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

// Writes a fresh 199-record file at the path, replacing any file there only
// once the new one is complete; throws on failure.
void CreateDefaultConfigFile(const QString &path);

// Logs the failure and shows its details (core/ErrorReport.h).
void ReportError(qint32 number, const QString &description, const QString &source,
                 const QString &routine);

} // namespace basBrowser
