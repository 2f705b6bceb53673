#pragma once

#include "core/ConfigFile.h"

// Opens config.dat to change records in place, for reading and writing. Unlike a
// plain opening for writing it never creates the file: a list that has gone
// missing (an unplugged share) is reported as not found rather than replaced by
// a file holding only the records written now.
ConfigFile::Handle OpenConfigForUpdate(const QString &path);
