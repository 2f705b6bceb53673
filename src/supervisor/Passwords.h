#pragma once

#include "rules/PasswordRules.h"

class SupervisorKey;

namespace Passwords {

// Stores the password (trimmed and scrambled) in record 1 of gstrConfigPath
// and nothing else of the file, through the list writer with the key where
// this account may not write the list; then sets gstrPassword to it as typed
// and makes it the key. Throws AppError before anything changes when the file
// cannot be written.
void storeNew(const QString &password, SupervisorKey &key);

} // namespace Passwords
