/*
 * Opens the list for reading and writing in place, refusing a missing file with FileNotFound.
 */
#include "supervisor/ConfigUpdate.h"

#include "core/AppError.h"

#include <QFileInfo>

ConfigFile::Handle OpenConfigForUpdate(const QString &path)
{
    if (!path.isEmpty() && !QFileInfo(path).isDir() && !QFileInfo::exists(path))
        throw AppError(ErrorNumber::FileNotFound, QStringLiteral("File not found: %1").arg(path));
    return ConfigFile::Handle(path, ConfigFile::Access::ReadWrite);
}
