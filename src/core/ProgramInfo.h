#pragma once

#include <QString>

// Facts about the program itself: its title, its folder and its version information.
namespace ProgramInfo {

// The caption of every message box that names no other, and the settings' application name.
inline QString title()
{
    return QStringLiteral("Wendora Explorer");
}

// The folder of the executable as the platform gives it ("/" only at the root).
// Tests may point it at a folder of their own.
QString platformFolder();
void setFolderForTesting(const QString &folder);

struct Version
{
    int major = WENDORA_VERSION_MAJOR;
    int minor = WENDORA_VERSION_MINOR;
    int revision = WENDORA_VERSION_REVISION;
    QString comments;
    QString fileDescription = QStringLiteral("Wendora Explorer");
    QString productName = QStringLiteral("Wendora Explorer");
};
inline Version version()
{
    return {};
}

// The executable's file name without its extension.
QString exeName();

} // namespace ProgramInfo
