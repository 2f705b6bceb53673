/*
 * Gives the program's folder, which a test can replace with a non-empty folder of its own, and the
 * executable's name.
 */
#include "core/ProgramInfo.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {
QString g_folderOverride;
}

namespace ProgramInfo {

QString platformFolder()
{
    if (!g_folderOverride.isEmpty())
        return g_folderOverride;
    return QCoreApplication::applicationDirPath();
}

void setFolderForTesting(const QString &folder)
{
    g_folderOverride = folder;
}

QString exeName()
{
    // completeBaseName removes only the last suffix, so "a.b.exe" gives "a.b".
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

} // namespace ProgramInfo
