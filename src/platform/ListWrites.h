#pragma once

#include "core/ListChange.h"

#include <QString>

class SupervisorKey;

// Every change of the list that the supervisor password opens goes through
// here. The program's account makes it when it may write the list; where the
// file's permissions keep it out (the child's account, with the list the
// supervisor's) and the list writer is installed beside the program, the same
// change goes through the list writer with the password the supervisor typed.
namespace ListWrites {

// Throws AppError when the change could not be made; nothing is then written.
// A list the writer may not change either keeps the program's own refusal
// (ConfigFile::WriteRefused, which says who may change it).
ListChange::Outcome apply(const QString &path, const SupervisorKey &key,
                          const ListChange::Change &change);

// The list writer: the program folder + "/wendora-list-writer".
QString writerPath();

// Test seam: the writer at this path instead (empty: the usual one).
void setWriterPathForTesting(const QString &path);

} // namespace ListWrites
